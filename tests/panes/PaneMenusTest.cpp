// The context menus of the side pane's lists: keys, captions, hot-key texts,
// images and which items are enabled for a selection.
#include "panes/PaneMenus.h"

#include "core/clsMenus.h"

#include <gtest/gtest.h>

using panes::FileListMenu;
using panes::FileListSelection;
using panes::PaneMenuRow;

namespace {

const QString kWeb = "*.html;*.htm;*.asp;*.txt;";

// The keys of the enabled items, separators left out.
QStringList enabledKeys(const QList<PaneMenuRow>& rows) {
    // A separator row carries the caption "-" (row 4 below, key Bar1), so it is dropped whatever
    // its enabled flag.
    QStringList keys;
    for (const PaneMenuRow& row : rows)
        if (row.enabled && row.caption != "-")
            keys << row.key;
    return keys;
}

FileListSelection selectionOf(QStringList names, bool clipboard = false) {
    // Aggregate order: names, whether the clipboard holds files, the thumbnail viewer's hot-key
    // text (it reappears as row 10's hotkey), then the web patterns.
    return {std::move(names), clipboard, "Ctrl+T", kWeb};
}

} // namespace

TEST(PaneMenus, LocalFilesItemsFollowTheSelection) {
    const QStringList always = {"Thumbnail Viewer", "FilesRefresh"};
    const QStringList anyRow = {"FilesEdit",   "FilesCreateLink", "FilesCut",       "FilesCopy",
                                "FilesDelete", "FilesRename",     "FilesProperties"};
    // open expects FilesOpen and insert expects FilesInsert. For example, {a.zip, b.wav} is not a
    // web page, so there is no Open, but Insert, the any-row items and the always items are
    // enabled.
    const struct {
        QStringList names;
        bool clipboard;
        bool open;
        bool insert;
    } cases[] = {
        {{}, false, false, false},
        {{"logo.GIF"}, false, false, true},
        {{"page.HTM"}, false, true, true},
        {{"README"}, false, false, false},
        {{"old.ht"}, false, false, false},
        {{"a.zip", "b.wav"}, false, false, true},
        {{"a.jpg", "b.html", "c.zip"}, true, true, true},
        {{"shot.jpeg"}, true, false, true},
    };
    for (const auto& c : cases) {
        QStringList expected;
        if (c.open)
            expected << "FilesOpen";
        if (c.insert)
            expected << "FilesInsert";
        if (!c.names.isEmpty())
            expected << anyRow;
        if (c.clipboard)
            expected << "FilesPaste";
        expected << always;
        // View 2 is Local Files. Both lists are sorted because only the enabled set is checked
        // here; the order is checked in the next test.
        QStringList got = enabledKeys(FileListMenu(2, selectionOf(c.names, c.clipboard)));
        expected.sort();
        got.sort();
        EXPECT_EQ(got, expected) << c.names.join(",").toStdString();
    }
}

TEST(PaneMenus, EachViewHasItsOwnRowsInOrder) {
    // Joins one row as key|caption|hotkey|image, so an empty hotkey or image shows up as an empty
    // field between two bars.
    const auto row = [](const QList<PaneMenuRow>& rows, int i) {
        const PaneMenuRow& r = rows.at(i);
        return QStringList{r.key, r.caption, r.hotkey, r.image}.join("|");
    };
    const QList<PaneMenuRow> files = FileListMenu(2, selectionOf({"a.gif"}));
    ASSERT_EQ(files.size(), 16);
    EXPECT_EQ(row(files, 0), "FilesOpen|&Open in New Document||");
    EXPECT_EQ(row(files, 1), "FilesInsert|&Insert into Document||insertintodoc");
    EXPECT_EQ(row(files, 4), "Bar1|-||");
    EXPECT_EQ(row(files, 5), "FilesCut|Cu&t|Ctrl+X|cut");
    EXPECT_EQ(row(files, 7), "FilesPaste|&Paste|Ctrl+V|paste");
    EXPECT_EQ(row(files, 8), "FilesDelete|&Delete|Del|delete");
    EXPECT_EQ(row(files, 10), "Thumbnail Viewer|Thumbnail &Viewer|Ctrl+T|thumbnailviewer");
    EXPECT_EQ(row(files, 12), "FilesRefresh|Re&fresh|F5|");
    EXPECT_EQ(row(files, 15), "FilesProperties|Prop&erties||");

    // Projects with nothing selected: of its 14 rows, only open-all and refresh are enabled.
    const QList<PaneMenuRow> projects = FileListMenu(3, selectionOf({}));
    ASSERT_EQ(projects.size(), 14);
    EXPECT_EQ(row(projects, 6), "ProjectRemove|Remo&ve File from Project|Del|subtract");
    EXPECT_EQ(enabledKeys(projects), QStringList({"ProjectOpenAll", "ProjectRefresh"}));

    const QList<PaneMenuRow> snippets = FileListMenu(7, selectionOf({}));
    ASSERT_EQ(snippets.size(), 7);
    EXPECT_EQ(row(snippets, 3), "SnippetRemove|Re&move Code Snippet|Del|subtract");
    EXPECT_EQ(enabledKeys(snippets), QStringList({"SnippetAdd"}));
    // A selected snippet enables every item, while SnippetAdd is enabled either way.
    EXPECT_EQ(
        enabledKeys(FileListMenu(7, selectionOf({"x.tqs"}))),
        QStringList({"SnippetInsert", "SnippetAdd", "SnippetRemove", "SnippetRename", "SnippetProperties"}));

    // View 5 has no list menu at all.
    EXPECT_TRUE(FileListMenu(5, selectionOf({"a.html"})).isEmpty());
}

TEST(PaneMenus, TreeMenusAndTheModel) {
    // The flag enables the delete-folder item; the new-folder item is enabled either way.
    EXPECT_EQ(enabledKeys(panes::SnippetTreeMenu(false)), QStringList({"SnippetNewFolder"}));
    EXPECT_EQ(enabledKeys(panes::SnippetTreeMenu(true)),
              QStringList({"SnippetNewFolder", "SnippetDeleteFolder"}));
    EXPECT_TRUE(enabledKeys(panes::ScriptOutlineMenu(false)).isEmpty());

    clsMenus menus;
    menus.Initialize();
    // A leftover menu. After loading, Count is 1, so LoadMenuModel replaces what was there instead
    // of appending, and Menu(1) and Item(1) address the loaded entries.
    menus.Add("old");
    panes::LoadMenuModel(menus, panes::ScriptOutlineMenu(true));
    ASSERT_EQ(menus.Count(), 1);
    const auto item = menus.Menu(1)->Item(1);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Key, "Insert Script Outline Element");
    EXPECT_EQ(item->Caption, "&Insert Script Outline Element");
    EXPECT_EQ(item->Image, "insertintodoc");
    EXPECT_TRUE(item->Enabled);
    EXPECT_FALSE(item->Checkable);
}
