/*
 * Routes SIGTERM and SIGHUP through a process-wide socket pair. The constructor makes the pair and
 * installs onSignal, which writes each signal's number as one byte. readSignal then drains those
 * bytes on the event loop and emits one terminationRequested for each.
 */
#include "platform/TerminationWatcher.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kWatched[] = {SIGTERM, SIGHUP};

// The pair's ends: the handler writes into [0], the notifier reads [1].
int g_pair[2] = {-1, -1};

void onSignal(int signalNumber) {
    // Only async-signal-safe calls here; errno belongs to the code that was
    // interrupted.
    const int savedErrno = errno;
    const char number = char(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_pair[0], &number, 1);
    errno = savedErrno;
}

void setHandler(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : kWatched)
        sigaction(signalNumber, &action, nullptr);
}

} // namespace

TerminationWatcher::TerminationWatcher(QObject* parent) : QObject(parent) {
    // A second watcher finds the pair already open and stays inactive with no notifier. The
    // non-blocking ends keep both the handler's write and the drain loop from ever waiting.
    if (g_pair[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pair) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pair[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationWatcher::readSignal);
    setHandler(onSignal);
}

TerminationWatcher::~TerminationWatcher() {
    if (!m_notifier)
        return;
    // The handlers go back to default before the ends close, so the handler cannot write into a
    // closed descriptor.
    setHandler(SIG_DFL);
    ::close(g_pair[0]);
    ::close(g_pair[1]);
    g_pair[0] = g_pair[1] = -1;
}

void TerminationWatcher::readSignal() {
    char number = 0;
    while (::read(g_pair[1], &number, 1) == 1)
        emit terminationRequested(int(number));
}

} // namespace platform
