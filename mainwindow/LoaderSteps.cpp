/*
 * Runs each step under a reporter whose answer retries it, goes on or leaves. RunStep turns a
 * standard exception into a run-time error so that every failure takes one path. LoadsQuietly
 * records a failure and leaves. CentralReporter passes a failure through the program's global
 * error object.
 */
#include "mainwindow/LoaderSteps.h"

#include "core/ErrorReporter.h"
#include "platform/RegularFile.h"

#include <QFileInfo>
#include <exception>

namespace mainwindow {

bool RunStep(const StepReporter& report, const std::function<void()>& step) {
    for (;;) {
        int answer = StepGoOn;
        try {
            step();
            return true;
        } catch (const platform::VbError& error) {
            answer = report(error);
        } catch (const std::exception& error) {
            answer = report(platform::VbError(51, QString::fromLocal8Bit(error.what())));
        }
        if (answer == StepRetry)
            continue;
        // Any answer other than retry or go on counts as leaving, including values outside
        // StepAnswer.
        return answer == StepGoOn;
    }
}

bool LoadsQuietly(const QString& path, const std::function<void(const StepReporter&)>& load) {
    const QFileInfo file(path);
    // A missing path, a folder or a file above the size limit fails before the loader runs.
    if (!file.isFile() || file.size() > platform::kLargestReferenceFile)
        return false;
    bool clean = true;
    load([&clean](const platform::VbError&) {
        clean = false;
        return StepLeave;
    });
    return clean;
}

StepReporter CentralReporter() {
    return [](const platform::VbError& error) {
        modMain::Err().Set(error);
        const int answer = modMain::ReportError();
        modMain::Err().Clear();
        return answer;
    };
}

} // namespace mainwindow
