#include "core/KeepingWorkLoop.h"

#include <QApplication>
#include <QDialog>

namespace modMain {

KeepingWorkLoop::KeepingWorkLoop() {
    QObject::connect(&m_watcher, &platform::TerminationWatcher::terminationRequested, &m_watcher,
                     [this] { onTermination(); });
}

int KeepingWorkLoop::Run(QObject* window, const std::function<bool()>& keepAndClose,
                         const std::function<void()>& offer) {
    if (!m_startUpEnded)
        offer();
    if (m_startUpEnded && keepAndClose()) {
        m_startUpEnded.reset();
        return 0;
    }
    m_startUpEnded.reset();
    m_window = window;
    m_keepAndClose = keepAndClose;
    m_running = true;
    return QCoreApplication::exec();
}

void KeepingWorkLoop::onTermination() {
    if (!m_running) {
        endStartUp();
        return;
    }
    const platform::UnattendedUi nobodyToAsk;
    // A window already gone has nothing left to keep.
    if (!m_window || m_keepAndClose())
        QCoreApplication::exit(0);
}

void KeepingWorkLoop::endStartUp() {
    if (!m_startUpEnded)
        m_startUpEnded.emplace();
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
