#include "core/LiveRun.h"

#include "core/RunInputHold.h"
#include "projects/shared/PacedEvents.h"

#include <QApplication>
#include <QProgressDialog>
#include <algorithm>

namespace modMain {

namespace {

// Past this a run shows its progress window.
constexpr qint64 kQuietMs = 1000;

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

bool LiveRun::Live(qint64 done, qint64 total) {
    if (Stopped())
        return false;
    if (m_started && m_sinceEvents.elapsed() < PendingEventsIntervalMs)
        return true;
    m_started = true;
    if (m_running.elapsed() >= kQuietMs)
        showProgress(total > 0 ? int(std::clamp<qint64>(done * 100 / total, 0, 100)) : -1);
    letEventsRun();
    return !Stopped();
}

void LiveRun::letEventsRun() {
    // Input is let in once a window with Cancel shows, that its Cancel is
    // heard; the keys for the windows beneath are held meanwhile. Before,
    // and throughout a run nothing stops, input waits in the window
    // system's queue, in the order it came.
    WorkInFlight::LetMessagesRun(m_cancellable && m_window && m_window->isVisible()
                                     ? QEventLoop::AllEvents
                                     : QEventLoop::ExcludeUserInputEvents);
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
    // A run that cannot tell how far it is shows a busy bar.
    if (percent < 0)
        m_window->setRange(0, 0);
    else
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
    return RunWholePage(live, build, apply);
}

bool RunWholePage(LiveRun& live, const std::function<bool(const RunProgress&)>& build,
                  const std::function<bool(LiveRun&)>& apply) {
    const RunProgress progress = [&live](qint64 done, qint64 total) { return live.Live(done, total); };
    if (!build(progress) || live.Stopped())
        return false;
    return apply(live);
}

} // namespace modMain
