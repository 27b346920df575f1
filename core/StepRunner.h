#pragma once

#include "core/ErrorReporter.h"

#include <functional>
#include <initializer_list>

namespace modMain {

// Runs a procedure's statements one by one under one of the programs' two
// error conventions:
//  - Report: an error in a statement goes to ReportError; its answer runs
//    the statement again (4), goes on with the next one (5) or leaves the
//    procedure (3: left() becomes true and every later statement is skipped);
//  - Silent: a failing statement is skipped and nothing is reported.
// A statement fails by throwing platform::VbError; other exceptions count as
// the run-time errors they stand for (out of memory, subscript out of
// range, ...). A procedure writes
//     StepRunner steps;
//     steps([&] { ... });
//     if (!steps.test([&] { return ...; })) ...   // a branch test
//     if (steps.left()) return result;
class StepRunner {
public:
    enum class Mode { Report, Silent };
    using Statement = std::function<void()>;

    explicit StepRunner(Mode mode = Mode::Report) : m_mode(mode) {}

    // Runs one statement; false when the procedure is to leave.
    bool operator()(const Statement& statement);
    // Runs statements in order until the procedure is to leave.
    bool run(std::initializer_list<Statement> statements);
    // Evaluates a branch test. A test that fails and is answered "go on"
    // counts as true, so the branch's body runs, as it did in the programs.
    bool test(const std::function<bool()>& condition);

    bool left() const { return m_left; }
    // The number of the last error met (0 when none).
    int lastError() const { return m_lastError; }

private:
    // Handles the error of a failed statement: true to run it again.
    bool retryAfter(const platform::VbError& error);

    Mode m_mode;
    bool m_left = false;
    int m_lastError = 0;
};

// The run-time error an exception stands for.
platform::VbError ErrorOf(const std::exception& exception);

} // namespace modMain
