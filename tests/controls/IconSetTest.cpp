// Every icon and cursor that the programs ask for by name is in the shipped set, drawn 16 by 16.
#include "controls/IconResources.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <thread>

namespace {

// usedBy only labels failure messages. A name may be listed in several groups and is then loaded
// once for each.
struct NamedGroup {
    const char* usedBy;
    QStringList names;
};

// The names the windows, lists, menus and toolbars of the four programs and the plug-ins load.
const NamedGroup kIconGroups[] = {
    {"main toolbar",
     {"new",
      "open",
      "save",
      "saveall",
      "print",
      "cut",
      "copy",
      "paste",
      "find",
      "undo",
      "colortags",
      "spellcheck",
      "syntaxcheck",
      "palettedropdown",
      "thumbnailviewer",
      "tqftp",
      "tqmapper",
      "styleeditor",
      "splitwindow",
      "refreshinternal",
      "netscape"}},
    {"web toolbar",
     {"webrefresh", "webback", "webforward", "webstop", "resfull", "res640x480", "res800x600", "res1024x768",
      "hruler", "vruler"}},
    {"side-pane toolbars",
     {"insertintodoc", "createlink", "delete", "properties", "note", "clipboardcheck", "clipboard", "add",
      "subtract", "remoteserver"}},
    {"design toolbars",
     {"bold",          "italic",     "linebreak",   "indent",       "unindent",       "left",
      "center",        "right",      "absolutepos", "bringforward", "sendbackward",   "lock",
      "anchor",        "email",      "fonts",       "image",        "horizontalrule", "orderedlist",
      "unorderedlist", "quicktable", "insertrow",   "insertcolumn", "insertcell",     "deleterow",
      "deletecolumn",  "deletecell", "mergecells",  "splitcell",    "borders",        "details",
      "abortchanges"}},
    {"view switcher", {"document", "htmleditor", "web", "preview"}},
    {"selector drop-downs",
     {"openfromtheweb", "saveastemplate", "bringtofront", "bringabovetext", "sendtoback", "sendbelowtext"}},
    {"main window image list",
     {"bluebook", "collection", "document", "downarrow", "earth",   "exclamation", "folder",
      "image",    "link",       "method",   "modem",     "notes",   "nethood",     "object",
      "preview",  "preview2",   "preview3", "preview4",  "project", "property",    "shapes",
      "template", "web",        "web2",     "web3",      "web4",    "window"}},
    {"side-pane tabs", {"tag", "computer", "project", "properties", "clipboardcheck", "script", "pencil"}},
    {"editor pop-up lists", {"tag", "palette", "link", "text"}},
    {"icon menus", {"check", "checkpressed", "checkbg", "redo", "newfolder", "folderbrowse"}},
    {"context information",
     {"tag", "tamvexshadow", "asp", "stylesheet", "comment", "perlcomment", "w3c", "ie", "netscape",
      "tamvexhilite"}},
    {"results, new document and start page",
     {"webstop", "tagexclamation", "tagquestion", "blank", "template", "new", "wizard", "open", "web",
      "exclamation", "downarrow"}},
    {"small dialogs", {"question"}},
    {"plug-ins",
     {"clock", "combobox", "down", "folderbrowse", "image", "open", "palette", "remoteserver", "sbscroll",
      "textboxscroll", "up", "window", "wizard"}},
    {"form wizard control kinds",
     {"textbox", "passwordbox", "filebox", "textarea", "hiddenbox", "checkbox", "radiobutton", "combobox",
      "listbox", "submitbutton", "resetbutton", "image", "button"}},
    {"FTP client",
     {"ftp",      "up1lvl",   "folder", "linkfold", "file",     "connect", "disconnect", "upload",
      "download", "auto",     "ascii",  "binary",   "refresh",  "execute", "newfold",    "delfold",
      "vwlist",   "vwdetail", "exit",   "baddoc",   "verified", "help"}},
    {"image mapper",
     {"imagemap", "new", "open", "save", "properties", "resize", "copy", "paste", "document", "delete",
      "viewtext", "pointer", "rect", "circle", "poly", "exit"}},
    {"style editor",
     {"styleeditor", "stylesheet", "folder", "aquadiamond", "greendiamond", "reddiamond", "newaquadiamond",
      "newgreendiamond", "newreddiamond", "onelinestyle", "help"}},
};

// The splitter cursors are listed under both upper and lower case spellings, and all are looked up
// with LoadCursorResource.
const QStringList kCursors{"SplitterH", "SplitterV", "splitterh", "splitterv",
                           "splith",    "splitv",    "dragmove",  "hand"};

// A missing picture stops the test at once, naming its group; a wrong size is reported and the
// loop goes on.
TEST(IconSet, EveryNamedIconIsASixteenPixelPicture) {
    for (const NamedGroup& group : kIconGroups) {
        for (const QString& name : group.names) {
            const QPixmap picture = controls::LoadIconResource(name);
            ASSERT_FALSE(picture.isNull()) << group.usedBy << ": " << name.toStdString();
            EXPECT_EQ(picture.size(), QSize(16, 16)) << name.toStdString();
        }
    }
}

// Lookup trims spaces and ignores case; an unknown or empty name gives a null pixmap.
TEST(IconSet, NamesCompareWithoutRegardToCase) {
    EXPECT_FALSE(controls::LoadIconResource("WebStop").isNull());
    EXPECT_FALSE(controls::LoadIconResource(" OPEN ").isNull());
    EXPECT_TRUE(controls::LoadIconResource("no-such-icon").isNull());
    EXPECT_TRUE(controls::LoadIconResource("").isNull());
}

// Pictures read ahead on another thread are those their files hold, each handed out once; a name asked
// for before it is read ahead is read from its file as before.
TEST(IconSet, PicturesReadAheadAreThoseOfTheirFiles) {
    // The reference pictures are read directly from the files under the program's data folder.
    const QString program = QCoreApplication::applicationDirPath();
    // webstop is loaded before anything is read ahead, so the pictures it gives later can be
    // compared with this one.
    const QImage stop = controls::LoadIconResource("webstop").toImage();
    const QImage bold(program + QStringLiteral("/data/images/bold.png"));
    const QImage hand(program + QStringLiteral("/data/images/cursors/hand.png"));
    ASSERT_FALSE(bold.isNull());
    ASSERT_FALSE(hand.isNull());
    int read = 0;
    // The callback is called as reading goes on and stops it when it returns true; staying under
    // 1000 calls means the reader finished by itself.
    std::thread reader([&] { controls::ReadResourcesAhead(program, [&read] { return ++read > 1000; }); });
    reader.join();
    EXPECT_LT(read, 1000) << "every picture read";
    // The first round takes the pictures read ahead; since each is handed out once, the second
    // round reads from the files and must get the same pictures.
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        // The loaded picture is converted to the file image's format, so the comparison checks
        // pixels, not format.
        EXPECT_EQ(controls::LoadIconResource(" Bold ").toImage().convertToFormat(bold.format()), bold);
        EXPECT_EQ(controls::LoadIconResource("webstop").toImage(), stop);
        const std::optional<QCursor> cursor = controls::LoadCursorResource("hand");
        ASSERT_TRUE(cursor.has_value());
        EXPECT_EQ(cursor->pixmap().toImage().convertToFormat(hand.format()), hand);
        EXPECT_EQ(cursor->hotSpot(), QPoint(5, 0));
    }
    EXPECT_TRUE(controls::LoadIconResource("no-such-icon").isNull());
    EXPECT_FALSE(controls::LoadCursorResource("no-such-cursor").has_value());

    // Calls 1 to 3 return false and the fourth returns true, so the reader must stop with read at
    // exactly 4.
    read = 0;
    controls::ReadResourcesAhead(program, [&read] { return ++read > 3; });
    EXPECT_EQ(read, 4) << "stops when told";
}

// Each cursor is 16 by 16 with its hot spot inside the picture; hand's hot spot is fixed at (5,
// 0).
TEST(IconSet, EveryNamedCursorPointsInsideItsPicture) {
    for (const QString& name : kCursors) {
        const std::optional<QCursor> cursor = controls::LoadCursorResource(name);
        ASSERT_TRUE(cursor.has_value()) << name.toStdString();
        const QPixmap picture = cursor->pixmap();
        EXPECT_EQ(picture.size(), QSize(16, 16)) << name.toStdString();
        EXPECT_TRUE(picture.rect().contains(cursor->hotSpot())) << name.toStdString();
    }
    EXPECT_EQ(controls::LoadCursorResource("hand")->hotSpot(), QPoint(5, 0));
    EXPECT_FALSE(controls::LoadCursorResource("no-such-cursor").has_value());
    // Cursors and icons are kept apart: an icon name is no cursor.
    EXPECT_FALSE(controls::LoadCursorResource("open").has_value());
}

// The hot-key lists show the picture each shipped hot key names.
TEST(IconSet, EveryPictureTheShippedHotKeysNameIsAnIcon) {
    // The expression captures each IMAGE="..." value; empty values are skipped, and each file must
    // name at least one picture so an empty file fails.
    const QRegularExpression image(QStringLiteral("IMAGE=\"([^\"]*)\""));
    for (const char* file : {"config/Hotkeys.dat", "data/Hotkeys.def"}) {
        QFile data(testenv::shippedDataDir() + "/" + file);
        ASSERT_TRUE(data.open(QIODevice::ReadOnly)) << file;
        const QString text = QString::fromLatin1(data.readAll());
        int named = 0;
        for (const QRegularExpressionMatch& m : image.globalMatch(text)) {
            if (m.captured(1).isEmpty())
                continue;
            ++named;
            EXPECT_FALSE(controls::LoadIconResource(m.captured(1)).isNull())
                << file << ": " << m.captured(1).toStdString();
        }
        EXPECT_GT(named, 0) << file;
    }
}

} // namespace
