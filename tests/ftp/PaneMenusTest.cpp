/*
 * Tests the builders of the pane context menus. CleanMenuCaption turns a design string into a
 * command name. LocalFileMenu, LocalFolderMenu, RemoteFolderMenu and RemoteFileMenu each build an
 * ordered list of PaneMenuItem from a small state struct, and FillPopupModel copies such a list
 * into a clsMenus model. The helpers reduce a menu to its keys or to its disabled keys, so each
 * check compares a whole ordered list and catches a wrong enable state as well as a reordering.
 */
#include "Dev/TQFtp/PaneMenus.h"

#include "core/clsMenus.h"
#include "tests/core/QtPrinters.h"

#include <gtest/gtest.h>

using namespace ftp;

namespace {

// Keys are gathered in menu order, separators ("Bar1", "Bar2", ...) included, so comparing the
// lists also checks the order and the position of each separator.
QStringList keys(const QList<PaneMenuItem>& items) {
    QStringList out;
    for (const PaneMenuItem& item : items)
        out << item.key;
    return out;
}

// Returns the first item whose key matches. When no item matches, it records a non-fatal failure
// and still returns an item, so the caller's remaining checks run.
const PaneMenuItem& find(const QList<PaneMenuItem>& items, const char* key) {
    for (const PaneMenuItem& item : items)
        if (item.key == QLatin1String(key))
            return item;
    // The item is static so that the reference returned outlives the call; it is
    // default-constructed, so its flags are whatever PaneMenuItem defaults to.
    static const PaneMenuItem none;
    ADD_FAILURE() << "no item " << key;
    return none;
}

// Keys of the disabled items, in menu order; an empty result means every item is enabled.
QStringList disabled(const QList<PaneMenuItem>& items) {
    QStringList out;
    for (const PaneMenuItem& item : items)
        if (item.disabled)
            out << item.key;
    return out;
}

// This is passed as fileExtensions. The cases below show that .Jpeg and .gif files also open in
// the viewer although they are not listed, and that the check is case-insensitive.
const QString kExtensions = QStringLiteral("*.htm;*.html;*.txt;");

} // namespace

TEST(PaneMenus, MenuCaptionsAreCleanedIntoCommandNames) {
    // The parts of a design string are separated by '|'. The command name drops the '&'
    // accelerators, a trailing "...", leading blanks and everything from the first '|'. For
    // example "&Put File(s)...|Ctrl+P|upload" gives "Put File(s)", and an empty design gives an
    // empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"&Make Directory...||newfold", "Make Directory"},
        {"&View E&xternally", "View Externally"},
        {"Re&name...", "Rename"},
        {"E&xit", "Exit"},
        {"  &Help Topics |F1|help", "Help Topics"},
        {"&Put File(s)...|Ctrl+P|upload", "Put File(s)"},
        {"", ""},
    };
    for (const auto& [design, command] : cases)
        EXPECT_EQ(CleanMenuCaption(design), command) << design;
}

TEST(PaneMenus, LocalFileMenuOffersTheViewerForFilesItShows) {
    // Only the file's last extension decides. "page.htm.bak" ends in ".bak" and so is viewed
    // externally, while "index.HTML" goes to the viewer despite its upper case.
    const std::pair<const char*, const char*> cases[] = {
        {"/web/photo.Jpeg", "View in File Viewer"}, {"/web/index.HTML", "View in File Viewer"},
        {"/web/logo.gif", "View in File Viewer"},   {"/web/setup.exe", "View Externally"},
        {"/web/noextension", "View Externally"},    {"/web/page.htm.bak", "View Externally"},
    };
    for (const auto& [file, item] : cases) {
        LocalFileMenuState s;
        s.selectedFile = file;
        s.fileExtensions = kExtensions;
        const QList<PaneMenuItem> menu = LocalFileMenu(s);
        // This is a fatal assert because index 7 is read next. The menu keeps 16 items whichever
        // viewer item is chosen.
        ASSERT_EQ(menu.size(), 16);
        EXPECT_EQ(menu[7].key, item) << file;
        EXPECT_FALSE(menu[7].disabled) << file;
    }
}

TEST(PaneMenus, LocalFileMenuWithAndWithoutASelectedRow) {
    LocalFileMenuState s;
    s.selectedFile = "/web/a.txt";
    s.fileExtensions = kExtensions;
    s.clipboard = "2/web/b.txt";
    s.connected = true;
    s.fileAutoView = true;
    s.listView = true;
    QList<PaneMenuItem> menu = LocalFileMenu(s);
    EXPECT_EQ(keys(menu), QStringList({"Refresh", "Bar1", "Cut", "Copy", "Paste", "Delete", "Bar2",
                                       "View in File Viewer", "File AutoView", "Bar3", "Execute", "Rename",
                                       "Put File(s)", "Bar4", "List View", "Detail View"}));
    EXPECT_TRUE(disabled(menu).isEmpty()) << disabled(menu).join(',').toStdString();
    // Compares every field of the item, including the '&' caption, the shortcut and the image
    // name, and not only the key.
    EXPECT_EQ(find(menu, "Put File(s)"),
              (PaneMenuItem{"Put File(s)", "P&ut File(s)...", "Ctrl+P", "upload", false, false, false}));
    EXPECT_TRUE(find(menu, "File AutoView").checked);
    EXPECT_TRUE(find(menu, "List View").checked);
    EXPECT_FALSE(find(menu, "Detail View").checked);

    // Going offline disables only the upload; the other local file commands do not depend on the
    // connection.
    s.connected = false;
    EXPECT_EQ(disabled(LocalFileMenu(s)), QStringList({"Put File(s)"}));

    // Nothing selected: the file commands are off whatever the connection.
    s.selectedFile.clear();
    s.connected = true;
    s.clipboard = "2";
    s.listView = false;
    // With no file selected, index 7 becomes "View Externally" and is disabled with the other file
    // commands. Detail View is checked because listView is now false.
    menu = LocalFileMenu(s);
    EXPECT_EQ(disabled(menu), QStringList({"Cut", "Copy", "Paste", "Delete", "View Externally", "Execute",
                                           "Rename", "Put File(s)"}));
    EXPECT_TRUE(find(menu, "Detail View").checked);
    s.clipboard.clear();
    // An empty clipboard disables Paste even with the rest of the state unchanged.
    EXPECT_TRUE(find(LocalFileMenu(s), "Paste").disabled);
}

TEST(PaneMenus, FolderMenusAndTheRemoteFileMenu) {
    struct LocalCase {
        LocalFolderMenuState state;
        QStringList disabled;
    };
    // Move Up is disabled where the folder equals the last field, as in "/" on "/" and
    // "/media/usb/" on "/media/usb/". Remove Directory is disabled where the selected name is ".."
    // or empty.
    const LocalCase local[] = {
        {{true, "site", "/", "/"}, {"Move Up One Directory Level"}},
        {{true, "..", "/web/", "/"}, {"Remove Directory"}},
        {{false, "", "/web/", "/"}, {"Remove Directory"}},
        {{true, "site", "/media/usb/", "/media/usb/"}, {"Move Up One Directory Level"}},
        {{true, "site", "/media/usb/web/", "/media/usb/"}, {}},
    };
    for (const LocalCase& c : local) {
        const QList<PaneMenuItem> menu = LocalFolderMenu(c.state);
        EXPECT_EQ(keys(menu), QStringList({"Refresh", "Bar1", "Move Up One Directory Level", "Make Directory",
                                           "Remove Directory"}));
        EXPECT_EQ(disabled(menu), c.disabled) << c.state.localFolder.toStdString();
    }

    struct RemoteCase {
        RemoteFolderMenuState state;
        QStringList disabled;
    };
    // A path of "/" or "" disables Move Up, and a selection of ".." or none disables Remove
    // Directory. With the third field false, Refresh, Move Up, Change Directory and Make Directory
    // are disabled, while Remove Directory still follows the selection alone.
    const RemoteCase remote[] = {
        {{true, "docs", true, "/pub"}, {}},
        {{true, "docs", true, "/"}, {"Move Up One Directory Level"}},
        {{false, "", true, ""}, {"Move Up One Directory Level", "Remove Directory"}},
        {{true, "..", true, "/pub"}, {"Remove Directory"}},
        {{true, "docs", false, "/pub"},
         {"Refresh", "Move Up One Directory Level", "Change Directory", "Make Directory"}},
    };
    for (const RemoteCase& c : remote) {
        const QList<PaneMenuItem> menu = RemoteFolderMenu(c.state);
        EXPECT_EQ(keys(menu), QStringList({"Refresh", "Bar1", "Move Up One Directory Level",
                                           "Change Directory", "Make Directory", "Remove Directory"}));
        EXPECT_EQ(disabled(menu), c.disabled) << c.state.remotePath.toStdString();
    }

    // Flags (true, true, false) leave every item enabled with Detail View checked. Flags (false,
    // false, true) disable all the commands except the two view items, and check List View.
    QList<PaneMenuItem> files = RemoteFileMenu({true, true, false});
    EXPECT_EQ(keys(files),
              QStringList({"Refresh", "Bar1", "Delete", "Bar2", "View Externally", "Bar3", "Execute",
                           "Rename", "Get File(s)", "Bar4", "List View", "Detail View"}));
    EXPECT_TRUE(disabled(files).isEmpty());
    EXPECT_TRUE(find(files, "Detail View").checked);
    files = RemoteFileMenu({false, false, true});
    EXPECT_EQ(disabled(files),
              QStringList({"Refresh", "Delete", "View Externally", "Execute", "Rename", "Get File(s)"}));
    EXPECT_TRUE(find(files, "List View").checked);
}

TEST(PaneMenus, TheModelGetsOneMenuWithTheItemsInOrder) {
    clsMenus menus;
    menus.Initialize();
    // These menus are added first to show that the fill replaces the model's menus rather than
    // appending to them.
    menus.Add("old");
    menus.Add("older");
    FillPopupModel(menus, RemoteFolderMenu({true, "..", true, "/pub"}));
    ASSERT_EQ(menus.Count(), 1);
    const std::shared_ptr<clsMenu> menu = menus.Menu(1);
    EXPECT_EQ(menu->Key, "");
    // Items are numbered from 1. Item 2 is the separator Bar1, item 3 is Move Up, and item 6 is
    // Remove Directory, disabled because ".." is selected.
    ASSERT_EQ(menu->Count(), 6);
    EXPECT_EQ(menu->Item(3)->Caption, "Move &Up One Directory Level");
    EXPECT_EQ(menu->Item(3)->Image, "up1lvl");
    EXPECT_TRUE(menu->Item(2)->isSeparator());
    EXPECT_FALSE(menu->Item(6)->Enabled);
    EXPECT_EQ(menu->Item(6)->Parentkey, "");
}
