// Entry point of the image-map editor.
#include "Dev/TQMapper/frmMapper.h"
#include "core/CompanionStartup.h"
#include "core/HugePages.h"
#include "core/KeepingWorkLoop.h"
#include "core/ProcessEnding.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv) {
    TakeHugePageHeapSetting(); // the main program's setting for this program alone
    QApplication app(argc, argv);
    // Told to end while its start-up asks something, the program ends too.
    modMain::KeepingWorkLoop ending;
    // Taken before anything changes the current folder: a relative map path
    // on the command line is found from here.
    const QString startFolder = QDir::currentPath();
    const QString commandLine = modMain::CompanionCommandLine(QCoreApplication::arguments().mid(1));
    frmMapper* window = nullptr;
    const bool running = modMain::CompanionMain(platform::Program::TQMapper, commandLine, [&] {
        window = new frmMapper(commandLine, startFolder);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->Form_Load();
        window->HandleCommandLine();
        return window;
    });
    if (!running)
        return 0;
    const int result = ending.Run(
        window, [window] { return window->KeepWorkAndClose(); }, [window] { window->OfferKeptWork(); },
        [] { modMain::EndProcessOnceWritten(0); });
    // The map (or the work kept) and the settings were written while the window closed.
    modMain::EndProcessOnceWritten(result);
}
