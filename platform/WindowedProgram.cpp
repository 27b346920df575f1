#include "platform/WindowedProgram.h"

#include "platform/KeysBehindABox.h"
#include "platform/ProcessRuns.h"

#include <QDesktopServices>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

// Where the system cannot hand out a descriptor for the process (out of
// descriptors), it is looked for this often.
constexpr int kLookForTheEndMs = 250;

// The pid of the program started, or 0.
qint64 started(QProcess& program) {
    qint64 pid = 0;
    if (!program.startDetached(&pid))
        return 0;
    KeysBehindABox::TypedForProgram(pid);
    return pid;
}

// The watch has seen the end: `ended` is called in a turn of its own, so
// that it may end the context the watch lives in.
void heardTheEnd(QObject& watch, const std::function<void()>& ended) {
    QMetaObject::invokeMethod(watch.parent(), ended, Qt::QueuedConnection);
    watch.deleteLater();
}

// A program started on its own is no child of this one, so its end comes
// with no signal: a descriptor of the process becomes readable as it ends.
void whenEnded(qint64 pid, QObject& context, std::function<void()> ended) {
    const int descriptor = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
    if (descriptor >= 0) {
        auto* watch = new QSocketNotifier(descriptor, QSocketNotifier::Read, &context);
        QObject::connect(watch, &QObject::destroyed, [descriptor] { ::close(descriptor); });
        QObject::connect(watch, &QSocketNotifier::activated, [watch, ended = std::move(ended)] {
            watch->setEnabled(false);
            heardTheEnd(*watch, ended);
        });
        return;
    }
    auto* look = new QTimer(&context);
    QObject::connect(look, &QTimer::timeout, [look, pid, ended = std::move(ended)] {
        if (ProcessRuns(pid))
            return;
        look->stop();
        heardTheEnd(*look, ended);
    });
    look->start(kLookForTheEndMs);
}

} // namespace

bool StartWindowedProgram(QProcess& program) {
    return started(program) != 0;
}

bool StartWindowedProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    return StartWindowedProgram(process);
}

bool StartWindowedProgram(const QString& program, const QStringList& arguments, QObject& context,
                          std::function<void()> ended) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    const qint64 pid = started(process);
    if (pid == 0)
        return false;
    whenEnded(pid, context, std::move(ended));
    return true;
}

bool OpenWithTheDesktop(const QUrl& address) {
    if (!QDesktopServices::openUrl(address))
        return false;
    KeysBehindABox::TypedForProgram(KeysBehindABox::kAnotherProgram);
    return true;
}

} // namespace platform
