// The built-in toolbar definitions load to exactly these buttons.
#include "controls/Coolbar.h"
#include "controls/IconResources.h"
#include "controls/ToolbarDefinition.h"

#include <gtest/gtest.h>

namespace {

// One row of what the loader must produce for a single button. Each field is compared with the
// clsCoolbarItem field of the same meaning. The strings are UTF-8 and go through QString::fromUtf8
// first, so a "" here must match an empty QString on the item.
struct ExpectedButton {
    // Selects the rows for one run. Rows are filtered by this value, so among the rows of one
    // resource the table order is the expected button order.
    int resource;
    // Compared as a plain int with ButtonType; the test gives the values no meaning beyond
    // equality.
    int type;
    const char* key;
    const char* caption;
    const char* image;
    const char* toolTip;
    bool toggleable;
    bool toggled;
    // Compared as one whole comma-separated string with ToggleGroup. Every member of a group
    // therefore repeats the identical list, as the four resolution buttons of resource 2 do.
    const char* group;
    // Compared exactly with the item's lParam; it is 0 except on the space rows.
    int lParam;
};

// Rows in load order, grouped by resource. No row carries resource 7, matching its absence from
// the parameter list below. Keys such as "bar1" repeat across resources, which is harmless because
// each run loads into a fresh Coolbar. Within one resource, keys must still differ regardless of
// case: the layout test shows a Coolbar keeps only the first of two keys that differ only in case,
// so a clash would shorten Count and fail this test.
const ExpectedButton kExpected[] = {
    // 1
    {1, 0, "New", "", "new", "New Document", false, false, "", 0},
    {1, 3, "Open", "", "open", "Open Document", false, false, "", 0},
    {1, 3, "Save", "", "save", "Save Document", false, false, "", 0},
    {1, 0, "Save All", "", "saveall", "Save All Documents", false, false, "", 0},
    {1, 6, "bar1", "", "", "", false, false, "", 0},
    {1, 0, "Print", "", "print", "Print", false, false, "", 0},
    {1, 6, "bar2", "", "", "", false, false, "", 0},
    {1, 0, "Cut", "", "cut", "Cut", false, false, "", 0},
    {1, 0, "Copy", "", "copy", "Copy", false, false, "", 0},
    {1, 0, "Paste", "", "paste", "Paste", false, false, "", 0},
    {1, 0, "Find", "", "find", "Find", false, false, "", 0},
    {1, 6, "bar3", "", "", "", false, false, "", 0},
    {1, 0, "Undo", "", "undo", "Undo", false, false, "", 0},
    {1, 6, "bar4", "", "", "", false, false, "", 0},
    {1, 0, "Refresh Syntax Highlighting", "", "colortags", "Refresh Syntax Highlighting", false, false, "",
     0},
    {1, 0, "Spell Check", "", "spellcheck", "Spell Check", false, false, "", 0},
    {1, 0, "Syntax Checker", "", "syntaxcheck", "Syntax Checker", false, false, "", 0},
    {1, 0, "Color Picker", "", "palettedropdown", "Color Picker", false, false, "", 0},
    {1, 0, "Thumbnail Viewer", "", "thumbnailviewer", "Thumbnail Viewer", false, false, "", 0},
    {1, 6, "bar5", "", "", "", false, false, "", 0},
    {1, 0, "FTP Client", "", "tqftp", "Tamvex FTP Client", false, false, "", 0},
    {1, 0, "Image Mapper", "", "tqmapper", "Tamvex Image Mapper", false, false, "", 0},
    {1, 0, "Style Editor", "", "styleeditor", "Tamvex Style Editor", false, false, "", 0},
    {1, 6, "bar6", "", "", "", false, false, "", 0},
    {1, 0, "Split-Screen Browser", "", "splitwindow", "Toggle Split-Screen Browser in Document Source View",
     true, false, "", 0},
    {1, 0, "Refresh Split-Screen Browser", "", "refreshinternal",
     "Refresh Split-Screen Browser in Document Source View", false, false, "", 0},
    {1, 0, "View in Netscape", "", "netscape", "View in Netscape", false, false, "", 0},
    // 2
    {2, 10, "Space", "", "", "", false, false, "", 5},
    {2, 0, "WebRefresh", "", "webrefresh", "Refresh", false, false, "", 0},
    {2, 0, "WebBack", "", "webback", "Back", false, false, "", 0},
    {2, 0, "WebForward", "", "webforward", "Forward", false, false, "", 0},
    {2, 0, "WebStop", "", "webstop", "Stop", false, false, "", 0},
    {2, 6, "bar1", "", "", "", false, false, "", 0},
    {2, 0, "WebResFull", "", "resfull", "View as Full Screen Browser", true, true,
     "WebResFull,WebRes640x480,WebRes800x600,WebRes1024x768", 0},
    {2, 0, "WebRes640x480", "", "res640x480", "View as 640x480 Browser", true, false,
     "WebResFull,WebRes640x480,WebRes800x600,WebRes1024x768", 0},
    {2, 0, "WebRes800x600", "", "res800x600", "View as 800x600 Browser", true, false,
     "WebResFull,WebRes640x480,WebRes800x600,WebRes1024x768", 0},
    {2, 0, "WebRes1024x768", "", "res1024x768", "View as 1024x768 Browser", true, false,
     "WebResFull,WebRes640x480,WebRes800x600,WebRes1024x768", 0},
    {2, 6, "bar2", "", "", "", false, false, "", 0},
    {2, 0, "WebHorizontalRuler", "", "hruler", "Toggle Horizontal Ruler", true, false, "", 0},
    {2, 0, "WebVerticalRuler", "", "vruler", "Toggle Vertical Ruler", true, false, "", 0},
    // 3
    {3, 0, "FilesInsert", "", "insertintodoc", "Insert into Document", false, false, "", 0},
    {3, 0, "FilesCreateLink", "", "createlink", "Create Hyperlink To", false, false, "", 0},
    {3, 6, "bar1", "", "", "", false, false, "", 0},
    {3, 0, "FilesCut", "", "cut", "Cut", false, false, "", 0},
    {3, 0, "FilesCopy", "", "copy", "Copy", false, false, "", 0},
    {3, 0, "FilesPaste", "", "paste", "Paste", false, false, "", 0},
    {3, 0, "FilesDelete", "", "delete", "Delete", false, false, "", 0},
    {3, 6, "bar2", "", "", "", false, false, "", 0},
    {3, 0, "FilesProperties", "", "properties", "Properties", false, false, "", 0},
    // 4
    {4, 0, "TasksAdd", "", "note", "Add Task", false, false, "", 0},
    {4, 0, "TasksDelete", "", "delete", "Delete Task", false, false, "", 0},
    {4, 6, "bar1", "", "", "", false, false, "", 0},
    {4, 0, "TasksProperties", "", "properties", "Task Properties", false, false, "", 0},
    {4, 6, "bar2", "", "", "", false, false, "", 0},
    {4, 0, "TasksMarkComplete", "", "clipboardcheck", "Mark Task as Complete", false, false, "", 0},
    {4, 0, "TasksMarkIncomplete", "", "clipboard", "Mark Task as Incomplete", false, false, "", 0},
    // 5
    {5, 0, "ProjectOpenAll", "", "open", "Open All Documents", false, false, "", 0},
    {5, 0, "ProjectInsert", "", "insertintodoc", "Insert into Document", false, false, "", 0},
    {5, 0, "ProjectCreateLink", "", "createlink", "Create Hyperlink To", false, false, "", 0},
    {5, 6, "bar1", "", "", "", false, false, "", 0},
    {5, 0, "ProjectAdd", "", "add", "Add File", false, false, "", 0},
    {5, 0, "ProjectRemove", "", "subtract", "Remove File", false, false, "", 0},
    {5, 6, "bar2", "", "", "", false, false, "", 0},
    {5, 0, "Publish Project", "", "remoteserver", "Publish Project", false, false, "", 0},
    // 6
    {6, 0, "SnippetInsert", "", "insertintodoc", "Insert into Document", false, false, "", 0},
    {6, 6, "bar1", "", "", "", false, false, "", 0},
    {6, 0, "SnippetAdd", "", "add", "Add Code Snippet", false, false, "", 0},
    {6, 0, "SnippetRemove", "", "subtract", "Remove Code Snippet", false, false, "", 0},
    {6, 6, "bar2", "", "", "", false, false, "", 0},
    {6, 0, "SnippetProperties", "", "properties", "Edit Code Snippet", false, false, "", 0},
    // 8
    {8, 6, "bar0", "", "", "", false, false, "", 0},
    {8, 0, "Bold Text", "", "bold", "Bold Text", true, false, "", 0},
    {8, 0, "Italic Text", "", "italic", "Italic Text", true, false, "", 0},
    {8, 0, "Line Break", "", "linebreak", "Line Break", false, false, "", 0},
    {8, 6, "bar1", "", "", "", false, false, "", 0},
    {8, 0, "Indent", "", "indent", "Indent", false, false, "", 0},
    {8, 0, "Unindent", "", "unindent", "Unindent", false, false, "", 0},
    {8, 6, "bar2", "", "", "", false, false, "", 0},
    {8, 0, "Align Left", "", "left", "Align Left", true, false, "", 0},
    {8, 0, "Center", "", "center", "Center", true, false, "", 0},
    {8, 0, "Align Right", "", "right", "Align Right", true, false, "", 0},
    {8, 6, "bar3", "", "", "", false, false, "", 0},
    {8, 0, "Position Absolutely", "", "absolutepos", "Position Absolutely", true, false, "", 0},
    {8, 3, "Bring Forward", "", "bringforward", "Bring Forward", false, false, "", 0},
    {8, 3, "Send Backward", "", "sendbackward", "Send Backward", false, false, "", 0},
    {8, 0, "Lock", "", "lock", "Lock Element into Place", true, false, "", 0},
    // 9
    {9, 0, "Anchor", "", "anchor", "Anchor", false, false, "", 0},
    {9, 0, "E-mail Anchor", "", "email", "E-mail Anchor", false, false, "", 0},
    {9, 6, "bar2", "", "", "", false, false, "", 0},
    {9, 0, "Font Change", "", "fonts", "Font Change", false, false, "", 0},
    {9, 0, "Image", "", "image", "Image", false, false, "", 0},
    {9, 0, "Horizontal Rule", "", "horizontalrule", "Horizontal Rule", false, false, "", 0},
    {9, 6, "bar3", "", "", "", false, false, "", 0},
    {9, 0, "Ordered List", "", "orderedlist", "Ordered List", true, false, "", 0},
    {9, 0, "Unordered List", "", "unorderedlist", "Unordered List", true, false, "", 0},
    {9, 6, "bar4", "", "", "", false, false, "", 0},
    {9, 0, "Quick Table", "", "quicktable", "Quick Table", false, false, "", 0},
    {9, 6, "bar7", "", "", "", false, false, "", 0},
    {9, 0, "Insert Row", "", "insertrow", "Insert Row", false, false, "", 0},
    {9, 0, "Insert Column", "", "insertcolumn", "Insert Column", false, false, "", 0},
    {9, 0, "Insert Cell", "", "insertcell", "Insert Cell", false, false, "", 0},
    {9, 6, "bar8", "", "", "", false, false, "", 0},
    {9, 0, "Delete Rows", "", "deleterow", "Delete Rows", false, false, "", 0},
    {9, 0, "Delete Columns", "", "deletecolumn", "Delete Columns", false, false, "", 0},
    {9, 0, "Delete Cells", "", "deletecell", "Delete Cells", false, false, "", 0},
    {9, 6, "bar9", "", "", "", false, false, "", 0},
    {9, 0, "Merge Cells", "", "mergecells", "Merge Cells", false, false, "", 0},
    {9, 0, "Split Cell", "", "splitcell", "Split Cell", false, false, "", 0},
    {9, 6, "bar10", "", "", "", false, false, "", 0},
    {9, 0, "Show Borders", "", "borders", "Show Borders", true, false, "", 0},
    {9, 0, "Show Details", "", "details", "Show Details", true, false, "", 0},
    {9, 6, "bar11", "", "", "", false, false, "", 0},
    {9, 0, "Abort Design Changes", "", "abortchanges", "Abort Design Changes", false, false, "", 0},
    // 10
    {10, 1, "Document Source", "Document Source", "document", "", true, false,
     "Document Source,Design,Web View,Document Summary", 0},
    {10, 10, "space1", "", "", "", false, false, "", 2},
    {10, 1, "Design", "Design", "htmleditor", "", true, false,
     "Document Source,Design,Web View,Document Summary", 0},
    {10, 10, "space2", "", "", "", false, false, "", 2},
    {10, 1, "Web View", "Web View", "web", "", true, false,
     "Document Source,Design,Web View,Document Summary", 0},
    {10, 10, "space3", "", "", "", false, false, "", 2},
    {10, 1, "Document Summary", "Document Summary", "preview", "", true, false,
     "Document Source,Design,Web View,Document Summary", 0},
};

// No SetUp is needed: each test builds its own Coolbar and gets the resource number from GetParam.
class BuiltInToolbar : public ::testing::TestWithParam<int> {};

// Loads one resource, then walks the whole table. It checks the rows of that resource, in order,
// against items 1, 2, 3 and so on.
TEST_P(BuiltInToolbar, LoadsExactlyItsButtons) {
    const int resource = GetParam();
    // A fresh toolbar, so no buttons from another resource can be counted here.
    Coolbar bar;
    modMain::LoadToolbarResource(bar, resource, false);
    // Counts matching rows and is also the 1-based item position. It is incremented before the
    // lookup because Item(0) returns null. Example: for resource 2, the "Space" row is checked
    // against Item(1) and "WebRefresh" against Item(2).
    int index = 0;
    for (const ExpectedButton& want : kExpected) {
        if (want.resource != resource)
            continue;
        ++index;
        const clsCoolbarItem* item = bar.Item(index);
        // The ASSERT ends this run on a missing item, so the dereferences below never touch null.
        // The message names the position and key itself because the trace is not set up yet.
        ASSERT_NE(item, nullptr) << "button " << index << " " << want.key;
        // Tags every failure below with the row's key until the end of this loop iteration.
        SCOPED_TRACE(want.key);
        // The item's own Index must equal its position, so items are numbered in the order they
        // were added.
        EXPECT_EQ(item->Index, index);
        EXPECT_EQ(item->ButtonType, want.type);
        EXPECT_EQ(item->Key, QString::fromUtf8(want.key));
        EXPECT_EQ(item->Caption, QString::fromUtf8(want.caption));
        EXPECT_EQ(item->Image, QString::fromUtf8(want.image));
        EXPECT_EQ(item->ToolTip, QString::fromUtf8(want.toolTip));
        EXPECT_EQ(item->Toggleable, want.toggleable);
        EXPECT_EQ(item->IsToggled, want.toggled);
        EXPECT_EQ(item->ToggleGroup, QString::fromUtf8(want.group));
        // The table has no column for this, so every built-in button is required to load enabled.
        EXPECT_TRUE(item->Enabled);
        EXPECT_EQ(item->lParam, want.lParam);
    }
    // Guards the parameter list: without it, a listed resource with no rows would pass as long as
    // the loader also added nothing.
    EXPECT_GT(index, 0);
    // The loop only looks at positions 1 to index. This count check catches extra buttons past the
    // last expected row.
    EXPECT_EQ(bar.Count(), index);
}

// The same resource numbers appear again in the picture test below, so the two lists have to
// change together.
INSTANTIATE_TEST_SUITE_P(Resources, BuiltInToolbar, ::testing::Values(1, 2, 3, 4, 5, 6, 8, 9, 10));

// For every button of every built-in toolbar, a non-empty Image must load through LoadIconResource
// to a non-null pixmap.
TEST(BuiltInToolbar, EveryPictureItNamesIsAnIconResource) {
    for (int resource : {1, 2, 3, 4, 5, 6, 8, 9, 10}) {
        Coolbar bar;
        modMain::LoadToolbarResource(bar, resource, false);
        // Items are 1-based, so the loop runs from 1 through Count() inclusive.
        for (int i = 1; i <= bar.Count(); ++i) {
            const clsCoolbarItem* item = bar.Item(i);
            // Rows such as the "bar" and space entries have an empty Image and name no picture to
            // check.
            if (item->Image.isEmpty())
                continue;
            // The image name goes into the message because nothing else in this loop identifies
            // the failing button.
            EXPECT_FALSE(controls::LoadIconResource(item->Image).isNull()) << item->Image.toStdString();
        }
    }
}

} // namespace
