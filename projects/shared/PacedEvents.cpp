#include "projects/shared/PacedEvents.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>

namespace modMain {

namespace {

// Window messages run on the main thread only, so one clock without a lock
// is enough.
QElapsedTimer& lastRun() {
    static QElapsedTimer clock;
    return clock;
}

} // namespace

bool PendingEventsDue() {
    return !lastRun().isValid() || lastRun().elapsed() >= PacedEventsIntervalMs;
}

bool RunPendingEventsPaced() {
    if (!PendingEventsDue())
        return false;
    QCoreApplication::processEvents();
    lastRun().start();
    return true;
}

void SetProgressValue(QProgressBar& bar, int value) {
    if (bar.value() == value)
        return;
    // With updates off the bar's own repaint does nothing; turning them
    // back on marks it for the next drawing.
    const bool updates = bar.updatesEnabled();
    bar.setUpdatesEnabled(false);
    bar.setValue(value);
    bar.setUpdatesEnabled(updates);
}

} // namespace modMain
