// This program links the main window as the shipped program does, with the
// web engine left in its module, so what the start maps into the process is
// what a user's start maps.
#include "projects/PluginLibrary.h"
#include "tests/support/LoadedMainWindow.h"
#include "tests/support/WindowChildren.h"

#include <QDialog>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray MappedFiles() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

class StartWithPlugins : public ::testing::Test {
protected:
    void SetUp() override { PluginLibrary::SetFolder(TAMVEX_PLUGIN_DIR); }
    void TearDown() override { PluginLibrary::SetFolder(QString()); }
};

} // namespace

// Every plug-in is loaded at start-up to fill the Tools menu; a wizard's
// preview needs the engine only once its window is built, so the start maps
// none of it, whichever plug-ins are installed.
TEST_F(StartWithPlugins, LoadsThePluginsWithoutTheWebEngine) {
    testenv::LoadedMainWindow window;
    QCoreApplication::processEvents();
    const QByteArray maps = MappedFiles();
    ASSERT_FALSE(maps.isEmpty());
    for (const char* plugin : {"TQTableWizard.so", "TQCalendarWizard.so", "TQFormWizard.so"})
        EXPECT_TRUE(maps.contains(plugin)) << plugin << " was loaded at start-up";
    EXPECT_FALSE(maps.contains("WebEngine")) << "no web-engine library is mapped";
    EXPECT_FALSE(maps.contains("tamvex-web.so"));
}

// The wizard's window asks the program's web module for its preview, as
// the program's own views do; the module lies beside this program as it
// lies beside the main program.
TEST_F(StartWithPlugins, AWizardWindowLoadsTheWebModuleForItsPreview) {
    testenv::LoadedMainWindow main;
    QByteArray mapsWithWindow;
    bool engineView = false;
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        mapsWithWindow = MappedFiles();
        engineView = testenv::child<QWidget>(window, "brwWebBrowser").inherits("QWebEngineView");
        testenv::button(window, "&Next >").click();
        testenv::button(window, "&Cancel").click();
        return window.result();
    });
    main->FunctionDispatch("Calendar Wizard");
    EXPECT_TRUE(mapsWithWindow.contains("tamvex-web.so"));
    EXPECT_TRUE(mapsWithWindow.contains("libQt6WebEngineCore"));
    EXPECT_TRUE(engineView) << "the preview is the engine's view, not the notice";
}
