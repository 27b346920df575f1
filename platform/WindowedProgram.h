#pragma once

#include <QStringList>
#include <functional>

class QObject;
class QProcess;
class QString;

namespace platform {

// Starts a program whose window takes the keyboard, on its own beside this
// one: the keys typed behind the command that starts it, before its window
// has the keyboard, go to that window, not into this program's. False when
// it could not be started.
bool StartWindowedProgram(QProcess& program);
bool StartWindowedProgram(const QString& program, const QStringList& arguments);
// The same for a program whose answer the caller waits for with its window
// live: `ended` is called from this thread's event loop once the program
// has ended, never once `context` is gone. The program is no child of this
// one, so an ending here leaves it open with the user's work in it.
bool StartWindowedProgram(const QString& program, const QStringList& arguments, QObject& context,
                          std::function<void()> ended);

} // namespace platform
