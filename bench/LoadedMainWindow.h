#pragma once

// A loaded main window for the benchmarks that go through it, with settings
// and data of its own, as after the first run: no configuration wizard, no
// start page.

#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "mainwindow/frmMain.h"

#include <QCoreApplication>
#include <QSize>
#include <QTemporaryDir>
#include <memory>

namespace bench {

struct LoadedMainWindow {
    QTemporaryDir home;
    std::unique_ptr<frmMain> window;

    explicit LoadedMainWindow(QSize size) {
        qputenv("TAMVEX_HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
        modMain::SetProgramPath(modMain::ResolveProgramPath());
        modMain::SaveRegEntry("General", "StartupDocument", "0");
        modMain::SaveRegEntry("General", "Version", "4.0");
        modMain::SaveRegEntry("General", "ShowStartPage", "0");
        window = std::make_unique<frmMain>();
        window->Load();
        window->resize(size);
        window->show();
        settle();
    }
    static void settle() {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }
};

} // namespace bench
