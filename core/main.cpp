// Entry point of the main program.
#include "controls/IconResourceWarmer.h"
#include "core/HugePages.h"
#include "core/KeepingWorkLoop.h"
#include "core/ProcessEnding.h"
#include "core/RecoveryCopies.h"
#include "core/Settings.h"
#include "core/SingleInstance.h"
#include "core/Startup.h"
#include "core/StartupWarmer.h"
#include "documents/KeptDocuments.h"
#include "editor/SyntaxScheme.h"
#include "mainwindow/MainWindowCommands.h"
#include "mainwindow/frmMain.h"
#include "projects/PluginPreload.h"

#include <QApplication>
#include <QDir>
#include <QThread>

namespace {

// arguments: the program's arguments, each one document name for the main
// window's load; warmer: the start-up work done beside the main thread.
modMain::StartupHooks mainProgramHooks(const QStringList& arguments, modMain::StartupWarmer& warmer) {
    modMain::StartupHooks hooks;
    hooks.createMainWindow = [] {
        // The tag data and the hot keys are read while the window is built.
        MainWindowCommands::PrepareTagDefinitions();
        MainWindowCommands::PrepareHotkeys();
        // Closed while the program goes on (a window of its own still shown), the window goes, and the
        // web views of its Design and Web views with it; the program's ending takes nothing apart.
        auto* window = new frmMain;
        window->setAttribute(Qt::WA_DeleteOnClose);
        return window;
    };
    hooks.loadMainWindow = [arguments](QWidget* window) { static_cast<frmMain*>(window)->Load(arguments); };
    hooks.loadSyntaxScheme = [] {
        modMain::CurrentSyntaxScheme() = SyntaxScheme::FromStoredText(modMain::GetRegEntry(
            QStringLiteral("General"), QStringLiteral("SyntaxSchemes"), SyntaxScheme::DefaultText));
    };
    hooks.setTagCase = [](int mode) { modMain::TagCaseMode() = mode; };
    hooks.arguments = arguments;
    hooks.openArguments = [](QWidget* window, const QStringList& later) {
        static_cast<frmMain*>(window)->OpenArguments(later);
    };
    hooks.programPath = [&warmer] { return warmer.ProgramPath(); };
    hooks.splashPicture = [&warmer] { return warmer.SplashPicture(); };
    return hooks;
}

// Unsaved documents are kept when the program is told to end (a logout),
// and offered at the next start.
int runKeepingWork(modMain::KeepingWorkLoop& ending, frmMain& window, const std::function<void()>& left) {
    return ending.Run(
        &window,
        // Work that could not be kept stays open in the window: closing would
        // ask about it, and an ending waits on no question.
        [&window] { return KeptDocuments::Keep(window.documents()) && window.close(); },
        [&window] {
            modMain::OfferRecoveryCopies(modMain::RecoveryFolder(platform::Program::Tamvex),
                                         modMain::OfferedCopies::All,
                                         [&window](const modMain::RecoveryCopy& copy) {
                                             KeptDocuments::Open(window.documents(), copy);
                                         });
        },
        left);
}

} // namespace

int main(int argc, char** argv) {
    RestartWithHugePageHeap(argv);
    // This thread is the toolkit's main thread before any other starts: the start-up work beside it
    // makes objects too (the first start copies the shipped data with them), and the toolkit takes the
    // first thread to make one for its main thread, leaving the windows deaf to input.
    QThread::currentThread();
    // The shipped icons, read ahead of their first use, and the plug-in libraries, mapped before the load
    // registers them, wait for the splash picture: the main thread needs that first.
    controls::IconResourceWarmer icons;
    PluginPreload plugins(PluginPreload::ProgramFolder());
    modMain::StartupWarmer warmer([&icons, &plugins] {
        icons.Release();
        plugins.Release();
    });
    // The single-instance lock and socket are had while the application object is built.
    modMain::Instance().ClaimAhead();
    // The web engine is loaded when a view first needs it (WebEngineModule), not here.
    QApplication app(argc, argv);
    // Told to end while its start-up asks something, the program ends too.
    modMain::KeepingWorkLoop ending;
    // A later start hands its files to the running program and ends: it reads no splash picture and
    // releases none of the work that waits for it.
    if (!modMain::Instance().anotherIsRunning())
        warmer.ApplicationReady();
    // File names are made absolute first: the load changes the current folder.
    const QStringList arguments =
        modMain::AbsoluteArguments(QCoreApplication::arguments().mid(1), QDir::currentPath());
    // Documents, tasks and settings were written while the main window closed.
    const auto end = [&warmer](int result) {
        warmer.Wait();
        modMain::EndProcessOnceWritten(result);
    };
    int result = 0;
    if (modMain::Main(arguments.join(u' '), mainProgramHooks(arguments, warmer)))
        result = runKeepingWork(ending, *frmMain::current(), [&end] { end(0); });
    end(result);
}
