#pragma once

#include "mainwindow/LoaderSteps.h"

#include <functional>

namespace mainwindow {

// The steps of one of the main window's long procedures (its load, its
// first activation, its shutdown): each failing step goes to the reporter,
// whose answer runs it again, goes on with the next step, or leaves; once
// left, every later step is skipped.
class StageSteps {
public:
    explicit StageSteps(StepReporter report) : m_report(std::move(report)) {}

    // Runs one step; false once the procedure has been left.
    bool operator()(const std::function<void()>& step);

    // A test that guards later steps. A test that fails and is answered
    // "go on" counts as true, so the steps it guards run.
    bool test(const std::function<bool()>& condition);

    bool left() const { return m_left; }
    // Ends the procedure without an error (its remaining steps are skipped).
    void leave() { m_left = true; }

private:
    StepReporter m_report;
    bool m_left = false;
};

} // namespace mainwindow
