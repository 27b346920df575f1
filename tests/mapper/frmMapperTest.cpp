/*
 * Drives the image-map editor's main window through the fixture's start(), checking first-start
 * defaults, command-line opening, what closing stores, keys, menus, splitters, the canvas and the
 * area list's context menu. Commands named in the fixture's recorded list only append their names
 * to commands, so a test sees which command a key or menu ran. Tests that clear recorded let every
 * command run for real. Message boxes and dialogs are answered through the scripted UI or
 * FocusTakingUi instead of by a user.
 */
#include "Dev/TQMapper/frmMapper.h"

#include "Dev/TQMapper/AreaList.h"
#include "Dev/TQMapper/MapCanvas.h"
#include "controls/Coolbar.h"
#include "controls/PropertySheet.h"
#include "core/CompanionStartup.h"
#include "core/CustomColors.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "platform/UiSeam.h"
#include "tests/mapper/MapperTestSupport.h"
#include "tests/mapper/MapperWindowFixture.h"
#include "tests/support/FocusTakingUi.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TypeAhead.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

TEST_F(MapperWindowTest, FirstStartTakesEveryDefault) {
    start("");
    EXPECT_EQ(window->windowTitle(), "Tamvex Image Mapper");
    // The property sheet starts hidden, and the second splitter starts disabled, parked at the
    // central widget's right edge.
    EXPECT_FALSE(window->PS()->isVisibleTo(window.get()));
    EXPECT_FALSE(window->picSplitter(1)->isEnabled());
    EXPECT_EQ(window->picSplitter(1)->x(), window->centralWidget()->width());
    EXPECT_EQ(window->picSplitter(0)->y(), 250);
    EXPECT_TRUE(window->coolbar()->Item("Pointer")->IsToggled);
    EXPECT_FALSE(window->coolbar()->Item("Area Properties")->IsToggled);
    EXPECT_TRUE(window->MenuItem("Pointer")->isChecked());
    EXPECT_FALSE(window->MenuItem("Area Properties")->isChecked());
    EXPECT_EQ(window->Panel("Message")->text(), "Select a tool and draw a shape...");
    EXPECT_EQ(window->Model().ZoomFactor, 1);
    EXPECT_EQ(window->Model().ColorSelected, 255);
    EXPECT_EQ(window->Model().ColorDrawn, 65535);
    EXPECT_EQ(window->Model().ColorHighlighted, 16711680);
    // The designed left edge of the vertical bar is kept for the pane's first showing.
    EXPECT_EQ(stored("Windows\\Mapper", "Splitter2"), "435");
    // The default height of 8500 and the minimum width of 9500 are in the same 1/15-pixel units as
    // the stored placement.
    EXPECT_EQ(window->frameGeometry().height(), 8500 / 15);
    // Wide enough for the whole toolbar, the Close button at its end included.
    EXPECT_GE(window->centralWidget()->width(), window->coolbar()->sizeHint().width());
    EXPECT_GE(window->frameGeometry().width(), 9500 / 15);
    // The first activation opens Map Properties once.
    activate();
    EXPECT_EQ(commands, QStringList({"Map Properties"}));
    // Hiding and showing activates the window again, but Map Properties is not opened a second
    // time.
    window->hide();
    window->show();
    activate();
    EXPECT_EQ(commands, QStringList({"Map Properties"}));
}

TEST_F(MapperWindowTest, CommandLineOpensAMapWithOrWithoutQuotes) {
    struct Case {
        QString commandLine;
        QString startFolder;
        bool opens;
    };
    // A full path opens whether quoted or bare, and so does a bare name resolved against the start
    // folder. A folder, two paths or an unmatched quote opens nothing and leaves LastPath and the
    // current folder as they were; no case shows a message.
    const Case cases[] = {
        {mapPath, "", true},
        {"\"" + mapPath + "\"", "", true},
        {"my map.map", folder + "/my maps", true},
        {"\"my map.map\"", folder + "/my maps", true},
        {folder + "/my maps", "", false},
        {mapPath + " " + mapPath, "", false},
        {"\"" + mapPath, "", false},
    };
    for (const Case& c : cases) {
        modMain::BindSettings(platform::Program::TQMapper);
        modMain::SaveRegEntry("General", "LastPath", folder);
        start(c.commandLine, c.startFolder);
        if (c.opens) {
            EXPECT_EQ(rows(), QStringList({"Rect (10,10)-(60,40) a.html", "Circle (100,60), Rad=20 b.html"}))
                << c.commandLine.toStdString();
            EXPECT_EQ(window->Model().Map.Name, "plan");
            // Opening moves LastPath, with a trailing slash, and the current folder to the map's
            // folder.
            EXPECT_EQ(stored("General", "LastPath"), folder + "/my maps/");
            EXPECT_EQ(QDir::currentPath(), folder + "/my maps");
        } else {
            EXPECT_TRUE(rows().isEmpty()) << c.commandLine.toStdString();
            EXPECT_EQ(stored("General", "LastPath"), folder) << c.commandLine.toStdString();
            EXPECT_EQ(QDir::currentPath(), folder);
        }
        EXPECT_TRUE(ui.messages().empty());
        // Each case destroys its window before the next start builds a new one.
        window.reset();
    }
}

TEST_F(MapperWindowTest, AGoneLastPathIsReplacedByTheProgramFolder) {
    modMain::SaveRegEntry("General", "LastPath", folder + "/gone");
    const QString current = QDir::currentPath();
    start("");
    // A LastPath that no longer exists is replaced with the program folder, stored without
    // ProgramPath's trailing slash, and the current folder is left unchanged.
    EXPECT_EQ(stored("General", "LastPath") + "/", modMain::ProgramPath());
    EXPECT_EQ(QDir::currentPath(), current);
}

TEST_F(MapperWindowTest, UnloadStoresPlacementColoursAndSplitters) {
    modMain::SaveRegEntry("Windows\\Mapper", "Splitter1", "300");
    modMain::SaveRegEntry("Windows\\Mapper", "Left", "1500");
    modMain::SaveRegEntry("Windows\\Mapper", "Width", "12000");
    start("");
    EXPECT_EQ(window->picSplitter(0)->y(), 300);
    // The stored Width of 12000 becomes an 800-pixel frame, at 15 units per pixel.
    EXPECT_EQ(window->frameGeometry().width(), 800);
    // A custom colour set while the window runs is written on close as decimal text under "Custom
    // Colors".
    modMain::SetCustomColor(3, 0x123456);
    window->ExecuteCommand("Area Properties");
    EXPECT_TRUE(window->PS()->isVisible());
    // Area Properties shows the sheet with the second splitter at 435, the same value that close
    // stores as Splitter2.
    EXPECT_EQ(window->picSplitter(1)->x(), 435);
    window->close();
    EXPECT_EQ(stored("Windows\\Mapper", "WindowState"), "0");
    EXPECT_EQ(stored("Windows\\Mapper", "Splitter1"), "300");
    EXPECT_EQ(stored("Windows\\Mapper", "Splitter2"), "435");
    EXPECT_EQ(stored("Windows\\Mapper", "Width"), "12000");
    EXPECT_EQ(stored("Custom Colors", "Color3"), QString::number(0x123456));
    EXPECT_EQ(window->Model().AreaCount(), 0);
    // Maximised: the state and splitters are stored, the placement is not.
    modMain::SaveRegEntry("Windows\\Mapper", "Width", "9000");
    window.reset();
    start("");
    window->showMaximized();
    window->close();
    EXPECT_EQ(stored("Windows\\Mapper", "WindowState"), "2");
    EXPECT_EQ(stored("Windows\\Mapper", "Width"), "9000");
}

TEST_F(MapperWindowTest, KeysRunCommandsAndDeleteAsksFirst) {
    start(mapPath);
    activate();
    commands.clear();
    press(Qt::Key_S, Qt::ControlModifier);
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    press(Qt::Key_F1, Qt::AltModifier);
    press(Qt::Key_Delete);
    // Of these four keys, only two run commands: Save Image Map, then Help Topics. Delete, with no
    // area selected, asks nothing.
    EXPECT_EQ(commands, QStringList({"Save Image Map", "Help Topics"}));
    EXPECT_TRUE(ui.messages().empty());
    window->Model().SelectedArea = 1;
    // Answers are used in order: the first Delete is refused with No and runs nothing; the second
    // is confirmed with Yes and records Delete.
    ui.answer(platform::vbNo);
    ui.answer(platform::vbYes);
    press(Qt::Key_Delete);
    press(Qt::Key_Delete);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].prompt, "Do you wish to delete the selected shape?");
    EXPECT_EQ(ui.messages()[0].style, platform::vbYesNo | platform::vbCritical);
    EXPECT_EQ(commands, QStringList({"Save Image Map", "Help Topics", "Delete"}));
    // Any key ends a drawing first.
    window->Model().IsDrawing = true;
    window->Model().DrawShape = ShapeRect;
    press(Qt::Key_A);
    EXPECT_FALSE(window->Model().IsDrawing);
    // In a text box Delete edits the text and asks nothing.
    QLineEdit* edit = new QLineEdit("abc", window->centralWidget());
    edit->show();
    edit->setFocus();
    edit->setCursorPosition(0);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    press(Qt::Key_Delete);
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "bc");
    EXPECT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(commands.last(), "Save Image Map");
}

// Every key of the window through real key events, while message boxes and
// dialogs take the focus as real ones do: one question or dialog, so one run
// of the command, per key.
TEST_F(MapperWindowTest, EveryKeyRunsItsCommandOnce) {
    // Nothing is recorded here, so each key runs its real command, and FocusTakingUi captures what
    // that command shows.
    recorded.clear();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool withMap;
        bool edited;
        int answer;        // to the question, so that a second run would ask again
        const char* shown; // the question or dialog the command shows
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const char* const modified = "has been modified.  Would you like to save it before closing it?";
    // Ctrl+N and Ctrl+O on an edited map ask about saving first. Ctrl+O on an unedited map and
    // Ctrl+S open a file dialog. Ctrl+C without a map reports no areas. Ctrl+V asks about erasing
    // coordinates, and F1 reports the missing help file.
    const Case cases[] = {
        {Qt::Key_N, ctrl, true, true, platform::vbCancel, modified},
        {Qt::Key_O, ctrl, true, true, platform::vbCancel, modified},
        {Qt::Key_O, ctrl, true, false, 0, "FileDialog"},
        {Qt::Key_S, ctrl, true, false, 0, "FileDialog"},
        {Qt::Key_P, ctrl, true, false, 0, "frmMapProps"},
        {Qt::Key_C, ctrl, false, false, platform::vbOK, "There are no areas on this image map."},
        {Qt::Key_V, ctrl, true, false, platform::vbCancel,
         "Would you like to erase any existing coordinates"},
        {Qt::Key_F1, {}, true, false, platform::vbOK, "File not found."},
        {Qt::Key_Delete, {}, true, false, platform::vbNo, "Do you wish to delete the selected shape?"},
    };
    // The clipboard holds the fixture's map, so Ctrl+V has a map to paste and asks before erasing.
    QApplication::clipboard()->setText(kMapSource);
    FocusTakingUi focusTaking;
    // What was shown since the counts `from`: dialogs, then messages.
    const auto shown = [&focusTaking](std::pair<qsizetype, size_t> from) {
        QStringList out = focusTaking.dialogNames().mid(from.first);
        for (size_t i = from.second; i < focusTaking.messages().size(); ++i)
            out << focusTaking.messages()[i].prompt;
        return out;
    };
    for (const Case& c : cases) {
        start(c.withMap ? mapPath : QString());
        // Help shows its page where one is installed; without one it says so.
        modMain::SetHelpFile(folder + "/no help here.html");
        activate();
        window->lvwAreas()->setFocus();
        // Without a map no area is selected; with one, area 1 is selected, so Delete has a shape
        // to ask about, and changing its Href marks the map modified.
        window->Model().SelectedArea = c.withMap ? 1 : 0;
        if (c.edited)
            window->Model().Area(1).Href = "changed.html";
        if (c.answer)
            focusTaking.answer(c.answer);
        // The counts are taken before the key is pressed, so shown() returns only what this key
        // opened.
        const std::pair before{focusTaking.dialogNames().size(), focusTaking.messages().size()};
        press(c.key, c.modifiers);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(before).isEmpty(); }, testenv::kWaitMs))
            << c.key << ": nothing was shown";
        // After the first box appears, the remaining events are processed, so a second box from a
        // repeated run would also be counted.
        QApplication::processEvents();
        const QStringList now = shown(before);
        ASSERT_EQ(now.size(), 1) << c.key << ": " << now.join(" | ").toStdString();
        EXPECT_TRUE(now[0].contains(QString::fromLatin1(c.shown))) << now[0].toStdString();
        window.reset();
    }
}

// Keys typed right behind a hot key that opens a box reach the box in the
// order typed, none of them taken by the area list behind it: the command
// runs while its key is handled, not a turn later.
TEST_F(MapperWindowTest, KeysTypedBehindAHotKeyReachTheBoxItOpens) {
    // Real commands run here too, so each hot key opens its real box.
    recorded.clear();
    const struct {
        Qt::Key key;
        const char* typed;
        const char* took; // the text of the box with the keyboard
    } cases[] = {
        {Qt::Key_P, "\tgr33n", "gr33n"}, // Tab from the page's tab to the map's name
        {Qt::Key_O, "gr33n", "gr33n"},
    };
    for (const auto& c : cases) {
        start(mapPath);
        activate();
        window->lvwAreas()->setFocus();
        const QStringList rowsBefore = rows();
        // The helper returns the text of the box holding the keyboard; a result equal to took
        // means every typed key reached that box in order. For Ctrl+P, the Tab moves from the
        // page's tab to the map's name.
        EXPECT_EQ(TypedBehindHotKey(ui, *window, c.key, Qt::ControlModifier, QString::fromLatin1(c.typed)),
                  QLatin1String(c.took))
            << QKeySequence(c.key).toString().toStdString();
        // Unchanged rows show that the area list behind the box took none of the keys.
        EXPECT_EQ(rows(), rowsBefore);
        window.reset();
    }
}

TEST_F(MapperWindowTest, MenuItemsAndToolbarButtonsRunTheirCommands) {
    start("");
    commands.clear();
    window->MenuItem("Open Image Map")->trigger();
    window->MenuItem("Exit")->trigger();
    // The toolbar's ButtonPress signal is emitted directly and reaches the same dispatcher as the
    // menu.
    emit window->coolbar()->ButtonPress("Delete", 0, 0);
    window->MenuItem("Area Properties")->trigger();
    EXPECT_EQ(commands, QStringList({"Open Image Map", "Exit", "Delete"}));
    // Area Properties is not in the recorded list, so it runs for real: it checks its menu item,
    // toggles its toolbar button, shows the sheet, and adds nothing to commands.
    EXPECT_TRUE(window->MenuItem("Area Properties")->isChecked());
    EXPECT_TRUE(window->PS()->isVisibleTo(window.get()));
    EXPECT_TRUE(window->coolbar()->Item("Area Properties")->IsToggled);
    // A command nobody answers to does nothing, and a drawing still ends.
    window->Model().IsDrawing = true;
    window->Model().DrawShape = ShapeCircle;
    window->ExecuteCommand("zoom");
    EXPECT_EQ(window->Model().ZoomFactor, 1);
    EXPECT_FALSE(window->Model().IsDrawing);
}

// The canvas takes what the window gains or loses in height; the area list
// keeps its own.
TEST_F(MapperWindowTest, TheCanvasTakesTheRoomTheWindowGains) {
    start(mapPath);
    const int canvas = window->picImage()->height();
    const int list = window->lvwAreas()->height();
    // The window grows by 200, then shrinks by 100, so the canvas ends 100 pixels taller while the
    // list keeps its height.
    for (int change : {200, -100}) {
        window->resize(window->width(), window->height() + change);
        QApplication::processEvents();
        EXPECT_EQ(window->lvwAreas()->height(), list) << change;
    }
    EXPECT_EQ(window->picImage()->height(), canvas + 100);
    window->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(window->lvwAreas()->height(), list);
}

TEST_F(MapperWindowTest, SplitterDragsStopShortOfTheEdges) {
    start("");
    window->ExecuteCommand("Area Properties");
    QWidget* bar = window->picSplitter(0);
    const int height = window->centralWidget()->height();
    // Pressing the bar sets its Tag property to "Moving"; the moves that follow carry the left
    // button, so they count as a drag.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, 1));
    EXPECT_EQ(bar->property("Tag").toString(), "Moving");
    // A drag far above the top stops at 150 pixels, and a drag far below stops 150 pixels short of
    // the central widget's bottom.
    QMouseEvent up(QEvent::MouseMove, QPointF(5, -1000), bar->mapToGlobal(QPointF(5, -1000)), Qt::NoButton,
                   Qt::LeftButton, {});
    QApplication::sendEvent(bar, &up);
    EXPECT_EQ(bar->y(), 150);
    QMouseEvent down(QEvent::MouseMove, QPointF(5, 5000), bar->mapToGlobal(QPointF(5, 5000)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(bar, &down);
    EXPECT_EQ(bar->y(), height - 150);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(5, 1));
    // On release the layout lifts it to 150 pixels above the status bar.
    EXPECT_EQ(bar->y(), height - 20 - 150);
    EXPECT_TRUE(bar->property("Tag").toString().isEmpty());
    // After release, the Tag is cleared, and the area list starts six pixels below the bar's top.
    EXPECT_EQ(window->lvwAreas()->geometry().top(), bar->y() + 3 + 3);
}

TEST_F(MapperWindowTest, AreasAreDrawnOverAPictureWithScrollRanges) {
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(QColor(0, 200, 0));
    const QString jpeg = folder + "/photo.jpg";
    // A plain green picture is saved as JPEG, so the colour checks below allow a small tolerance,
    // as JPEG does not keep exact values.
    ASSERT_TRUE(photo.save(jpeg, "JPEG"));
    start(mapPath);
    window->imgImage.Picture = QImage(jpeg);
    window->imgImage.Tag = jpeg;
    window->imgImage.Size = window->imgImage.Picture.size();
    // Form_Resize is called after the picture and its size are set; the checks that follow expect
    // the canvas redrawn over it and the scroll range set.
    window->Form_Resize();
    const QImage& canvas = window->picImage()->Backing();
    // Pixel (10, 20) is on the first rectangle's left edge, drawn in the default unselected colour
    // 0, and (30, 20) lies inside it, over the picture.
    const QRgb outline = canvas.pixel(10, 20);
    EXPECT_EQ(outline, 0xFF000000);
    const QColor inside = canvas.pixelColor(30, 20);
    EXPECT_LT(std::abs(inside.green() - 200), 10);
    EXPECT_LT(inside.red() + inside.blue(), 20);
    const int canvasHeight = window->picImage()->height();
    EXPECT_TRUE(window->VScroll()->isEnabled());
    // The vertical range is the picture's 300 rows less the canvas height, plus 4; for example, a
    // canvas 250 high gives 54.
    EXPECT_EQ(window->VScroll()->maximum(), 300 - canvasHeight + 4);
    window->VScroll()->setValue(5);
    EXPECT_EQ(window->picImage()->Backing().pixel(10, 15), 0xFF000000);
}

TEST_F(MapperWindowTest, ContextMenuDeleteTakesTheAreaUnderThePointer) {
    start(mapPath);
    QTreeWidget* list = window->lvwAreas();
    int deleting = -1;
    // Delete is replaced so that it records which row is selected when it runs, instead of
    // deleting.
    window->SetCommand("Delete", [&] { deleting = modMain::ListViewFirstSelected(*list); });
    // ListViewFirstSelected counts rows from 1 and returns 0 when no row is selected.
    EXPECT_EQ(modMain::ListViewFirstSelected(*list), 0);
    list->topLevelItem(0)->setSelected(true);
    window->Model().SelectedArea = 1;
    window->Model().HighlightedArea = 2;
    window->IconMenu_Click("Copy");
    EXPECT_EQ(deleting, -1);
    // Delete from the context menu runs with row 2 selected, the highlighted area under the
    // pointer, although row 1 and SelectedArea 1 were selected before; Copy does not run Delete.
    window->IconMenu_Click("Delete");
    EXPECT_EQ(deleting, 2);
    EXPECT_TRUE(ui.messages().empty());
    // Several rows selected: the lowest counts.
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->topLevelItem(0)->setSelected(true);
    // Row 2 is still selected from the context menu, so rows 1 and 2 are both selected now.
    EXPECT_EQ(modMain::ListViewFirstSelected(*list), 1);
    QTreeWidget empty;
    EXPECT_EQ(modMain::ListViewFirstSelected(empty), 0);
}
