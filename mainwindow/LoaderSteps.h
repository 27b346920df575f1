#pragma once

#include "platform/VbError.h"

#include <functional>

// How the main window's loaders and commands run their steps: a step that
// fails is handed to the error reporter, whose answer runs it again, goes on
// with the next step, or leaves the procedure.
namespace mainwindow {

enum StepAnswer : int { StepLeave = 3, StepRetry = 4, StepGoOn = 5 };

// Asked for each failed step; answers one of StepAnswer.
using StepReporter = std::function<int(const platform::VbError&)>;

// Runs one step under the reporter. Returns false when the answer was to
// leave; the caller then stops. Exceptions other than run-time errors are
// reported as error 51 (internal error).
bool RunStep(const StepReporter& report, const std::function<void()>& step);

// The program's central reporter as a StepReporter.
StepReporter CentralReporter();

// Runs a loader of the data file at path with no one to ask, as a thread may: false at its first failing
// step, and for a file that the reader would refuse with a message (then nothing of what it loaded may
// be used, and the caller loads the file again with a reporter, so that the user hears of it as always).
bool LoadsQuietly(const QString& path, const std::function<void(const StepReporter&)>& load);

} // namespace mainwindow
