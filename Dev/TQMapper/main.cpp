// Entry point of the image-map editor.
#include "Dev/TQMapper/frmMapper.h"
#include "core/CompanionStartup.h"
#include "core/HugePages.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv) {
    TakeHugePageHeapSetting(); // the main program's setting for this program alone
    QApplication app(argc, argv);
    // Taken before anything changes the current folder: a relative map path
    // on the command line is found from here.
    const QString startFolder = QDir::currentPath();
    const QString commandLine = modMain::CompanionCommandLine(QCoreApplication::arguments().mid(1));
    const bool running = modMain::CompanionMain(platform::Program::TQMapper, commandLine, [&] {
        auto* window = new frmMapper(commandLine, startFolder);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->Form_Load();
        window->HandleCommandLine();
        return window;
    });
    return running ? app.exec() : 0;
}
