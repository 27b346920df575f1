#include "core/LiveRun.h"

#include "core/RunInputHold.h"
#include "projects/shared/PacedEvents.h"

#include <QApplication>
#include <QProgressDialog>
#include <QScopeGuard>
#include <algorithm>
#include <memory>
#include <vector>

namespace modMain {

namespace {

// Past this a run shows its progress window.
constexpr qint64 kQuietMs = 1000;
constexpr qint64 kNsPerMs = 1000 * 1000;
// The window's turns are due at half the interval: a step longer than the
// ones before it, or a machine busy with other work, still leaves the
// window heard within the interval.
constexpr qint64 kTurnDueNs = PendingEventsIntervalMs * kNsPerMs / 2;

// What runs in pieces that an ending stopped have yet to put in the windows.
struct RestDue {
    QPointer<QObject> context;
    std::function<void()> put;
};

std::vector<RestDue>& restsDue() {
    static std::vector<RestDue> due;
    return due;
}

} // namespace

LiveRun::LiveRun(QString label, std::function<void()> keep, bool cancellable)
    : m_label(std::move(label)), m_keep(std::move(keep)), m_cancellable(cancellable), m_work(
                                                                                          [this] {
                                                                                              // Told to end:
                                                                                              // the work done
                                                                                              // so far
                                                                                              // reaches the
                                                                                              // document
                                                                                              // before the
                                                                                              // ending keeps
                                                                                              // it.
                                                                                              if (m_ended)
                                                                                                  return;
                                                                                              m_ended = true;
                                                                                              if (m_keep)
                                                                                                  m_keep();
                                                                                          },
                                                                                          true) {
    m_running.start();
    m_input = std::make_unique<RunInputHold>(
        m_cancellable ? std::function<void()>([this] { m_cancelled = true; }) : std::function<void()>());
}

LiveRun::~LiveRun() {
    delete m_window.data();
    m_input.release()->HandOverOnceReturned();
}

void LiveRun::KeepFirst(std::function<void()> keep) {
    m_keep = [keep = std::move(keep), then = std::move(m_keep)] {
        keep();
        if (then)
            then();
    };
}

LiveRun::Pieces LiveRun::PutInPieces(qint64 total, const std::function<qint64()>& next,
                                     const std::function<void()>& handRest, QObject* context,
                                     const std::function<std::function<void()>()>& restPut) {
    // The rests go to the ending in the order handed over, and go into the
    // windows in that order should it be called off: each may stand where
    // those handed before it leave it.
    const auto handOver = [&] {
        handRest();
        restsDue().push_back({context, restPut()});
    };
    // Work an ending has already stopped puts nothing more in the window.
    if (m_ended) {
        handOver();
        return Pieces::Ended;
    }
    // An ending once this has returned finds nothing left to hand over.
    auto over = std::make_shared<bool>(false);
    const auto returned = qScopeGuard([over] { *over = true; });
    KeepFirst([over, &handOver] {
        if (!*over)
            handOver();
    });
    qint64 done = next();
    while (done < total && Live(done, total))
        done = next();
    if (done >= total)
        return Pieces::AllIn;
    return m_ended ? Pieces::Ended : Pieces::Cancelled;
}

void LiveRun::PutRestsHandedOver() {
    for (RestDue& due : std::exchange(restsDue(), {}))
        if (due.context)
            due.put();
}

bool LiveRun::Live(qint64 done, qint64 total) {
    if (Stopped())
        return false;
    // The window's turn comes before the work's next step would carry the
    // wait past the turn's due time: that step is taken to be as long as
    // the longest of late (a step longer than the ones before it is heard
    // at once, and its weight fades over the steps after it).
    m_stepNs = std::max(m_sinceStep.isValid() ? m_sinceStep.nsecsElapsed() : 0, m_stepNs * 3 / 4);
    m_sinceStep.start();
    if (m_started && sinceTurnNs() + m_stepNs < kTurnDueNs)
        return true;
    return turn(done, total);
}

qint64 LiveRun::NsBeforeTurnDue() const {
    return std::max<qint64>(0, kTurnDueNs - sinceTurnNs());
}

// A turn that paints a large page takes a while itself: the window waits
// that long again for the next, so the turn's own time counts, up to half
// the due time, that the work between two turns always keeps the other half.
// Before the first turn, the run's whole time counts.
qint64 LiveRun::sinceTurnNs() const {
    return m_sinceEvents.isValid() ? m_sinceEvents.nsecsElapsed() + m_turnNs : m_running.nsecsElapsed();
}

bool LiveRun::Waiting(qint64 done, qint64 total) {
    return !Stopped() && turn(done, total);
}

bool LiveRun::turn(qint64 done, qint64 total) {
    m_started = true;
    if (m_running.elapsed() >= kQuietMs)
        showProgress(percent(done, total));
    letEventsRun();
    m_sinceStep.start(); // the window's turn is no step of the work
    return !Stopped();
}

void LiveRun::ShowAsPart(int part, int parts) {
    m_part = part;
    m_parts = std::max(1, parts);
}

// A run that cannot tell how far it is shows a busy bar, unless it is a
// part of a run that can: the bar then stands at the part's start.
int LiveRun::percent(qint64 done, qint64 total) const {
    if (total <= 0)
        return m_parts > 1 ? m_part * 100 / m_parts : -1;
    const qint64 within = std::clamp<qint64>(done * 100 / total, 0, 100);
    return int((m_part * 100 + within) / m_parts);
}

void LiveRun::letEventsRun() {
    // Input is let in once a window with Cancel shows, that its Cancel is
    // heard; the keys for the windows beneath are held meanwhile. Before,
    // and throughout a run nothing stops, input waits in the window
    // system's queue, in the order it came.
    QElapsedTimer turn;
    turn.start();
    WorkInFlight::LetMessagesRun(m_cancellable && m_window && m_window->isVisible()
                                     ? QEventLoop::AllEvents
                                     : QEventLoop::ExcludeUserInputEvents);
    m_turnNs = std::min(turn.nsecsElapsed(), kTurnDueNs / 2);
    m_sinceEvents.start();
}

void LiveRun::showProgress(int percent) {
    if (!m_window) {
        auto* window = new QProgressDialog(m_label, m_cancellable ? QStringLiteral("Cancel") : QString(), 0,
                                           100, QApplication::activeWindow());
        window->setWindowTitle(QApplication::applicationDisplayName());
        // It only shows the run: the window beneath keeps the keyboard.
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        window->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        window->setMinimumDuration(0);
        window->setAutoReset(false);
        window->setAutoClose(false);
        // Without a Cancel button, Escape does not stop the run either.
        if (m_cancellable)
            QObject::connect(window, &QProgressDialog::canceled, window, [this] { m_cancelled = true; });
        m_window = window;
        // What was typed before the window showed is the windows' beneath,
        // Escape too: it is taken in first, and held.
        if (m_cancellable)
            WorkInFlight::LetMessagesRun();
        window->show();
        m_input->Showing(window);
    }
    // A run that cannot tell how far it is shows a busy bar, until it can
    // again.
    if (percent < 0) {
        m_window->setRange(0, 0);
        return;
    }
    if (m_window->maximum() == 0)
        m_window->setRange(0, 100);
    m_window->setValue(percent);
}

bool RunWholePage(const QString& label, const std::function<bool(const RunProgress&)>& build,
                  const std::function<void()>& apply) {
    LiveRun live(label);
    return RunWholePage(live, build, apply);
}

bool RunWholePage(LiveRun& live, const std::function<bool(const RunProgress&)>& build,
                  const std::function<void()>& apply) {
    return RunWholePage(live, build, [&](LiveRun&) {
        apply();
        return true;
    });
}

bool RunWholePage(const QString& label, const std::function<bool(const RunProgress&)>& build,
                  const std::function<bool(LiveRun&)>& apply) {
    LiveRun live(label);
    // The result going in takes the second half of the one bar.
    live.ShowAsPart(0, 2);
    const auto built = [&](const RunProgress& progress) {
        const bool made = build(progress);
        live.ShowAsPart(1, 2);
        return made;
    };
    return RunWholePage(live, built, apply);
}

bool RunWholePage(LiveRun& live, const std::function<bool(const RunProgress&)>& build,
                  const std::function<bool(LiveRun&)>& apply) {
    const RunProgress progress = [&live](qint64 done, qint64 total) { return live.Live(done, total); };
    // The result goes in after a turn of the window's own: the build's last
    // steps may have taken most of the time before the turn is due, and
    // what the first piece going in costs is not known ahead.
    if (!build(progress) || !live.Waiting())
        return false;
    return apply(live);
}

} // namespace modMain
