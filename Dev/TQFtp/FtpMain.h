#pragma once

#include <QStringList>

namespace ftp {

// The FTP client's entry: its own settings key ("/clearreg" as the whole
// command line deletes it), ProgramPath, the help page, then the main
// window loaded and shown. True when the window is shown; the window is
// deleted when it closes.
bool Main(const QStringList& arguments);

} // namespace ftp
