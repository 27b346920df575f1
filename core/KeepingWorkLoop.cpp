#include "core/KeepingWorkLoop.h"

#include "core/WorkInFlight.h"
#include "platform/TerminationWatcher.h"
#include "platform/UnattendedUi.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <memory>

namespace modMain {

namespace {

// Runs in flight may be waiting on a dialog (a password prompt, a wizard
// that runs them): nobody is there to answer it, so each is cancelled.
void cancelOpenDialogs() {
    QList<QPointer<QDialog>> open;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
            open.append(dialog);
    for (const QPointer<QDialog>& dialog : open)
        if (dialog)
            dialog->reject();
}

// Told to end. The work is kept at once: a session that ends may not wait
// long. The signal may come while a run that lets window messages run (a
// download, a publishing run, a spell check) is on the stack: it is
// stopped, the window's close waits for it, and the program ends once the
// window has closed. ending: set while that waits, so that a second signal
// adds nothing.
void endKeepingWork(QObject* window, const std::function<bool()>& keepAndClose,
                    const std::shared_ptr<bool>& ending) {
    if (*ending)
        return;
    *ending = true;
    // From the signal on, whatever is asked takes the answer that changes nothing.
    auto nobodyToAsk = std::make_shared<platform::UnattendedUi>();
    if (WorkInFlight::Any()) {
        WorkInFlight::StopAll();
        cancelOpenDialogs();
    }
    if (keepAndClose()) {
        QCoreApplication::exit(0);
        return;
    }
    if (!WorkInFlight::Any()) {
        *ending = false; // the work could not be kept: the program stays
        return;
    }
    WorkInFlight::AfterWork(window, [keepAndClose, nobodyToAsk, ending] {
        if (keepAndClose())
            QCoreApplication::exit(0);
        *ending = false;
    });
}

} // namespace

int RunKeepingWork(QObject* window, const std::function<bool()>& keepAndClose,
                   const std::function<void()>& offer) {
    platform::TerminationWatcher watcher;
    const auto ending = std::make_shared<bool>(false);
    QObject::connect(&watcher, &platform::TerminationWatcher::terminationRequested, window,
                     [window, keepAndClose, ending] { endKeepingWork(window, keepAndClose, ending); });
    offer();
    return QCoreApplication::exec();
}

} // namespace modMain
