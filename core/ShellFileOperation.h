#pragma once

#include <QString>

namespace modMain {

enum ShellOperation : int { foMove = 1, foCopy = 2, foDelete = 3, foRename = 4 };

// One file operation on sFrom (several names: NUL between them, each taken
// byte for byte) to sTo (a folder, or the new name when one file is copied,
// moved or renamed).
// Deleting sends to the trash unless NoUndo; where no trash takes a file it
// is deleted for good only after a second question (never when Silent).
// Silent overwrites existing targets and deletes without asking; otherwise
// the user is asked first. A file is never copied or moved onto itself, also
// not through a link to its folder.
// A move to another file system is a copy, synced and checked for its size,
// and only then the removal of the source; whatever fails leaves the source
// where it was. Unless Silent, every failure is told once the operation
// ends: the reason, as the error reporter words it, and the entries.
// True when every part succeeded and the user refused none.
bool ShellFileOperation(int Operation, const QString& sFrom, const QString& sTo, bool NoUndo, bool Silent);

} // namespace modMain
