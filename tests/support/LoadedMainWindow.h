#pragma once

// The real main window, loaded and shown offscreen as after a finished first
// run, with no start-up document, for tests that drive it through commands.
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "mainwindow/frmMain.h"
#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"

#include <QTest>
#include <gtest/gtest.h>

namespace testenv {

class LoadedMainWindow {
public:
    LoadedMainWindow() {
        modMain::SetProgramPath(modMain::ResolveProgramPath());
        modMain::SaveRegEntry("General", "StartupDocument", "0");
        firstRunDone();
        window.Load();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, testenv::kWaitMs));
    }
    frmMain* operator->() { return &window; }

    platform::ScriptedUi ui;
    frmMain window;
};

} // namespace testenv
