/*
 * Starts the FTP client through the shared companion startup, whose callback clears leftover temp
 * folders, builds the self-deleting main window and loads it; the window is returned only if
 * shown.
 */
#include "Dev/TQFtp/FtpMain.h"

#include "Dev/TQFtp/LocalLists.h"
#include "Dev/TQFtp/frmFTP.h"
#include "core/CompanionStartup.h"

namespace ftp {

frmFTP* Main(const QStringList& arguments) {
    frmFTP* window = nullptr;
    const bool shown =
        modMain::CompanionMain(platform::Program::TQFtp, modMain::CompanionCommandLine(arguments), [&window] {
            modMain::RemoveLeftTempFolders();
            window = new frmFTP;
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->Form_Load();
            return window;
        });
    return shown ? window : nullptr;
}

} // namespace ftp
