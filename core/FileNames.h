#pragma once

#include <QString>

namespace modMain {

// A name a file or folder may be given inside its own folder: not empty nor
// blanks alone (a name nobody can see in a list), not "." or "..", and holding no "/" or "\" that would put
// it elsewhere, nor a NUL that would cut it short. The main program's panes and the FTP client's local list
// share this one rule.
bool AcceptableFileName(const QString& name);

// True when an entry stands at the path, a dangling link included: a rename
// onto it would replace it.
bool NameTaken(const QString& path);

// Refuses a rename of oldName onto a name already taken: tells the user
// that nothing was renamed.
void RefuseTakenName(const QString& oldName);

} // namespace modMain
