#pragma once

#include "platform/TerminationWatcher.h"
#include "platform/UnattendedUi.h"

#include <QPointer>
#include <functional>
#include <optional>

namespace modMain {

// The event loop of a program that keeps its unsaved work when it is told
// to end (SIGTERM at a logout, SIGHUP from a closed terminal). Made once
// the application object is, before the start-up asks anything: an ending
// that comes while a question of the start-up is on screen answers it as
// nobody would (its last button, a dialog rejected), every later question
// of the start-up too, and the program ends once its start-up is done.
class KeepingWorkLoop {
public:
    KeepingWorkLoop();
    KeepingWorkLoop(const KeepingWorkLoop&) = delete;
    KeepingWorkLoop& operator=(const KeepingWorkLoop&) = delete;

    // Runs the program's event loop once its main window is shown. First
    // `offer` offers the work kept when the program was last told to end.
    // Told to end, `keepAndClose` keeps the unsaved work and closes
    // `window`, true when it closed; the program then ends, and any dialog
    // open with it. Runs in flight (WorkInFlight) are stopped first; a window
    // whose close waits for them is closed again once they have returned.
    // Whatever it would ask meanwhile is shown to nobody
    // (platform::UnattendedUi). Work that could not be kept stays open, and
    // the program with it. The result is the loop's (0 after an ending).
    // `left`, when given, runs the moment the loop is left, before the
    // loop's own clean-up takes apart the windows deleted on close (the
    // main window's web views take a fifth of a second and more): the
    // programs end there (EndProcessOnceWritten), their work written.
    int Run(QObject* window, const std::function<bool()>& keepAndClose, const std::function<void()>& offer,
            const std::function<void()>& left = {});

private:
    void onTermination();
    void endStartUp();
    // The ending could not keep the work: the program goes on.
    void callOff();

    platform::TerminationWatcher m_watcher;
    // Set once the loop runs.
    bool m_running = false;
    // Set while an ending waits for the runs in flight, so that a second
    // signal adds nothing.
    bool m_ending = false;
    QPointer<QObject> m_window;
    std::function<bool()> m_keepAndClose;
    // Set when the start-up was told to end: it answers the start-up's
    // questions until the work is kept.
    std::optional<platform::UnattendedUi> m_startUpEnded;
};

} // namespace modMain
