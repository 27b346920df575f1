#pragma once

#include "core/ShellFileOperation.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;

// File properties, running a program and waiting for it, and whole-file
// reading and writing.
namespace modMain {

// Shows the file's properties: the desktop file manager's sheet when one
// answers on the session bus, otherwise a small dialog of ours. With a bus
// to ask on it returns at once; our dialog then shows once the call fails.
void ShowFileProperties(const QString& sFile, QWidget* owner = nullptr);

// Starts the command line (program and arguments, quoted as a shell would,
// never run through one) and waits for it to end. Returns at once when it
// cannot be started.
void RunAndWait(const QString& sCommandLine);
// Starts the program with its arguments (each handed over as it stands, so
// blanks in a path need no quoting) and waits for it to end. False when it
// could not be started.
bool RunAndWait(const QString& program, const QStringList& arguments);

// The whole file as text, each byte a Windows-1252 character. Errors (53
// file not found, 70 permission denied, 75 path/file access error) reach
// the caller as platform::VbError.
QString ReadWholeFile(const QString& sPath);

// Writes the text exactly (Windows-1252, no line end added) to a new file
// that then replaces sPath; on failure the old file stays as it was and the
// error reaches the caller.
void WriteWholeFile(const QString& sPath, const QString& sText);
// The same for bytes as they stand.
void WriteWholeBytes(const QString& sPath, const QByteArray& bytes);
// Saves a file the user opened, keeping its identity (see
// platform::SaveKeepingIdentity): through a link to the file it names, with
// its owner, group and other names. A read-only file is refused; a save that
// fails because the folder takes no new file names the folder.
void SaveWholeBytes(const QString& sPath, const QByteArray& bytes);

// Why the entries of a folder cannot be listed ("The folder /x/ cannot be
// read: Permission denied."), or an empty text when they can: an empty
// list of a folder that could not be read is no empty folder, and the
// lists say so.
QString FolderReadFailure(const QString& folder);

} // namespace modMain
