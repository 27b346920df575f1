/*
 * Wraps RunStep so that once the procedure is left, every step is skipped and every call answers
 * false.
 */
#include "mainwindow/StageSteps.h"

namespace mainwindow {

bool StageSteps::operator()(const std::function<void()>& step) {
    if (m_left)
        return false;
    if (!RunStep(m_report, step))
        m_left = true;
    return !m_left;
}

bool StageSteps::test(const std::function<bool()>& condition) {
    bool holds = true;
    (*this)([&] { holds = condition(); });
    return holds;
}

} // namespace mainwindow
