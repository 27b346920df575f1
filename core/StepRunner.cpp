/*
 * Runs each statement in a retry loop: operator() catches any std::exception, ErrorOf turns it
 * into a numbered VbError, and retryAfter chooses between running it again, skipping it and
 * leaving. Once m_left is set it stays set, so every later call returns false without running
 * anything.
 */
#include "StepRunner.h"

#include "platform/FileErrors.h"

#include <new>
#include <stdexcept>

namespace modMain {

namespace {

platform::VbError numbered(int number) {
    return platform::VbError(number, platform::errorDescription(number));
}

} // namespace

platform::VbError ErrorOf(const std::exception& exception) {
    if (const auto* error = dynamic_cast<const platform::VbError*>(&exception))
        return *error;
    if (dynamic_cast<const std::bad_alloc*>(&exception))
        return numbered(7);
    if (dynamic_cast<const std::out_of_range*>(&exception))
        return numbered(9);
    if (dynamic_cast<const std::overflow_error*>(&exception))
        return numbered(6);
    if (dynamic_cast<const std::invalid_argument*>(&exception))
        return numbered(5);
    // Any other standard exception becomes error 51 carrying its own what() text; a throw that is
    // no std::exception is not caught here.
    return platform::VbError(51, QString::fromLocal8Bit(exception.what()));
}

bool StepRunner::retryAfter(const platform::VbError& error) {
    // Recorded in both modes, so a silent run still shows its last error.
    m_lastError = error.number();
    if (m_mode == Mode::Silent)
        return false;
    Err().Set(error);
    const short answer = ReportError();
    Err().Clear();
    if (answer == ErrRetry)
        return true;
    // Any answer other than retry or next leaves the procedure, not only 3.
    if (answer != ErrNext)
        m_left = true;
    return false;
}

bool StepRunner::operator()(const Statement& statement) {
    if (m_left)
        return false;
    for (;;) {
        try {
            statement();
            return true;
        } catch (const std::exception& exception) {
            if (!retryAfter(ErrorOf(exception)))
                return !m_left;
        }
    }
}

bool StepRunner::run(std::initializer_list<Statement> statements) {
    for (const Statement& statement : statements) {
        if (!(*this)(statement))
            return false;
    }
    return true;
}

bool StepRunner::test(const std::function<bool()>& condition) {
    // result starts true, so a condition that throws and is then skipped counts as true.
    bool result = true;
    (*this)([&] { result = condition(); });
    return result && !m_left;
}

} // namespace modMain
