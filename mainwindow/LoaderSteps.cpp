#include "mainwindow/LoaderSteps.h"

#include "platform/UiSeam.h"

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
    // Until the central error dialog is in place: file errors are told with
    // their text and the procedure goes on, anything else asks Ignore or Abort.
    return [](const platform::VbError& error) {
        const QString text = QStringLiteral("Error %1 - %2").arg(error.number()).arg(error.description());
        const int answer = platform::MsgBox(text, platform::vbAbortRetryIgnore | platform::vbCritical);
        if (answer == platform::vbRetry)
            return int(StepRetry);
        return answer == platform::vbAbort ? int(StepLeave) : int(StepGoOn);
    };
}

} // namespace mainwindow
