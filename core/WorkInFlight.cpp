#include "core/WorkInFlight.h"

#include <QList>
#include <QPointer>
#include <utility>

namespace {

struct Waiter {
    QPointer<QObject> context;
    std::function<void()> then;
};

struct Registry {
    QList<WorkInFlight*> runs;
    QList<Waiter> waiting;
};

Registry& registry() {
    static Registry r;
    return r;
}

// The waiters run from the event loop rather than from the end of the last
// run: that run's caller is still on the stack when its guard goes.
void releaseWaiters() {
    for (Waiter& waiter : std::exchange(registry().waiting, {})) {
        QObject* context = waiter.context;
        if (!context)
            continue;
        QMetaObject::invokeMethod(
            context, [context, then = std::move(waiter.then)] { WorkInFlight::AfterWork(context, then); },
            Qt::QueuedConnection);
    }
}

} // namespace

WorkInFlight::WorkInFlight(std::function<void()> stop) : m_stop(std::move(stop)) {
    registry().runs.append(this);
}

WorkInFlight::~WorkInFlight() {
    registry().runs.removeOne(this);
    if (registry().runs.isEmpty())
        releaseWaiters();
}

bool WorkInFlight::Any() {
    return !registry().runs.isEmpty();
}

void WorkInFlight::StopAll() {
    // A stop may end a run at once, which takes it off the list.
    for (WorkInFlight* run : QList<WorkInFlight*>(registry().runs))
        if (registry().runs.contains(run) && run->m_stop)
            run->m_stop();
}

void WorkInFlight::AfterWork(QObject* context, std::function<void()> then) {
    if (!Any()) {
        if (context)
            then();
        return;
    }
    registry().waiting.append({context, std::move(then)});
}
