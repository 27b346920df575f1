#include "platform/WindowedProgram.h"

#include "platform/KeysBehindABox.h"

#include <QProcess>

namespace platform {

bool StartWindowedProgram(QProcess& program) {
    qint64 pid = 0;
    if (!program.startDetached(&pid))
        return false;
    KeysBehindABox::TypedForProgram(pid);
    return true;
}

bool StartWindowedProgram(const QString& program, const QStringList& arguments) {
    QProcess started;
    started.setProgram(program);
    started.setArguments(arguments);
    return StartWindowedProgram(started);
}

} // namespace platform
