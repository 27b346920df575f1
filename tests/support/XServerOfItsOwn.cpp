/*
 * Starts an Xvfb child process and learns the display number it picks through a pipe passed as
 * -displayfd. It then points DISPLAY at that display and drops XAUTHORITY. The constructor blocks
 * until the number arrives, the pipe closes or the wait runs out, and any of these failures leaves
 * Display() empty with Error() set. The destructor sends SIGTERM and reaps the child.
 */
#include "tests/support/XServerOfItsOwn.h"

#include "tests/support/TestEnvironment.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testenv {

namespace {

// Reads what Xvfb writes to its -displayfd: the display number and a line end.
QString readDisplayNumber(int fd) {
    QByteArray number;
    pollfd wait{fd, POLLIN, 0};
    // Each byte gets its own wait of kWaitMs, so a silent server ends the loop. So do end of file,
    // a read error or the newline, and "42\n" yields "42".
    while (poll(&wait, 1, kWaitMs) > 0) {
        char c = 0;
        if (read(fd, &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    return QString::fromLatin1(number);
}

} // namespace

XServerOfItsOwn::XServerOfItsOwn() {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        m_error = QStringLiteral("no pipe for Xvfb's display number");
        return;
    }
    const QByteArray writeFd = QByteArray::number(pipeFds[1]);
    m_pid = fork();
    if (m_pid == 0) {
        close(pipeFds[0]);
        // This runs in the child; Xvfb gets SIGTERM if the test process dies first.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execlp("Xvfb", "Xvfb", "-displayfd", writeFd.constData(), "-screen", "0", "1280x1024x24", "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        // Reached only when exec fails; the parent then reads end of file and an empty number.
        _exit(127);
    }
    // Without closing the parent's write end, a dead child would never give end of file, and the
    // read would wait out kWaitMs.
    close(pipeFds[1]);
    // A failed fork skips the read; m_pid stays negative, so the destructor does nothing.
    const QString number = m_pid > 0 ? readDisplayNumber(pipeFds[0]) : QString();
    close(pipeFds[0]);
    if (number.isEmpty()) {
        m_error = QStringLiteral("Xvfb did not start (scripts/install-deps.sh installs it)");
        return;
    }
    m_display = u':' + number;
    qputenv("DISPLAY", m_display.toLatin1());
    // The server of our own has no cookie; one for another display is no use.
    qunsetenv("XAUTHORITY");
}

XServerOfItsOwn::~XServerOfItsOwn() {
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    int status = 0;
    // Retries on EINTR so the child is always reaped.
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace testenv
