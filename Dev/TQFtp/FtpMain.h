#pragma once

#include <QStringList>

class frmFTP;

namespace ftp {

// The FTP client's entry: its own settings key ("/clearreg" as the whole
// command line deletes it), ProgramPath, the help page, then the main
// window loaded and shown. The window when it is shown (it is deleted when
// it closes), else null.
frmFTP* Main(const QStringList& arguments);

} // namespace ftp
