// Entry point of the style-sheet editor.
#include "Dev/TQStyleEditor/frmStyleEditor.h"
#include "core/CompanionStartup.h"
#include "core/HugePages.h"
#include "core/KeepingWorkLoop.h"
#include "core/ProcessEnding.h"

#include <QApplication>
#include <QScreen>
#include <unistd.h>

int main(int argc, char** argv) {
    TakeHugePageHeapSetting(); // the main program's setting for this program alone
    // The preview's web engine shares its drawing contexts with the window,
    // and cannot sandbox itself when started by root.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    // Told to end while its start-up asks something, the program ends too.
    modMain::KeepingWorkLoop ending;
    const QString commandLine = modMain::CompanionCommandLine(QCoreApplication::arguments().mid(1));
    frmStyleEditor* window = nullptr;
    const bool shown =
        modMain::CompanionMain(platform::Program::TQStyleEditor, commandLine, [&]() -> QWidget* {
            window = new frmStyleEditor(commandLine);
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->Load();
            window->adjustSize();
            window->RestoreSize();
            window->move(window->screen()->availableGeometry().center() - window->rect().center());
            return window;
        });
    if (!shown)
        return 0;
    const int result = ending.Run(
        window, [window] { return window->KeepWorkAndClose(); }, [window] { window->OfferKeptWork(); },
        [] { modMain::EndProcessOnceWritten(0); });
    // The sheet (or the work kept) and the settings were written while the window closed.
    modMain::EndProcessOnceWritten(result);
}
