// Entry point of the FTP client.
#include "Dev/TQFtp/FtpMain.h"
#include "core/HugePages.h"

#include <QApplication>

int main(int argc, char** argv) {
    TakeHugePageHeapSetting(); // the main program's setting for this program alone
    QApplication app(argc, argv);
    if (!ftp::Main(QCoreApplication::arguments().mid(1)))
        return 0;
    return app.exec();
}
