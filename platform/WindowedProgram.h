#pragma once

#include <QStringList>

class QProcess;
class QString;

namespace platform {

// Starts a program whose window takes the keyboard, on its own beside this
// one: the keys typed behind the command that starts it, before its window
// has the keyboard, go to that window, not into this program's. False when
// it could not be started.
bool StartWindowedProgram(QProcess& program);
bool StartWindowedProgram(const QString& program, const QStringList& arguments);

} // namespace platform
