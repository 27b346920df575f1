#include "mainwindow/LoaderSteps.h"

#include "core/ErrorReporter.h"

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
        return answer == StepGoOn;
    }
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
