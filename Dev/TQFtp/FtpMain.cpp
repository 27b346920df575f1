#include "Dev/TQFtp/FtpMain.h"

#include "Dev/TQFtp/LocalLists.h"
#include "Dev/TQFtp/frmFTP.h"
#include "core/CompanionStartup.h"

namespace ftp {

bool Main(const QStringList& arguments) {
    return modMain::CompanionMain(platform::Program::TQFtp, modMain::CompanionCommandLine(arguments), [] {
        modMain::RemoveLeftTempFolders();
        auto* window = new frmFTP;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->Form_Load();
        return window;
    });
}

} // namespace ftp
