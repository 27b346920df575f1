#include "core/Startup.h"

#include "controls/WholeCharacterCaret.h"
#include "core/CustomColors.h"
#include "core/DialogHelpKey.h"
#include "core/FileNames.h"
#include "core/ProgramPath.h"
#include "core/ProgramVersion.h"
#include "core/Settings.h"
#include "core/SingleInstance.h"
#include "core/StepRunner.h"
#include "core/UnfinishedSaves.h"
#include "core/WorkInFlight.h"
#include "core/frmSplash.h"
#include "platform/Registry.h"
#include "platform/UiSeam.h"
#include "platform/VbConvert.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace modMain {

namespace {

QPointer<QWidget>& mainWindowRef() {
    static QPointer<QWidget> window;
    return window;
}

const QString kDuplicateTitle = QStringLiteral("Tamvex Duplicate Instance");
const QString kBrowserDownloadPage = QStringLiteral("https://www.browser-maker.example/download/");

void showSplash(const StartupHooks& hooks) {
    auto* splash = hooks.splashPicture ? new frmSplash(hooks.splashPicture) : new frmSplash;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    frmSplash::setCurrent(splash);
    splash->show();
    WorkInFlight::LetMessagesRun();
}

// The splash that takes no more progress and waits for the main window to be on the screen.
QPointer<frmSplash>& leavingSplash() {
    static QPointer<frmSplash> splash;
    return splash;
}

// The splash takes no more progress; its window goes with closeSplash, once
// the main window is shown, so that the screen is never left without either.
void releaseSplash() {
    if (frmSplash* splash = frmSplash::current()) {
        frmSplash::setCurrent(nullptr);
        leavingSplash() = splash;
    }
}

void closeSplash() {
    releaseSplash();
    if (frmSplash* splash = leavingSplash()) {
        leavingSplash() = nullptr;
        splash->close();
    }
}

void showMainWindow() {
    if (mainWindowRef())
        mainWindowRef()->show();
    closeSplash();
}

// Start-up abandoned: the splash goes; a main window built so far is shown
// as far as it was built.
bool leaveStartup() {
    closeSplash();
    if (!mainWindowRef())
        return false;
    mainWindowRef()->show();
    return true;
}

bool browserEngineAccepted() {
    const QString version =
        GetRegEntry(QStringLiteral("SOFTWARE\\Microsoft\\Internet Explorer"), QStringLiteral("Version"),
                    QStringLiteral("0.00"), platform::HKEY_LOCAL_MACHINE);
    if (BrowserVersionNumber(version) >= kMinimumBrowserVersion)
        return true;
    platform::MsgBox(BrowserWarning(), platform::vbExclamation | platform::vbOKOnly);
    return false;
}

} // namespace

QString ActivationPrefix() {
    return QStringLiteral("Tamvex ") + QString::number(kVersionMajor);
}

bool IsClearRegCommand(const QString& commandLine) {
    return commandLine.trimmed().toLower() == u"/clearreg";
}

int BrowserVersionNumber(const QString& versionText) {
    const QString digits = versionText.left(1) + versionText.mid(2, 2);
    return platform::CInt(platform::Val(digits));
}

QString BrowserWarning() {
    return QStringLiteral(
               "Thank you for downloading Tamvex, however Tamvex requires that you have Microsoft "
               "Internet Explorer 4.01 or higher installed.  Please visit the Internet Explorer web site "
               "to download it and rerun Tamvex once you have installed version 4.01 or higher.") +
           QStringLiteral("\r\n\r\nInternet Explorer web site:\r\n") + kBrowserDownloadPage;
}

int ReadTagCase() {
    return platform::CLng(GetRegEntry(QStringLiteral("General"), QStringLiteral("TagCase"), 0));
}

void LoadCustomColors(StepRunner& steps, ColorText reading) {
    ClearCustomColors();
    for (int i = 0; i < kCustomColorSlots && !steps.left(); ++i) {
        QString stored;
        double number = 0;
        steps.run({
            [&] {
                stored = GetRegEntry(QStringLiteral("Custom Colors"), QStringLiteral("Color%1").arg(i), 0);
            },
            [&] {
                number = reading == ColorText::WholeNumber ? platform::CLng(stored) : platform::Val(stored);
            },
            [&] { CustomColors()[size_t(i)] = platform::CLng(number); },
            [&] { PackCustomColor(i); },
        });
    }
}

QWidget* MainWindow() {
    return mainWindowRef();
}

SingleInstance& Instance() {
    static SingleInstance instance;
    return instance;
}

namespace {

// The main window is up and shows the program's own caption.
bool mainWindowAnswers() {
    const QWidget* window = mainWindowRef();
    return window && window->isVisible() && window->windowTitle().startsWith(ActivationPrefix());
}

} // namespace

bool BringMainWindowForward() {
    if (!mainWindowAnswers())
        return false;
    QWidget* window = mainWindowRef();
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
    WorkInFlight::LetMessagesRun();
    return true;
}

bool ActivatePreviousInstance(const QStringList& arguments) {
    return Instance().activatePrevious(5000, arguments);
}

QStringList AbsoluteArguments(const QStringList& arguments, const QString& folder) {
    QStringList absolute;
    const QDir base(folder);
    for (const QString& argument : arguments) {
        const QString name = GivenFileName(argument, base);
        absolute << (name.isEmpty() ? argument : QDir::cleanPath(base.absoluteFilePath(name)));
    }
    return absolute;
}

bool AnswerLaterStart(const QStringList& arguments,
                      const std::function<void(QWidget*, const QStringList&)>& open) {
    if (!mainWindowAnswers())
        return false;
    // Opening may ask questions; the asking start must not wait for them.
    // A run over the whole document holds the window: the files open once it has ended.
    QTimer::singleShot(0, mainWindowRef(), [arguments, open] {
        WorkInFlight::WhenWindowFree(mainWindowRef(), [arguments, open] {
            if (open && mainWindowRef())
                open(mainWindowRef(), arguments);
            BringMainWindowForward();
        });
    });
    return true;
}

bool Main(const QString& commandLine, const StartupHooks& hooks) {
    bool ended = false;
    // Once a step ends the program (another instance came forward, the
    // browser engine is too old), the later steps do nothing.
    const auto unlessEnded = [&ended](std::function<void()> step) {
        return [&ended, step = std::move(step)] {
            if (!ended)
                step();
        };
    };
    StepRunner steps;
    steps.run({
        unlessEnded([&] {
            if (!Instance().anotherIsRunning()) {
                Instance().setActivator([open = hooks.openArguments](const QStringList& arguments) {
                    return AnswerLaterStart(arguments, open);
                });
                return;
            }
            platform::setProgramTitle(kDuplicateTitle);
            ended = ActivatePreviousInstance(hooks.arguments);
        }),
        unlessEnded([&] {
            if (IsClearRegCommand(commandLine))
                DeleteSettings();
        }),
        unlessEnded([] { ReportUnsoundSettings(); }),
        unlessEnded([&] { ended = !browserEngineAccepted(); }),
        unlessEnded([&] { SetProgramPath(hooks.programPath ? hooks.programPath() : ResolveProgramPath()); }),
        unlessEnded([] { DialogHelpKey::Install(); }),
        unlessEnded([] { WholeCharacterCaret::Install(); }),
        // Before any file is read: a document opened from a file a killed save left torn would
        // show, and its next save keep, bytes that were in neither version.
        unlessEnded([] { OfferUnfinishedSaves(); }),
        unlessEnded([&] { hooks.setTagCase(ReadTagCase()); }),
        unlessEnded([&] { hooks.loadSyntaxScheme(); }),
        unlessEnded([&] { LoadCustomColors(steps); }),
        unlessEnded([&] { showSplash(hooks); }),
        unlessEnded([&] {
            mainWindowRef() = hooks.createMainWindow();
            // With the main window gone the process has nothing left to
            // show: it ends, whatever other window is still open, and no
            // later start hands it files meanwhile.
            QObject::connect(mainWindowRef(), &QObject::destroyed, [] {
                Instance().Release();
                QCoreApplication::quit();
            });
            hooks.loadMainWindow(mainWindowRef());
        }),
        unlessEnded([] { releaseSplash(); }),
        unlessEnded([] { showMainWindow(); }),
    });
    if (ended)
        return false;
    return steps.left() ? leaveStartup() : mainWindowRef() != nullptr;
}

} // namespace modMain
