#pragma once

#include "Dev/TQMapper/AreaList.h"
#include "Dev/TQMapper/MapCanvas.h"
#include "Dev/TQMapper/frmMapper.h"
#include "controls/Coolbar.h"
#include "controls/PropertySheet.h"
#include "core/CompanionStartup.h"
#include "core/CustomColors.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "platform/UiSeam.h"
#include "tests/mapper/MapperTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

inline const char* const kMapSource = "<MAP NAME=\"plan\">\r\n"
                                      "\t<AREA SHAPE=\"Rect\" COORDS=\"10, 10, 60, 40\" HREF=\"a.html\">\r\n"
                                      "\t<AREA SHAPE=\"Circle\" COORDS=\"100, 60, 20\" HREF=\"b.html\">\r\n"
                                      "</MAP>";

inline QString stored(const QString& section, const QString& name) {
    return modMain::GetRegEntry(section, name, QStringLiteral("missing"));
}

// The image-map editor started as the program starts it, with a list of the
// commands its dispatcher was asked for.
class MapperWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        modMain::BindSettings(platform::Program::TQMapper);
        folder = testenv::makeTempDir("maps");
        ASSERT_TRUE(QDir().mkpath(folder + "/my maps"));
        mapPath = folder + "/my maps/my map.map";
        ASSERT_TRUE(testenv::writeFile(mapPath, kMapSource));
        previousFolder = QDir::currentPath();
    }
    void TearDown() override {
        window.reset();
        QDir::setCurrent(previousFolder);
    }

    // Starts the editor with a command line, taken from `start`.
    void start(const QString& commandLine, const QString& startFolder = QString()) {
        ASSERT_TRUE(modMain::CompanionMain(platform::Program::TQMapper, commandLine, [&] {
            window = std::make_unique<frmMapper>(commandLine, startFolder.isEmpty() ? folder : startFolder);
            for (const char* name : recorded)
                window->SetCommand(name, [this, name] { commands << name; });
            window->Form_Load();
            window->HandleCommandLine();
            return window.get();
        }));
    }

    QStringList rows() const {
        QStringList out;
        for (int i = 0; i < window->lvwAreas()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = window->lvwAreas()->topLevelItem(i);
            out << row->text(0) + " " + row->text(1) + " " + row->text(2);
        }
        return out;
    }

    // A key as the user presses it: to the control that has the focus, the
    // window's own focus widget while a box has just taken the activation,
    // as the window hands its keys over.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            focus = window->focusWidget();
        QTest::keyClick(focus ? focus : window.get(), key, modifiers);
        QApplication::processEvents();
    }

    // The window's first activation work (Map Properties) comes as it
    // shows; the window is then activated as a user's click would.
    void activate() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->Activated(); }, testenv::kWaitMs));
        QApplication::processEvents();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), testenv::kWaitMs));
        QApplication::processEvents();
    }

    // The commands that only record their names instead of running.
    std::vector<const char*> recorded{"Map Properties", "Delete",      "Save Image Map",
                                      "Open Image Map", "Help Topics", "Exit"};
    platform::ScriptedUi ui;
    std::unique_ptr<frmMapper> window;
    QStringList commands;
    QString folder;
    QString mapPath;
    QString previousFolder;
};
