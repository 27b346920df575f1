#include "core/WorkInFlight.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <utility>

namespace {

struct Waiter {
    QPointer<QObject> context;
    std::function<void()> then;
    // Waits only for the runs that hold the window.
    bool windowOnly = false;
};

struct Registry {
    QList<WorkInFlight*> runs;
    QList<Waiter> waiting;
};

Registry& registry() {
    static Registry r;
    return r;
}

void wait(Waiter waiter) {
    const bool busy = waiter.windowOnly ? WorkInFlight::WindowHeld() : WorkInFlight::Any();
    if (!busy) {
        if (waiter.context)
            waiter.then();
        return;
    }
    registry().waiting.append(std::move(waiter));
}

// The waiters that may go now run from the event loop rather than from the
// end of the last run: that run's caller is still on the stack when its
// guard goes. Each asks again there, in case a run has begun meanwhile.
void releaseWaiters() {
    const bool windowHeld = WorkInFlight::WindowHeld();
    QList<Waiter> still;
    for (Waiter& waiter : std::exchange(registry().waiting, {})) {
        QObject* context = waiter.context;
        if (!context)
            continue;
        if (windowHeld || (!waiter.windowOnly && WorkInFlight::Any())) {
            still.append(std::move(waiter));
            continue;
        }
        QMetaObject::invokeMethod(
            context, [waiter = std::move(waiter)]() mutable { wait(std::move(waiter)); },
            Qt::QueuedConnection);
    }
    registry().waiting.append(still);
}

} // namespace

WorkInFlight::WorkInFlight(std::function<void()> stop, bool holdsWindow)
    : m_stop(std::move(stop)), m_holdsWindow(holdsWindow) {
    registry().runs.append(this);
}

WorkInFlight::~WorkInFlight() {
    registry().runs.removeOne(this);
    releaseWaiters();
}

bool WorkInFlight::Any() {
    return !registry().runs.isEmpty();
}

bool WorkInFlight::WindowHeld() {
    for (const WorkInFlight* run : registry().runs)
        if (run->m_holdsWindow)
            return true;
    return false;
}

void WorkInFlight::StopAll() {
    // A stop may end a run at once, which takes it off the list.
    for (WorkInFlight* run : QList<WorkInFlight*>(registry().runs))
        if (registry().runs.contains(run) && run->m_stop)
            run->m_stop();
}

void WorkInFlight::AfterWork(QObject* context, std::function<void()> then) {
    wait({context, std::move(then), false});
}

void WorkInFlight::WhenWindowFree(QObject* context, std::function<void()> then) {
    wait({context, std::move(then), true});
}

void WorkInFlight::LetMessagesRun(QEventLoop::ProcessEventsFlags flags) {
    const WorkInFlight held({}, true);
    QCoreApplication::processEvents(flags);
}

void WorkInFlight::LetMessagesRunUntil(const std::function<bool()>& done,
                                       QEventLoop::ProcessEventsFlags flags) {
    const WorkInFlight held({}, true);
    while (!done())
        QCoreApplication::processEvents(flags);
}

void WorkInFlight::RunLoop(QEventLoop& loop, QEventLoop::ProcessEventsFlags flags) {
    const WorkInFlight held({}, true);
    loop.exec(flags);
}
