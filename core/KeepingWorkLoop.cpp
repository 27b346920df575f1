#include "core/KeepingWorkLoop.h"

#include "core/LiveRun.h"
#include "core/WorkInFlight.h"

#include <QApplication>
#include <QDialog>
#include <memory>
#include <utility>
#include <vector>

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

// The loop is left as its last window closes (that close posts the quit
// behind the window's own deletion) or as it is told to quit, whichever
// comes first.
std::vector<QMetaObject::Connection> leaveWith(const std::function<void()>& left) {
    if (!left)
        return {};
    const auto once = std::make_shared<bool>(false);
    const auto leave = [left, once] {
        if (!std::exchange(*once, true))
            left();
    };
    return {QObject::connect(qApp, &QGuiApplication::lastWindowClosed, qApp,
                             [leave] {
                                 if (QGuiApplication::quitOnLastWindowClosed())
                                     leave();
                             }),
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, leave)};
}

} // namespace

KeepingWorkLoop::KeepingWorkLoop() {
    QObject::connect(&m_watcher, &platform::TerminationWatcher::terminationRequested, &m_watcher,
                     [this] { onTermination(); });
}

int KeepingWorkLoop::Run(QObject* window, const std::function<bool()>& keepAndClose,
                         const std::function<void()>& offer, const std::function<void()>& left) {
    if (!m_startUpEnded)
        offer();
    if (m_startUpEnded && keepAndClose()) {
        m_startUpEnded.reset();
        return 0;
    }
    const bool toldToEnd = m_startUpEnded.has_value();
    m_startUpEnded.reset();
    if (toldToEnd)
        LiveRun::PutRestsHandedOver(); // the work could not be kept: the program goes on
    m_window = window;
    m_keepAndClose = keepAndClose;
    m_running = true;
    const std::vector<QMetaObject::Connection> leaving = leaveWith(left);
    const int result = QCoreApplication::exec();
    for (const QMetaObject::Connection& connection : leaving)
        QObject::disconnect(connection);
    return result;
}

// Told to end while the loop runs. The work is kept at once: a session that
// ends may not wait long. The signal may come while a run that lets window
// messages run (a download, a publishing run, a spell check) is on the
// stack: it is stopped, the window's close waits for it, and the program
// ends once the window has closed.
void KeepingWorkLoop::onTermination() {
    if (!m_running) {
        endStartUp();
        return;
    }
    if (m_ending)
        return;
    m_ending = true;
    // From the signal on, whatever is asked takes the answer that changes nothing.
    auto nobodyToAsk = std::make_shared<platform::UnattendedUi>();
    if (WorkInFlight::Any()) {
        WorkInFlight::StopAll();
        cancelOpenDialogs();
    }
    // A window already gone has nothing left to keep.
    if (!m_window || m_keepAndClose()) {
        QCoreApplication::exit(0);
        return;
    }
    if (!WorkInFlight::Any()) {
        callOff(); // the work could not be kept: the program stays
        return;
    }
    WorkInFlight::AfterWork(m_window, [this, nobodyToAsk] {
        if (!m_window || m_keepAndClose()) {
            QCoreApplication::exit(0);
            return;
        }
        callOff();
    });
}

void KeepingWorkLoop::callOff() {
    m_ending = false;
    LiveRun::PutRestsHandedOver();
}

void KeepingWorkLoop::endStartUp() {
    if (!m_startUpEnded)
        m_startUpEnded.emplace();
    // A run of the start-up (a large page of the command line coloured as
    // it opens) stops and keeps nothing new: the start-up ends at once.
    WorkInFlight::StopAll();
    // The questions on screen, the last one first: each returns to its
    // asker as unanswered, and the asker goes on with the start-up.
    for (QWidget* shown = QApplication::activeModalWidget(); auto* question = qobject_cast<QDialog*>(shown);
         shown = QApplication::activeModalWidget()) {
        question->reject();
        if (QApplication::activeModalWidget() == shown)
            break;
    }
}

} // namespace modMain
