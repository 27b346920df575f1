#pragma once

// The real main window, loaded and shown offscreen, whose documents close
// without asking when the test ends.
#include "core/ProgramPath.h"
#include "editor/RTFEditor.h"
#include "mainwindow/frmMain.h"
#include "platform/UiSeam.h"

#include <QTest>
#include <gtest/gtest.h>

struct LoadedMainWindow {
    platform::ScriptedUi ui;
    frmMain window;

    LoadedMainWindow() {
        modMain::SetProgramPath(modMain::ResolveProgramPath());
        window.Load();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    ~LoadedMainWindow() {
        for (int i = 0; i < 8; ++i)
            ui.answer(platform::vbNo);
        window.close();
    }
    RTFEditor& editor() { return *window.rtbText(); }
};
