#pragma once

#include <QDir>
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

// A file's or folder's name as a list, a setting, a dialog or the command line
// gives it: exactly that name when something stands at it (relative names
// below base), so that "page.html " never reaches "page.html"; a name that
// names nothing as it stands is taken without blanks at either end, as stored
// names were padded.
QString GivenFileName(const QString& name, const QDir& base = QDir());

} // namespace modMain
