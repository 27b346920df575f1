// This program links the main window as the shipped program does, with the
// web engine left in its module, so what the start maps into the process is
// what a user's start maps.
#include "projects/PluginLibrary.h"
#include "tests/support/LoadedMainWindow.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray MappedFiles() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

} // namespace

// Every plug-in is loaded at start-up to fill the Tools menu; a wizard's
// preview needs the engine only once its window is built, so the start maps
// none of it, whichever plug-ins are installed.
TEST(StartWithPlugins, LoadsThePluginsWithoutTheWebEngine) {
    PluginLibrary::SetFolder(TAMVEX_PLUGIN_DIR);
    {
        testenv::LoadedMainWindow window;
        QCoreApplication::processEvents();
        const QByteArray maps = MappedFiles();
        ASSERT_FALSE(maps.isEmpty());
        for (const char* plugin : {"TQTableWizard.so", "TQCalendarWizard.so", "TQFormWizard.so"})
            EXPECT_TRUE(maps.contains(plugin)) << plugin << " was loaded at start-up";
        EXPECT_FALSE(maps.contains("WebEngine")) << "no web-engine library is mapped";
        EXPECT_FALSE(maps.contains("tamvex-web.so"));
    }
    PluginLibrary::SetFolder(QString());
}
