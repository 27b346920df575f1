/*
 * Tests IconMenu against two fixtures: a pop-up model filled by hand in fillTasks, and a
 * QMainWindow whose menu bar texts are designed as "caption|shortcut|image" and read by
 * LoadMenusFromForm. Each test goes through the model in Menus(), then builds, measures, draws or
 * runs commands and checks the result. Item ids follow the expectations below: menu number times
 * 1000 plus the item's position, so Done, the fourth item of menu 1, is 1004 and Date in menu 2 is
 * 2001. Drawing tests paint into a QImage and compare single pixels with system colours taken
 * through modGDI.
 */
#include "controls/IconMenu.h"

#include "core/modGDI.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace modGDI;

namespace {

// Only the three flags the tests vary are set; every other field keeps its default.
IconMenu::ItemState itemState(bool selected, bool grayed = false, bool checked = false) {
    IconMenu::ItemState state;
    state.selected = selected;
    state.grayed = grayed;
    state.checked = checked;
    return state;
}

// The index is negated before ToQColor, so expected pixels use the same colour mapping the drawing
// code gets from modGDI.
QRgb sys(int index) {
    return ToQColor(-index).rgb();
}

// Sixteen by sixteen, the size the drawing tests expect at (2, 2) to (17, 17).
QPixmap solid(QColor color) {
    QPixmap p(16, 16);
    p.fill(color);
    return p;
}

// A pop-up model as hosts fill it.
void fillTasks(IconMenu& menu) {
    // Clearing first lets the fixture refill a menu that already has content. The six items take
    // positions 1 to 6, so TasksAdd is 1001 and DT is 1006; the tests below rely on Done being
    // checkable and Remove disabled.
    menu.Menus().Clear();
    auto tasks = menu.Menus().Add();
    tasks->Add("TasksAdd", "&Add Task", "", "note");
    tasks->Add("Bar1", "-");
    tasks->Add("Hidden", "Hidden");
    tasks->Add("Done", "&Done", "Ctrl+D", "", true);
    tasks->Add("Remove", "&Remove", "", "", false, false, true);
    tasks->Add("DT", "Insert Date/Time", "", "", false, false, false, "DT");
    tasks->Item("Hidden")->Visible = false;
    // The second menu, keyed "DT", is what item DT opens; its only item Date gets id 2001.
    auto dt = menu.Menus().Add("DT");
    dt->Add("Date", "Date");
    // Only "note" yields a picture, a red square; every other name gives a null pixmap, so only
    // TasksAdd shows an image.
    menu.setImageLoader([](const QString& name) { return name == "note" ? solid(Qt::red) : QPixmap(); });
}

// Separators are written as -1, so one vector comparison checks both the order and the ids of a
// built menu.
std::vector<int> idsOf(const QMenu& menu) {
    std::vector<int> ids;
    for (const QAction* a : menu.actions())
        ids.push_back(a->isSeparator() ? -1 : a->data().toInt());
    return ids;
}

} // namespace

// The version text is compared after trimming spaces but with case: " Windows 95 " matches,
// "windows 95" does not.
TEST(IconMenu, PlainLookOnlyForWindows95) {
    EXPECT_TRUE(IconMenu::IsPlainLookVersion("Windows 95"));
    EXPECT_TRUE(IconMenu::IsPlainLookVersion(" Windows 95 "));
    EXPECT_FALSE(IconMenu::IsPlainLookVersion("Windows 98"));
    EXPECT_FALSE(IconMenu::IsPlainLookVersion("windows 95"));
    IconMenu menu;
    EXPECT_FALSE(menu.ShowTextOnly);
    EXPECT_EQ(menu.MenuDataDelimiter, "|");
}

TEST(IconMenu, PopupLeavesHiddenItemsOutAndKeepsTheIdsOfTheRest) {
    IconMenu menu;
    fillTasks(menu);
    // Bar1 is hidden as well, yet the expected list still has a separator in its place, while the
    // hidden item 1003 is left out.
    menu.Menus().Menu(1)->Item("Bar1")->Visible = false;
    std::unique_ptr<QMenu> built(menu.BuildPopupMenu(1));
    ASSERT_TRUE(built);
    // The ids stay tied to model positions: 1003 is missing and nothing after it is renumbered.
    EXPECT_EQ(idsOf(*built), (std::vector<int>{1001, -1, 1004, 1005, 1006}));
    // actions[3] is Remove, id 1005, which the model marks disabled.
    EXPECT_FALSE(built->actions()[3]->isEnabled());
    QMenu* sub = built->actions()[4]->menu();
    ASSERT_TRUE(sub);
    EXPECT_EQ(idsOf(*sub), (std::vector<int>{2001}));
    // The submenu gets the same style object as its parent, so the control draws its items too.
    EXPECT_EQ(built->style(), sub->style()) << "submenus are drawn as well";
    // Menu keys are matched with case, so "dt" finds no menu and the build returns null.
    EXPECT_FALSE(menu.BuildPopupMenu("dt")) << "a key is matched exactly";
    std::unique_ptr<QMenu> byKey(menu.BuildPopupMenu("DT"));
    ASSERT_TRUE(byKey);
    EXPECT_EQ(idsOf(*byKey), (std::vector<int>{2001}));
}

// A's item opens B and B's item opens A. The build puts B under A but gives B's item no submenu,
// so it cannot recurse without end.
TEST(IconMenu, SubmenuLoopsAreCut) {
    IconMenu menu;
    auto a = menu.Menus().Add("A");
    a->Add("x", "x", "", "", false, false, false, "B");
    auto b = menu.Menus().Add("B");
    b->Add("y", "y", "", "", false, false, false, "A");
    std::unique_ptr<QMenu> built(menu.BuildPopupMenu(1));
    ASSERT_TRUE(built->actions()[0]->menu());
    EXPECT_FALSE(built->actions()[0]->menu()->actions()[0]->menu());
}

// Command toggles the check of a checkable item before Click is emitted, so the handler already
// reads Checked as true.
TEST(IconMenu, CommandsTurnChecksOverBeforeClickAndSkipDisabledItems) {
    IconMenu menu;
    fillTasks(menu);
    QStringList keys;
    bool checkedAtClick = false;
    QObject::connect(&menu, &IconMenu::Click, [&](const QString& key) {
        keys << key;
        checkedAtClick = menu.Menus().Menu(1)->Item("Done")->Checked;
    });
    menu.Command(1004);
    EXPECT_TRUE(checkedAtClick);
    // 1005 is the disabled Remove, 1099 has no item in menu 1 and 9001 has no menu, so only 1004
    // and 2001 reach Click.
    menu.Command(1005);
    menu.Command(1099);
    menu.Command(9001);
    menu.Command(2001);
    EXPECT_EQ(keys, QStringList({"Done", "Date"}));
}

// In the plain look the pop-up keeps a style other than IconMenuStyle and every action is enabled,
// but the model still decides whether a command runs.
TEST(IconMenu, PlainLookPopupShowsCaptionsOnlyAndNeverGreys) {
    IconMenu menu;
    menu.ShowTextOnly = true;
    fillTasks(menu);
    std::unique_ptr<QMenu> built(menu.BuildPopupMenu(1));
    EXPECT_NE(built->style()->metaObject()->className(), QString("IconMenuStyle"));
    EXPECT_TRUE(built->actions()[3]->isEnabled());
    // actions[2] is Done; its caption keeps the ampersand.
    EXPECT_EQ(built->actions()[2]->text(), "&Done");
    QSignalSpy click(&menu, &IconMenu::Click);
    // Triggering the enabled QAction and then sending its id through Command must both end without
    // a Click, because the model item Remove is disabled.
    built->actions()[3]->trigger();
    menu.Command(built->actions()[3]->data().toInt());
    EXPECT_EQ(click.count(), 0) << "a disabled model item raises no Click";
}

// An item is 19 high and a separator or an unknown id 20 by 8. Width is 20 plus the caption with
// four spaces, or 30 plus caption, four spaces and shortcut when there is one, as with Done and
// Ctrl+D.
TEST(IconMenu, MetricsFollowTheRoleAndTheShortcut) {
    IconMenu menu;
    fillTasks(menu);
    const QFontMetrics gui(QApplication::font());
    EXPECT_EQ(menu.MeasureItem(1001), QSize(20 + gui.horizontalAdvance("&Add Task    "), 19));
    EXPECT_EQ(menu.MeasureItem(1004), QSize(30 + gui.horizontalAdvance("&Done    Ctrl+D"), 19));
    EXPECT_EQ(menu.MeasureItem(1002), QSize(20, 8));
    EXPECT_EQ(menu.MeasureItem(1077), QSize(20, 8));
}

TEST(IconMenu, DrawingFollowsTheItemRules) {
    IconMenu menu;
    fillTasks(menu);
    menu.LoadItemImages();
    // 19 rows, the height MeasureItem gives an item.
    QImage im(200, 19, QImage::Format_RGB32);
    const auto draw = [&](int id, IconMenu::ItemState state) {
        // Refilled with white on each call, so areas the drawing leaves unpainted show as white,
        // as the disabled case checks.
        im.fill(Qt::white);
        QPainter dc(&im);
        return menu.DrawItem(dc, QRect(0, 0, 200, 19), id, state);
    };
    // An item with an image, selected: highlight from x 20, picture at (2, 2),
    // raised frame around the icon column.
    ASSERT_TRUE(draw(1001, itemState(true)));
    EXPECT_EQ(im.pixel(1, 5), sys(COLOR_MENU));
    EXPECT_EQ(im.pixel(20, 0), sys(COLOR_HIGHLIGHT));
    EXPECT_EQ(im.pixel(199, 18), sys(COLOR_HIGHLIGHT));
    // The picture corners at (2, 2) and (17, 17) place the 16 by 16 image two pixels in from the
    // top left.
    EXPECT_EQ(im.pixel(2, 2), qRgb(255, 0, 0));
    EXPECT_EQ(im.pixel(17, 17), qRgb(255, 0, 0));
    // Highlight at the top left and shadow at the bottom right of the 19 by 19 frame make it
    // raised; the checked case below swaps them to look sunken.
    EXPECT_EQ(im.pixel(0, 0), sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(im.pixel(18, 18), sys(COLOR_BTNSHADOW));
    // No image, not checked, selected: highlight over the whole width.
    ASSERT_TRUE(draw(1004, itemState(true)));
    EXPECT_EQ(im.pixel(5, 5), sys(COLOR_HIGHLIGHT));
    // Checked, not selected: the pressed check picture and a sunken frame.
    menu.Menus().Menu(1)->Item("Done")->Checked = true;
    ASSERT_TRUE(draw(1004, itemState(false)));
    EXPECT_EQ(im.pixel(0, 0), sys(COLOR_BTNSHADOW));
    EXPECT_EQ(im.pixel(18, 18), sys(COLOR_BTNHIGHLIGHT));
    // Not selected, so the text area from x 20 keeps the menu colour.
    EXPECT_EQ(im.pixel(20, 5), sys(COLOR_MENU));
    EXPECT_EQ(im.pixel(2, 2), menu.MenuImage("checkpressed").toImage().pixel(0, 0));
    // Disabled: no fill at all (the panel shows through), text embossed.
    ASSERT_TRUE(draw(1005, itemState(false)));
    EXPECT_EQ(im.pixel(100, 2), qRgb(255, 255, 255));
    EXPECT_EQ(im.pixel(5, 5), sys(COLOR_MENU)) << "the icon column is always filled";
    // 1099 names no model item, so DrawItem returns false and paints nothing.
    EXPECT_FALSE(draw(1099, itemState(false))) << "an unknown item is not drawn";
}

// The three check pictures come from the control itself, with no image loader set, and the
// background and pressed pictures differ.
TEST(IconMenu, CheckPicturesComeWithTheControl) {
    IconMenu menu;
    for (const char* name : {"check", "checkpressed", "checkbg"}) {
        EXPECT_EQ(menu.MenuImage(name).size(), QSize(16, 16)) << name;
    }
    EXPECT_NE(menu.MenuImage("checkbg").toImage(), menu.MenuImage("checkpressed").toImage());
}

namespace {

// A form whose menu bar is designed with "caption|shortcut|image" texts.
struct Form {
    // The window owns the menu bar and its menus; file and recent are kept so tests can read their
    // actions and styles after conversion.
    QMainWindow window;
    QMenu* file;
    QMenu* recent;

    // Both Save items reduce to the key "Save", so the second must take another key. Recent Files
    // holds a path with no delimiter, Insert is a submenu whose own title carries a shortcut and
    // image, and Help has no drop-down.
    Form() {
        file = window.menuBar()->addMenu("&File");
        file->addAction("&Open...|Ctrl+O|open");
        file->addSeparator();
        file->addAction("&Save|Ctrl+S|save");
        file->addAction("Sa&ve|Ctrl+Shift+S"); // the same key as the item above
        recent = file->addMenu("Recent Files");
        recent->addAction("/site/index.html");
        file->addAction("E&xit");
        QMenu* edit = window.menuBar()->addMenu("&Edit");
        QMenu* insert = edit->addMenu("&Insert|Ctrl+I|add");
        insert->addAction("&Date");
        window.menuBar()->addAction("&Help");
    }
};

} // namespace

// Conversion keys each top menu by its number as text, and each item by its caption without
// ampersand, dots or the parts after "|". A separator or repeated key gets its id appended. The
// actions are cut down to the caption and given their ids as data.
TEST(IconMenu, FormMenusAreConvertedIntoTheModel) {
    Form form;
    IconMenu menu;
    menu.setImageLoader([](const QString& name) { return name == "open" ? solid(Qt::blue) : QPixmap(); });
    menu.LoadMenusFromForm(&form.window);
    ASSERT_TRUE(menu.FormMode());
    // Insert counts as menu 3, after Edit, though it is reached through Edit's first item.
    ASSERT_EQ(menu.Menus().Count(), 4); // File, Edit, Insert (reached from Edit), Help
    auto file = menu.Menus().Menu("1");
    ASSERT_EQ(file->Count(), 6);
    EXPECT_EQ(file->Item(1)->Key, "Open");
    EXPECT_EQ(file->Item(1)->Hotkey, "Ctrl+O");
    EXPECT_EQ(file->Item(1)->Image, "open");
    EXPECT_TRUE(file->Item(1)->Checkable);
    // A separator's key is "Separator" followed by its id, 1002.
    EXPECT_EQ(file->Item(2)->Key, "Separator1002");
    EXPECT_EQ(file->Item(3)->Key, "Save");
    EXPECT_EQ(file->Item(4)->Key, "Save1004") << "a repeated key keeps its own place";
    EXPECT_EQ(file->Item(4)->Hotkey, "Ctrl+Shift+S");
    // A submenu item uses its caption, space included, as its key.
    EXPECT_EQ(file->Item(5)->Key, "Recent Files");
    EXPECT_EQ(file->Item(6)->Key, "Exit");
    EXPECT_EQ(file->Item(6)->Hotkey, "");
    EXPECT_EQ(menu.Menus().Menu(2)->Item(1)->Key, "Insert");
    EXPECT_EQ(menu.Menus().Menu(3)->Key, "3");
    EXPECT_EQ(menu.Menus().Menu(3)->Item(1)->Key, "Date");
    EXPECT_EQ(menu.Menus().Menu(4)->Count(), 0) << "a top item without a drop-down";

    const QList<QAction*> actions = form.file->actions();
    EXPECT_EQ(actions[0]->text(), "&Open...");
    EXPECT_EQ(actions[0]->data().toInt(), 1001);
    EXPECT_EQ(actions[3]->data().toInt(), 1004);
    EXPECT_EQ(menu.ItemOf(1004)->Caption, "Sa&ve");
    EXPECT_EQ(actions[5]->data().toInt(), 1006);
    // The File menu takes the control's style; the Recent Files submenu stays with the application
    // style and its path text is left as it was.
    EXPECT_NE(form.file->style(), QApplication::style());
    EXPECT_EQ(form.recent->style(), QApplication::style()) << "a Recent submenu keeps its own look";
    EXPECT_EQ(form.recent->actions()[0]->text(), "/site/index.html");
    EXPECT_FALSE(menu.MenuImage("open").isNull());

    // The actions now hold only captions, yet a second conversion still keeps the shortcut stored
    // by the first.
    menu.LoadMenusFromForm(&form.window);
    EXPECT_EQ(menu.Menus().Menu(1)->Item(1)->Hotkey, "Ctrl+O") << "converting again keeps the design";
}

// Drawing a form item copies the grayed and checked flags it is given into the model item, here
// Exit with id 1006.
TEST(IconMenu, FormStateIsCopiedIntoTheModelWhenDrawn) {
    Form form;
    IconMenu menu;
    menu.LoadMenusFromForm(&form.window);
    QImage im(150, 19, QImage::Format_RGB32);
    QPainter dc(&im);
    menu.DrawItem(dc, QRect(0, 0, 150, 19), 1006, itemState(false, true, true));
    EXPECT_FALSE(menu.ItemOf(1006)->Enabled);
    EXPECT_TRUE(menu.ItemOf(1006)->Checked);
}

// A form item is drawn at the width it measures: the shortcut text stands
// apart from the caption and ends at the same right inset on every item.
TEST(IconMenu, FormItemsShowTheShortcutApartAndRightAligned) {
    Form form;
    IconMenu menu;
    menu.LoadMenusFromForm(&form.window);
    const QFontMetrics gui(QApplication::font());
    // The blank run between caption and shortcut must be at least as wide as two spaces.
    const int gap = gui.horizontalAdvance("  ");
    int widest = 0;
    // Open, Save and the second Save are drawn both at their own width and at the widest one, as a
    // menu draws all items at one width.
    for (int id : {1001, 1003, 1004})
        widest = std::max(widest, menu.MeasureItem(id).width());
    for (int id : {1001, 1003, 1004}) {
        const int own = menu.MeasureItem(id).width();
        for (const int width : {own, widest}) {
            QImage im(width, 19, QImage::Format_RGB32);
            im.fill(Qt::white);
            QPainter dc(&im);
            ASSERT_TRUE(menu.DrawItem(dc, QRect(0, 0, width, 19), id, itemState(false, false, false)));
            dc.end();
            // Columns holding text, as runs: the caption's letters, then the shortcut's.
            const QColor background = im.pixelColor(width / 2, 0);
            QList<int> inked;
            // Each column from x 20, past the icon column, is listed once if any of rows 2 to 16
            // differs from the background.
            for (int x = 20; x < width; ++x)
                for (int y = 2; y < 17; ++y)
                    if (im.pixelColor(x, y) != background) {
                        inked << x;
                        break;
                    }
            ASSERT_FALSE(inked.isEmpty()) << id;
            int widestGap = 0;
            for (int i = 1; i < inked.size(); ++i)
                widestGap = std::max(widestGap, inked[i] - inked[i - 1] - 1);
            const QString hotkey = menu.ItemOf(id)->Hotkey;
            EXPECT_GE(widestGap, gap)
                << id << " at " << width << ": the caption and " << hotkey.toStdString() << " are apart";
            // The last inked column must lie between width - 24 and width - 21; at a width of 180
            // that is x 156 to 159.
            EXPECT_LE(inked.last(), width - 21) << id << " at " << width;
            EXPECT_GE(inked.last(), width - 21 - 3) << id << " at " << width << ": right-aligned";
        }
    }
}

// In the plain look each action's text becomes caption, tab, shortcut, a tab even when the
// shortcut is empty, and the File menu keeps the application style.
TEST(IconMenu, PlainLookFormItemsGetCaptionTabShortcut) {
    Form form;
    IconMenu menu;
    menu.ShowTextOnly = true;
    menu.LoadMenusFromForm(&form.window);
    EXPECT_EQ(form.file->actions()[0]->text(), "&Open...\tCtrl+O");
    EXPECT_EQ(form.file->actions()[5]->text(), "E&xit\t");
    // Of File's six items only the separator is put into the model.
    EXPECT_EQ(menu.Menus().Menu(1)->Count(), 1) << "only the separator enters the model";
    EXPECT_EQ(form.file->style(), QApplication::style());
}

// PopupMenu blocks in the pop-up's event loop; the zero timer fires inside it, triggers Done and
// closes the pop-up, so PopupMenu returns and the Click can be checked.
TEST(IconMenu, PopupMenuReportsTheChosenItem) {
    IconMenu menu;
    fillTasks(menu);
    QWidget owner;
    owner.resize(100, 100);
    owner.show();
    QStringList keys;
    QObject::connect(&menu, &IconMenu::Click, [&](const QString& key) { keys << key; });
    QTimer::singleShot(0, [] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(popup);
        popup->actions()[2]->trigger(); // "&Done"
        popup->close();
    });
    menu.PopupMenu(&owner, 10, 10);
    EXPECT_EQ(keys, QStringList({"Done"}));
}

// A real QMenu lays out rows at the 19 pixels MeasureItem gives and paints them through the
// control, so the red picture of TasksAdd shows at (2, 2) inside the first row.
TEST(IconMenu, OpenMenuIsPaintedByTheOwner) {
    IconMenu menu;
    fillTasks(menu);
    menu.LoadItemImages();
    std::unique_ptr<QMenu> built(menu.BuildPopupMenu(1));
    built->adjustSize();
    const QRect first = built->actionGeometry(built->actions()[0]);
    EXPECT_EQ(first.height(), 19);
    const QImage shot = built->grab().toImage();
    EXPECT_EQ(shot.pixel(first.left() + 2, first.top() + 2), qRgb(255, 0, 0)) << "the item picture";
}
