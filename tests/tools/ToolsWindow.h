#pragma once

#include "core/ProgramPath.h"
#include "documents/DocumentWorkspace.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/frmMain.h"
#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"
#include "tools/EditingTools.h"

#include <QTest>
#include <gtest/gtest.h>

namespace toolstest {

// The real main window, loaded and shown offscreen, with scripted message
// boxes and dialogs.
struct ToolsWindow {
    platform::ScriptedUi ui;
    frmMain window;

    ToolsWindow() {
        modMain::SetProgramPath(modMain::ResolveProgramPath());
        testenv::firstRunDone();
        window.Load();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, testenv::kWaitMs));
    }
    ~ToolsWindow() {
        // Whatever the documents hold, they close without asking.
        for (int i = 0; i < 8; ++i)
            ui.answer(platform::vbNo);
        window.close();
    }
    RTFEditor& editor() { return *window.rtbText(); }
    DocumentWorkspace& documents() { return window.documents(); }
    EditingTools& tools() { return static_cast<EditingTools&>(*window.seams().tools); }
    void setText(const QString& text, int caret = 0) {
        editor().SetText(text);
        editor().SetSelStart(caret);
    }
};

} // namespace toolstest
