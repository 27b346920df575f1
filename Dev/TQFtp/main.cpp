// Entry point of the FTP client.
#include "Dev/TQFtp/FtpMain.h"
#include "Dev/TQFtp/LocalLists.h"
#include "Dev/TQFtp/frmFTP.h"
#include "core/HugePages.h"
#include "core/KeepingWorkLoop.h"
#include "core/ProcessEnding.h"

#include <QApplication>

int main(int argc, char** argv) {
    TakeHugePageHeapSetting(); // the main program's setting for this program alone
    QApplication app(argc, argv);
    // Told to end (a logout), the client stops the transfer under way, whose
    // copy is dropped, and closes its window: the connection closes and the
    // settings are written as it does.
    modMain::KeepingWorkLoop ending;
    frmFTP* window = ftp::Main(QCoreApplication::arguments().mid(1));
    if (!window)
        return 0;
    const auto end = [](int result) {
        modMain::RemoveTempFolder();
        modMain::EndProcessOnceWritten(result);
    };
    const int result = ending.Run(
        window, [window] { return window->close(); }, [] {}, [&end] { end(0); });
    end(result);
}
