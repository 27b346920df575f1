// The caret's status texts and the context menus of the source and design
// views, built without a window.
#include "documents/EditorContextMenus.h"

#include "core/clsMenu.h"
#include "core/clsMenus.h"
#include "editor/clsTag.h"
#include "mainwindow/TagDatabase.h"

#include <gtest/gtest.h>

namespace {

// One definition under the key TABLE; the status-text cases show the lowercase "table" and the
// closing "/TABLE" both finding it.
TagDatabase tableTags() {
    TagDatabase tags;
    auto table = std::make_shared<clsTag>();
    table->LongName = "Table";
    table->Desc = "Arranges data in rows and columns.";
    tags.TagDefinitions.Add(table, "TABLE");
    return tags;
}

// Each item as key=caption|hotkey|disabled-flag, a separator as its key.
QStringList items(const clsMenus& menus, const QString& key) {
    QStringList out;
    const std::shared_ptr<clsMenu> menu = menus.Menu(key);
    // Items are numbered from 1, and a missing menu gives an empty list because the loop checks
    // the pointer first.
    for (int i = 1; menu && i <= menu->Count(); ++i) {
        const auto item = menu->Item(i);
        out << (item->isSeparator()
                    ? item->Key
                    : item->Key + "=" + item->Caption + "|" + item->Hotkey + (item->Enabled ? "" : "|off"));
    }
    return out;
}

QStringList keys(const clsMenus& menus, const QString& key) {
    QStringList out;
    const std::shared_ptr<clsMenu> menu = menus.Menu(key);
    for (int i = 1; menu && i <= menu->Count(); ++i)
        out << menu->Item(i)->Key;
    return out;
}

// A fixed moment and locale make every date and time caption fixed; the single-digit hour and the
// minutes and seconds with leading zeros show which formats pad.
const QDateTime kNoon(QDate(2026, 3, 5), QTime(9, 7, 4));
const QLocale kUs(QLocale::English, QLocale::UnitedStates);

// Only Save gets a hotkey; every other command gets an empty text, which items shows as nothing
// after the "|".
QString hotkeys(const QString& command) {
    return command == "Save" ? "Ctrl+S" : QString();
}

// Pairs Initialize with Terminate, so every test gets fresh menus that are torn down even when an
// assertion returns early.
struct Menus {
    Menus() { menus.Initialize(); }
    ~Menus() { menus.Terminate(); }
    clsMenus menus;
};

} // namespace

TEST(EditorStatusTexts, CoordsAndMessageTexts) {
    // The count in parentheses is left out when the third argument is 0.
    EXPECT_EQ(EditorContextMenus::CoordsText(3, 7, 0), "3, 7");
    EXPECT_EQ(EditorContextMenus::CoordsText(3, 7, 12), "3, 7 (12)");
    EXPECT_EQ(EditorContextMenus::CoordsText(12, 5, 30), "12, 5 (30)");

    const TagDatabase tags = tableTags();
    const QString table = " (Table) - Arranges data in rows and columns.";
    // Contexts 4, 8, 16 and 32 each give a fixed bracketed text whatever the tag (4 with TABLE
    // still says "(In Comment)"); context 0 looks the tag up, and an unknown or empty tag gives an
    // empty text.
    const struct {
        int context;
        QString tag;
        QString message;
    } cases[] = {
        {4, "TABLE", "(In Comment)"},
        {8, "", "(In Style Specification)"},
        {16, "", "(In Script Code Block)"},
        {32, "", "(In ASP Code Block)"},
        {0, "table", "table" + table},
        {0, "/TABLE", "/TABLE" + table},
        {0, "BLINKY", ""},
        {0, "/BLINKY", ""},
        {0, "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EditorContextMenus::SourceMessage(c.context, c.tag, &tags), c.message)
            << c.context << c.tag.toStdString();
    EXPECT_EQ(EditorContextMenus::DesignMessage("TABLE", &tags), "TABLE" + table);
    // Unlike SourceMessage, an unknown tag here gives its own name instead of an empty text.
    EXPECT_EQ(EditorContextMenus::DesignMessage("BLINKY", &tags), "BLINKY") << "a tag without definition";
    EXPECT_EQ(EditorContextMenus::DesignMessage("", &tags), "");
}

TEST(EditorContextMenus, SourceMenuListsCommandsSuggestionsAndDates) {
    Menus m;
    // The list holds empty entries and "hello", a case twin of "Hello"; only two suggestions
    // survive.
    EditorContextMenus::BuildSourceMenu(m.menus, hotkeys, QStringList{"Hello", "", "hello", "Hallo", ""},
                                        kNoon, kUs);
    EXPECT_EQ(keys(m.menus, ""),
              QStringList({"New", "Open", "Close", "Bar1", "Save", "Bar2", "Cut", "Copy", "Paste", "Delete",
                           "Bar3", "Select Current Tag", "Select Current Tag Block", "Select All", "Bar4",
                           "SS", "DT", "Bar5", "Refresh Syntax Highlighting"}));
    EXPECT_EQ(m.menus.Menu(QString())->Item("Save")->Hotkey, "Ctrl+S");
    // The SS and DT items carry their own key as Parentkey, the key their submenus are then looked
    // up under.
    EXPECT_EQ(m.menus.Menu(QString())->Item("SS")->Parentkey, "SS");
    EXPECT_EQ(m.menus.Menu(QString())->Item("DT")->Parentkey, "DT");
    // No empty item (it would delete the word), and one of two that differ in case only.
    EXPECT_EQ(items(m.menus, "SS"), QStringList({"SS:Hello=Hello|", "SS:Hallo=Hallo|"}));
    // Each date item's key is "DT:" followed by its caption; the separators Bar30 and Bar31 split
    // date with time, date only and time only.
    EXPECT_EQ(
        items(m.menus, "DT"),
        QStringList({"DT:3/5/26 at 9:07:04=3/5/26 at 9:07:04|",
                     "DT:Thursday, March 5, 2026 at 9:07:04=Thursday, March 5, 2026 at 9:07:04|",
                     "DT:03/05/2026 09:07:04=03/05/2026 09:07:04|", "Bar30", "DT:3/5/26=3/5/26|",
                     "DT:March 5, 2026=March 5, 2026|", "DT:Thursday, March 5, 2026=Thursday, March 5, 2026|",
                     "Bar31", "DT:9:07:04=9:07:04|"}));
}

TEST(EditorContextMenus, WithoutSuggestionsTheSpellingMenuHoldsADisabledNone) {
    // No list, an empty list and a list of empty texts all end in the same single disabled
    // "(None)" item.
    for (const std::optional<QStringList>& suggestions :
         {std::optional<QStringList>(), std::optional<QStringList>(QStringList()),
          std::optional<QStringList>(QStringList{"", ""})}) {
        Menus m;
        EditorContextMenus::BuildSourceMenu(m.menus, hotkeys, suggestions, kNoon, kUs);
        EXPECT_EQ(items(m.menus, "SS"), QStringList({"SS:(None)=(None)||off"}));
    }
}

TEST(EditorContextMenus, OnlyTenSuggestionsAreListed) {
    QStringList many;
    for (int i = 0; i < 12; ++i)
        many << QString("w%1").arg(i);
    Menus m;
    EditorContextMenus::BuildSourceMenu(m.menus, hotkeys, many, kNoon, kUs);
    // Twelve distinct suggestions are cut to ten items.
    EXPECT_EQ(m.menus.Menu("SS")->Count(), 10);
}

TEST(EditorContextMenus, DesignMenuDisablesOnStatusOneAndAddsTableItemsInsideATable) {
    QMap<int, int> status{{5049, 1}, {5035, 1}, {5033, 0}, {5021, 1}};
    // Commands missing from the map report status 3; status 1 disables an item, while 0 leaves it
    // enabled.
    auto statusOf = [&](int id) { return status.value(id, 3); };
    Menus outside;
    EditorContextMenus::BuildDesignMenu(outside.menus, hotkeys, statusOf, kNoon, kUs);
    EXPECT_EQ(keys(outside.menus, ""),
              QStringList({"New",        "Open", "Close",  "Bar1",        "Save",  "Bar2",   "Undo",
                           "Redo",       "Bar3", "Cut",    "Copy",        "Paste", "Delete", "Bar4",
                           "Select All", "Bar5", "Anchor", "Font Change", "Bar6",  "DT"}));
    const auto root = outside.menus.Menu(QString());
    EXPECT_FALSE(root->Item("Undo")->Enabled);
    EXPECT_FALSE(root->Item("Select All")->Enabled);
    EXPECT_TRUE(root->Item("Redo")->Enabled) << "status 0 (not supported) leaves the item enabled";
    EXPECT_EQ(root->Item("Font Change")->Caption, "&Font...");
    EXPECT_EQ(root->Item("Save")->Hotkey, "Ctrl+S");
    // The design menu's date submenu has the same nine entries as the source menu's: seven dates
    // and two separators.
    EXPECT_EQ(outside.menus.Menu("DT")->Count(), 9);

    // With 5021 no longer at 1 the table group appears, and 5007 at 1 leaves Delete Rows in it but
    // disabled.
    status[5021] = 3;
    status[5007] = 1;
    Menus inside;
    EditorContextMenus::BuildDesignMenu(inside.menus, hotkeys, statusOf, kNoon, kUs);
    // From place 18 on, Bar6 stays where it was, and the table items with their separators Bar7
    // and Bar8 come before DT.
    EXPECT_EQ(keys(inside.menus, "").mid(18), QStringList({"Bar6", "Insert Row", "Insert Column", "Bar7",
                                                           "Delete Rows", "Delete Columns", "Bar8", "DT"}));
    EXPECT_FALSE(inside.menus.Menu(QString())->Item("Delete Rows")->Enabled);
}
