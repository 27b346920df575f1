#include "core/Startup.h"

#include "core/CustomColors.h"
#include "core/FoundationStandIn.h"
#include "core/ProgramPath.h"
#include "core/ProgramVersion.h"
#include "core/SingleInstance.h"
#include "core/frmSplash.h"
#include "platform/UiSeam.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace modMain {

namespace {

constexpr int kHKeyLocalMachine = int(0x80000002u);

QPointer<QWidget>& mainWindowRef() {
    static QPointer<QWidget> window;
    return window;
}

const QString kDuplicateTitle = QStringLiteral("Tamvex Duplicate Instance");
const QString kBrowserDownloadPage = QStringLiteral("https://www.browser-maker.example/download/");

void showSplash() {
    auto* splash = new frmSplash;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    frmSplash::setCurrent(splash);
    splash->show();
    QCoreApplication::processEvents();
}

void closeSplash() {
    if (frmSplash* splash = frmSplash::current()) {
        frmSplash::setCurrent(nullptr);
        splash->close();
    }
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
        standin::GetRegEntry(QStringLiteral("SOFTWARE\\Microsoft\\Internet Explorer"),
                             QStringLiteral("Version"), QStringLiteral("0.00"), kHKeyLocalMachine);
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
    return int(std::nearbyint(standin::Val(digits)));
}

QString BrowserWarning() {
    return QStringLiteral(
               "Thank you for downloading Tamvex, however Tamvex requires that you have Microsoft "
               "Internet Explorer 4.01 or higher installed.  Please visit the Internet Explorer web site "
               "to download it and rerun Tamvex once you have installed version 4.01 or higher.") +
           QStringLiteral("\r\n\r\nInternet Explorer web site:\r\n") + kBrowserDownloadPage;
}

int ReadTagCase() {
    return standin::CLng(standin::GetRegEntry(QStringLiteral("General"), QStringLiteral("TagCase"), 0));
}

void LoadCustomColors() {
    ClearCustomColors();
    for (int i = 0; i < kCustomColorSlots; ++i) {
        QString stored;
        double number = 0;
        standin::guardedSteps({
            [&] {
                stored = standin::GetRegEntry(QStringLiteral("Custom Colors"),
                                              QStringLiteral("Color%1").arg(i), 0);
            },
            [&] { number = standin::Val(stored); },
            [&] { CustomColors()[size_t(i)] = standin::CLng(number); },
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

bool BringMainWindowForward() {
    QWidget* window = mainWindowRef();
    if (!window || !window->isVisible() || !window->windowTitle().startsWith(ActivationPrefix()))
        return false;
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
    QCoreApplication::processEvents();
    return true;
}

bool ActivatePreviousInstance() {
    return Instance().activatePrevious();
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
    const bool completed = standin::guardedSteps({
        unlessEnded([&] {
            if (!Instance().anotherIsRunning()) {
                Instance().setActivator(&BringMainWindowForward);
                return;
            }
            platform::setProgramTitle(kDuplicateTitle);
            ended = ActivatePreviousInstance();
        }),
        unlessEnded([&] {
            if (IsClearRegCommand(commandLine))
                standin::DeleteSettings();
        }),
        unlessEnded([&] { ended = !browserEngineAccepted(); }),
        unlessEnded([] { SetProgramPath(ResolveProgramPath()); }),
        unlessEnded([&] { hooks.setTagCase(ReadTagCase()); }),
        unlessEnded([&] { hooks.loadSyntaxScheme(); }),
        unlessEnded([] { LoadCustomColors(); }),
        unlessEnded([] { showSplash(); }),
        unlessEnded([&] {
            mainWindowRef() = hooks.createMainWindow();
            hooks.loadMainWindow(mainWindowRef());
        }),
        unlessEnded([] { closeSplash(); }),
        unlessEnded([] {
            if (mainWindowRef())
                mainWindowRef()->show();
        }),
    });
    if (ended)
        return false;
    return completed ? mainWindowRef() != nullptr : leaveStartup();
}

} // namespace modMain
