#pragma once

// The real main window, loaded and shown offscreen, for the side pane's tests.
#include "controls/PropertySheet.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/TabStripFrame.h"
#include "mainwindow/frmMain.h"
#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace panetest {

class LoadedWindow {
public:
    // beforeLoad runs once the program folder is known, before the window reads it.
    explicit LoadedWindow(const std::function<void()>& beforeLoad = {}) {
        modMain::SetProgramPath(modMain::ResolveProgramPath());
        if (beforeLoad)
            beforeLoad();
        modMain::SaveRegEntry("General", "StartupDocument", "0");
        window.Load();
        window.fields().FirstActivation = false;
        window.resize(1000, 720);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, testenv::kWaitMs));
    }
    MainWindowControls& controls() { return *window.controls(); }
    RTFEditor& editor() { return *window.rtbText(); }
    void clickTab(const QString& key) {
        QTabBar* tabs = controls().tsSidePane->Tabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabData(i).toString() == key)
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    }
    void focusGrid() {
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(controls().psEditor, &in);
    }
    // Puts the caret just after the first occurrence of text.
    void caretAfter(const QString& text) {
        editor().SetSelStart(int(editor().Text().indexOf(text) + text.size()));
        editor().SetSelLength(0);
    }

    platform::ScriptedUi ui;
    frmMain window;
};

} // namespace panetest
