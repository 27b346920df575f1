#pragma once

#include <QStringList>
#include <functional>

class QObject;
class QProcess;
class QString;
class QUrl;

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
// Opens the address with the desktop's program for it, which shows it in a
// window of its own (a browser, a file manager, a mail program). That
// program cannot be named (the desktop's opener may start one or hand the
// address to one already running), so the keys typed behind the command go
// to the first window of another program that takes the keyboard, and
// where they were typed should none take it. False when the desktop has no
// way to open it.
bool OpenWithTheDesktop(const QUrl& address);

} // namespace platform
