#pragma once

#include <QString>

namespace modMain {

// A name a file or folder may be given inside its own folder: not empty, not
// "." or "..", and holding no "/" or "\" that would put it elsewhere, nor a
// NUL that would cut it short. The main program's panes and the FTP client's
// local list share this one rule.
bool AcceptableFileName(const QString& name);

} // namespace modMain
