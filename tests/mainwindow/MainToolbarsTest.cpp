// The main window's fixed toolbars: what each holds after loading, and the states the settings give it.
#include "mainwindow/MainToolbars.h"

#include "controls/Coolbar.h"
#include "platform/Resources.h"

#include <QComboBox>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

using namespace MainToolbars;

// Walks the items from 1 through Count(), since Coolbar items are numbered from one, and returns
// each item's Key in toolbar order.
QStringList keys(const Coolbar& bar) {
    QStringList out;
    for (int i = 1; i <= bar.Count(); ++i)
        out << bar.Item(i)->Key;
    return out;
}

// Makes the same walk but keeps only the items whose IsToggled is set, so an empty list means no
// button on the bar is pressed.
QStringList toggledKeys(const Coolbar& bar) {
    QStringList out;
    for (int i = 1; i <= bar.Count(); ++i)
        if (bar.Item(i)->IsToggled)
            out << bar.Item(i)->Key;
    return out;
}

// Each definition opens with a blank line and the two comment lines, ends every line but the last with a
// blank, and closes with a line holding an apostrophe alone.
TEST(MainToolbars, EveryDefinitionKeepsItsFraming) {
    // Each of these string resources is split on newlines and must have at least five lines: the
    // blank, the two comment lines, at least one item and the closing apostrophe.
    for (int id : {1, 2, 3, 4, 5, 6, 8, 9, 10}) {
        const QStringList lines = platform::LoadResString(id).split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), 5) << id;
        EXPECT_EQ(lines[0], " ") << id;
        EXPECT_EQ(lines[1], "'Format: ") << id;
        EXPECT_EQ(
            lines[2],
            "'Type, Key, Caption, Image, Tooltip, Toggleable, IsToggled, ToggleGroup, Disabled, lParam ")
            << id;
        EXPECT_EQ(lines.last(), "'") << id;
        // Every line but the last must end in a space, and no line may hold the text
        // |Disabled|YES.
        for (int i = 0; i < lines.size() - 1; ++i) {
            EXPECT_TRUE(lines[i].endsWith(QLatin1Char(' '))) << id << " line " << i;
            EXPECT_FALSE(lines[i].contains(QStringLiteral("|Disabled|YES"))) << id;
        }
    }
}

TEST(MainToolbars, MainToolbarIsLoadedAnewWithTheSettingsApplied) {
    Coolbar cbrMain;
    LoadMainToolbar(cbrMain, false, QString());
    // The second load runs with the split-screen setting on and a browser path; a count of 27
    // rather than 54 shows that loading replaces the earlier items instead of adding to them.
    LoadMainToolbar(cbrMain, true, QStringLiteral("/usr/bin/browser"));
    ASSERT_EQ(cbrMain.Count(), 27);
    EXPECT_EQ(keys(cbrMain).first(), "New");
    EXPECT_EQ(keys(cbrMain).last(), "View in Netscape");
    EXPECT_EQ(toggledKeys(cbrMain), QStringList{"Split-Screen Browser"});
    // A non-empty browser path leaves the Netscape button enabled.
    EXPECT_TRUE(cbrMain.Item(QStringLiteral("View in Netscape"))->Enabled);

    // Loading again with the setting off and an empty path clears the split-screen toggle and
    // disables only the Netscape button; New stays enabled.
    LoadMainToolbar(cbrMain, false, QString());
    EXPECT_EQ(cbrMain.Count(), 27);
    EXPECT_TRUE(toggledKeys(cbrMain).isEmpty());
    EXPECT_FALSE(cbrMain.Item(QStringLiteral("View in Netscape"))->Enabled);
    EXPECT_TRUE(cbrMain.Item(QStringLiteral("New"))->Enabled);
}

TEST(MainToolbars, WebToolbarHoldsTheAddressBoxAndFollowsTheSettings) {
    QWidget window;
    Coolbar cbrWeb(&window);
    auto* cboURL = new QComboBox(&window);
    // Resolution 2 toggles WebRes800x600, and true, false toggles the horizontal ruler; the cases
    // below pass false, true and get the vertical ruler.
    LoadWebToolbar(cbrWeb, cboURL, 2, true, false);

    // The first three items are the Address caption, the URL box and a Space, and the buttons
    // follow them.
    ASSERT_EQ(cbrWeb.Count(), 15);
    const clsCoolbarItem* address = cbrWeb.Item(1);
    EXPECT_EQ(address->ButtonType, CB_CAPTION);
    EXPECT_EQ(address->Key, "Address");
    EXPECT_EQ(address->Caption, " Address: ");
    const clsCoolbarItem* url = cbrWeb.Item(2);
    EXPECT_EQ(url->ButtonType, CB_OBJECT);
    EXPECT_EQ(url->Key, "URL");
    // The item keeps the combo box through its Window pointer, so the same widget is placed on the
    // bar.
    EXPECT_EQ(url->Window.data(), cboURL);
    EXPECT_EQ(cbrWeb.Item(3)->Key, "Space");
    EXPECT_EQ(toggledKeys(cbrWeb), (QStringList{"WebRes800x600", "WebHorizontalRuler"}));

    // Each resolution number toggles its own button; 7 has none, so only the ruler stays toggled.
    const struct {
        int resolution;
        QStringList toggled;
    } cases[] = {{0, {"WebResFull", "WebVerticalRuler"}},
                 {1, {"WebRes640x480", "WebVerticalRuler"}},
                 {3, {"WebRes1024x768", "WebVerticalRuler"}},
                 {7, {"WebVerticalRuler"}}};
    for (const auto& c : cases) {
        SetWebToolbarStates(cbrWeb, c.resolution, false, true);
        EXPECT_EQ(toggledKeys(cbrWeb), c.toggled) << c.resolution;
    }
}

TEST(MainToolbars, SidePaneToolbarHoldsOnlyTheShownViewsButtons) {
    // Maps each view to its toolbar definition; 0 means the view has no side-pane toolbar.
    const int definitions[] = {0, 0, 3, 5, 0, 4, 0, 6, 0};
    for (int view = 0; view <= 8; ++view)
        EXPECT_EQ(SidePaneToolbarDefinition(view), definitions[view]) << view;

    Coolbar cbrSidepane;
    // View 2 uses definition 3 and gives nine items, the first being FilesInsert.
    ASSERT_TRUE(LoadSidePaneToolbar(cbrSidepane, 2));
    EXPECT_EQ(cbrSidepane.Count(), 9);
    EXPECT_EQ(keys(cbrSidepane).first(), "FilesInsert");
    ASSERT_TRUE(LoadSidePaneToolbar(cbrSidepane, 5));
    EXPECT_EQ(keys(cbrSidepane), (QStringList{"TasksAdd", "TasksDelete", "bar1", "TasksProperties", "bar2",
                                              "TasksMarkComplete", "TasksMarkIncomplete"}));
    // View 4 has no definition, so the call returns false and the bar keeps the seven Tasks items
    // from view 5.
    EXPECT_FALSE(LoadSidePaneToolbar(cbrSidepane, 4));
    EXPECT_EQ(cbrSidepane.Count(), 7);
    ASSERT_TRUE(LoadSidePaneToolbar(cbrSidepane, 3));
    EXPECT_EQ(cbrSidepane.Count(), 8);
    ASSERT_TRUE(LoadSidePaneToolbar(cbrSidepane, 7));
    EXPECT_EQ(cbrSidepane.Count(), 6);
}

TEST(MainToolbars, DesignToolbarsPlaceTheFormatBoxesAndAppendTheInsertButtonsOnce) {
    QWidget window;
    Coolbar cbrEditor(&window);
    Coolbar cbrDesign(&window);
    auto* block = new QComboBox(&window);
    auto* font = new QComboBox(&window);
    auto* size = new QComboBox(&window);
    // The Link Anchor item is already on the bar before the format boxes load, and the first six
    // keys checked below do not include it, so the boxes go in front of it.
    cbrEditor.Add(CB_IMAGE, QStringLiteral("Link Anchor"), {}, QStringLiteral("anchor"));

    LoadDesignFormatToolbar(cbrEditor, block, font, size);
    ASSERT_EQ(cbrEditor.Count(), 21);
    EXPECT_EQ(keys(cbrEditor).mid(0, 6),
              (QStringList{"BlockFormat", "s1", "FontName", "s2", "FontSize", "bar0"}));
    EXPECT_EQ(cbrEditor.Item(1)->Window.data(), block);
    EXPECT_EQ(cbrEditor.Item(3)->Window.data(), font);
    EXPECT_EQ(cbrEditor.Item(5)->Window.data(), size);
    // The spacers s1 and s2 carry lParam 2.
    EXPECT_EQ(cbrEditor.Item(2)->lParam, 2);
    EXPECT_EQ(cbrEditor.Item(4)->lParam, 2);
    EXPECT_TRUE(toggledKeys(cbrEditor).isEmpty());

    LoadDesignInsertToolbar(cbrDesign, true, false);
    // The second load still leaves 27 items, so the insert buttons are not added twice; its second
    // flag toggles Show Details.
    LoadDesignInsertToolbar(cbrDesign, false, true);
    EXPECT_EQ(cbrDesign.Count(), 27);
    EXPECT_EQ(toggledKeys(cbrDesign), QStringList{"Show Details"});
}

TEST(MainToolbars, ViewSwitcherStartsWithNoViewChosenAndTheLooksAreSet) {
    Coolbar cbrWorkspace;
    Coolbar cbrSidepane;
    // Gives the workspace bar the dark style and the side-pane bar the flat border.
    SetToolbarLooks(cbrWorkspace, cbrSidepane);
    LoadViewSwitcher(cbrWorkspace);
    EXPECT_TRUE(cbrWorkspace.DarkStyle());
    EXPECT_TRUE(cbrSidepane.FlatBorder());
    EXPECT_FALSE(cbrWorkspace.FlatBorder());
    EXPECT_EQ(cbrWorkspace.Count(), 7);
    EXPECT_TRUE(toggledKeys(cbrWorkspace).isEmpty());
    EXPECT_EQ(cbrWorkspace.Item(QStringLiteral("Design"))->Caption, "Design");
}

} // namespace
