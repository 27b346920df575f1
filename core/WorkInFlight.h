#pragma once

#include <QEventLoop>
#include <QObject>
#include <functional>

// A run that lets window messages run while it works (a verification, a
// download, a publishing run, a spell check) holds one of these for as long
// as its code is on the stack. Whatever would take windows apart beneath
// such a run (a window closing, the program told to end) asks the runs to
// stop and waits for them with AfterWork: nothing is deleted from inside a
// loop that still runs on it.
//
// Runs and their waiters live on the main thread only.
class WorkInFlight {
public:
    // stop: asked to end the run at its next chance (it sets the run's own
    // stop flag or cancels its request); empty for a run that ends soon by
    // itself. holdsWindow: a run over a whole document that the window waits
    // for (it draws and hears an ending meanwhile, but nothing else may edit
    // or open a document beneath it).
    explicit WorkInFlight(std::function<void()> stop = {}, bool holdsWindow = false);
    ~WorkInFlight();
    WorkInFlight(const WorkInFlight&) = delete;
    WorkInFlight& operator=(const WorkInFlight&) = delete;

    // Whether any run is in flight; whether one of them holds the window.
    static bool Any();
    static bool WindowHeld();
    // Asks every run in flight to stop.
    static void StopAll();
    // Runs `then` now when no run is in flight; otherwise once the last one
    // has ended, from the event loop, and only if none has begun again by
    // then. Dropped when `context` goes first.
    static void AfterWork(QObject* context, std::function<void()> then);
    // The same, waiting only for the runs that hold the window: what starts
    // work of its own (a command, the first activation's questions, a
    // document opened by a later start) waits for them.
    static void WhenWindowFree(QObject* context, std::function<void()> then);

    // Every wait that lets window messages run from inside other work (a
    // view loading, an answer awaited from a page) goes through these: the
    // window is held meanwhile, so that a command, the first activation's
    // questions or a document opened by a later start, reached through
    // those messages, waits rather than run beneath the work.
    static void LetMessagesRun(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
    static void RunLoop(QEventLoop& loop, QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
    // Lets them run until `done`, holding the window throughout.
    static void LetMessagesRunUntil(const std::function<bool()>& done, QEventLoop::ProcessEventsFlags flags);

private:
    std::function<void()> m_stop;
    bool m_holdsWindow;
};
