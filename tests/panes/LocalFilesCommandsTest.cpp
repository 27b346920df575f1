// The Local Files commands on a generated folder: markup with sizes and
// relative paths, open, edit, the file clipboard, delete and rename.
#include "panes/LocalFilesCommands.h"

#include "../support/FileSystemFixtures.h"
#include "../support/TestEnvironment.h"
#include "PaneFixtures.h"
#include "controls/FileAddressNote.h"
#include "core/ListViewHelpers.h"
#include "mainwindow/MainWindowState.h"
#include "panes/FileKinds.h"
#include "platform/UiSeam.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using namespace panetest;

namespace {

// One insertText call: the text put before the caret or selection, the text put after it, and
// whether the selection is overwritten rather than wrapped.
struct Inserted {
    QString start;
    QString end;
    bool overwrite;
};

// Builds a temporary site with two pages, a zip, pictures, a sound and a picture in a sub-folder,
// and a command object whose callbacks record every effect into the lists below.
class LocalFilesTest : public ::testing::Test {
protected:
    LocalFilesTest() {
        site = testenv::makeTempDir("site");
        writeFile(site + "/index.html", "<P>home</P>\n");
        writeFile(site + "/page.htm", "<P>page</P>");
        writeFile(site + "/archive.zip", "PK");
        // The GIF and JPEG dimensions written here are the WIDTH and HEIGHT the markup tests
        // expect.
        writeGif(site + "/logo.gif", 30, 20);
        writeJpeg(site + "/photo.jpg", 40, 25);
        writeWav(site + "/chime.wav");
        writeGif(site + "/img/icon.gif", 16, 12);
        // The folder listed is kept apart from site, so tests can list another folder while the
        // document stays in site.
        folder = site;
        documentFile = site + "/index.html";

        LocalFilesContext c;
        c.list = &list;
        c.state = &state;
        c.folderPath = [this] { return folder + "/"; };
        // release starts at (-1, -1), off any row, until a test sets it.
        c.lastRelease = [this] { return release; };
        // Setting documents to zero makes Insert and Create Link refuse.
        c.documentCount = [this] { return documents; };
        c.currentDocumentFile = [this] { return documentFile; };
        c.openDocument = [this](const QString& f) { opened << f; };
        c.insertText = [this](const QString& s, const QString& e, bool o) { inserted.push_back({s, e, o}); };
        // Shell-opening succeeds only for .htm files. For any other file FilesEdit falls back to
        // textEditor, as the edit test shows.
        c.shellOpen = [this](const QString& f) {
            shellOpened << f;
            return f.endsWith(".htm");
        };
        c.textEditor = [this](const QString& f) { textEdited << f; };
        c.showProperties = [this](const QString& f) { properties << f; };
        c.runPlugin = [this](const QString& name) { plugins << name; };
        // Commands that change files refill the list through this callback, so rows follow the
        // folder currently listed.
        c.fillList = [this] { fill(); };
        c.fileMoved = [this](const QString& from, const QString& to) { moved << from + " > " + to; };
        // The error number is kept for assertions, and every error yields 5.
        c.report = [this](const platform::VbError& e) {
            errors << e.number();
            return 5;
        };
        commands = std::make_unique<LocalFilesCommands>(std::move(c));
        list.setColumnCount(4);
        list.resize(400, 300);
        fill();
    }
    void fill() { modMain::FillFileList(&list, images, folder + "/", "*.*;"); }
    QString run(const QString& command, bool textOnly = false) {
        return commands->FilesCommand(command, textOnly);
    }
    // Gives the centre of the named row, or a null QPoint when no row has that name.
    QPoint rowPoint(const QString& name) {
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            if (list.topLevelItem(i)->text(0) == name)
                return list.visualItemRect(list.topLevelItem(i)).center();
        return {};
    }

    platform::ScriptedUi ui;
    QTreeWidget list;
    modMain::ImageList images;
    MainWindowState state;
    QString site, folder, documentFile;
    QPoint release{-1, -1};
    int documents = 1;
    QStringList opened, shellOpened, textEdited, properties, plugins, moved;
    QList<int> errors;
    std::vector<Inserted> inserted;
    std::unique_ptr<LocalFilesCommands> commands;
};

} // namespace

TEST_F(LocalFilesTest, InsertAndDragGiveExactMarkupWithSizesAndRelativePaths) {
    const struct {
        QString file;
        bool textOnly;
        QString markup;
    } cases[] = {
        {"logo.gif", false, "<IMG SRC=\"logo.gif\" ALT=\"\" WIDTH=30 HEIGHT=20>"},
        {"photo.jpg", true, "<IMG SRC=\"photo.jpg\" ALT=\"\" WIDTH=40 HEIGHT=25>"},
        {"chime.wav", false, "<BGSOUND SRC=\"chime.wav\">"},
    };
    for (const auto& c : cases) {
        inserted.clear();
        selectRows(list, {c.file});
        // FilesDragDrop with textOnly only returns the markup. FilesInsert returns the same markup
        // and also inserts it once, overwriting.
        EXPECT_EQ(run(c.textOnly ? "FilesDragDrop" : "FilesInsert", c.textOnly), c.markup)
            << c.file.toStdString();
        if (c.textOnly) {
            EXPECT_TRUE(inserted.empty());
        } else {
            ASSERT_EQ(inserted.size(), 1u);
            EXPECT_EQ(inserted[0].start, c.markup);
            EXPECT_TRUE(inserted[0].overwrite);
        }
    }
    // A picture in a sub-folder of the document's folder, seen from that sub-folder's list.
    folder = site + "/img";
    fill();
    selectRows(list, {"icon.gif"});
    // The path is relative to the document, site/index.html, so the sub-folder appears as "img/".
    EXPECT_EQ(run("FilesDragDrop", true), "<IMG SRC=\"img/icon.gif\" ALT=\"\" WIDTH=16 HEIGHT=12>");
    // A document in a sibling folder, and one never saved.
    documentFile = testenv::makeTempDir("other") + "/page.html";
    // With the document in another temporary folder, the path climbs out with "../" and back in
    // through the site folder's name. The expected string assumes both temporary folders share a
    // parent.
    EXPECT_EQ(run("FilesDragDrop", true),
              "<IMG SRC=\"../" + QFileInfo(site).fileName() + "/img/icon.gif\" ALT=\"\" WIDTH=16 HEIGHT=12>");
    EXPECT_TRUE(ui.messages().empty()) << "addresses the page reaches need no word";
    documentFile = "document1.html";
    EXPECT_EQ(run("FilesDragDrop", true),
              "<IMG SRC=\"file://" + site + "/img/icon.gif\" ALT=\"\" WIDTH=16 HEIGHT=12>");
    // Written into the page, such an address shows nowhere in the program:
    // the user hears so.
    EXPECT_TRUE(ui.messages().empty());
    run("FilesInsert");
    ASSERT_EQ(ui.messages().size(), 1u);
    // The note given is FileAddressNote::Text(false), shown once and only on insertion.
    EXPECT_EQ(ui.messages()[0].prompt, FileAddressNote::Text(false));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(LocalFilesTest, EveryPictureFormatTheReaderKnowsIsInsertedAsAPicture) {
    writePicture(site + "/shot.png", 33, 21, "PNG");
    // An upper-case extension is recognised as a picture too.
    writePicture(site + "/SHOT2.PNG", 8, 9, "PNG");
    writePicture(site + "/photo.webp", 50, 10, "WEBP");
    writePicture(site + "/plain.bmp", 7, 5, "BMP");
    writePicture(site + "/favicon.ico", 16, 16, "ICO");
    writeSvg(site + "/drawing.svg", 120, 80);
    writeFile(site + "/broken.png", "not a picture");
    fill();
    const std::pair<const char*, const char*> cases[] = {
        {"shot.png", "<IMG SRC=\"shot.png\" ALT=\"\" WIDTH=33 HEIGHT=21>"},
        {"SHOT2.PNG", "<IMG SRC=\"SHOT2.PNG\" ALT=\"\" WIDTH=8 HEIGHT=9>"},
        {"photo.webp", "<IMG SRC=\"photo.webp\" ALT=\"\" WIDTH=50 HEIGHT=10>"},
        {"plain.bmp", "<IMG SRC=\"plain.bmp\" ALT=\"\" WIDTH=7 HEIGHT=5>"},
        {"favicon.ico", "<IMG SRC=\"favicon.ico\" ALT=\"\" WIDTH=16 HEIGHT=16>"},
        {"drawing.svg", "<IMG SRC=\"drawing.svg\" ALT=\"\" WIDTH=120 HEIGHT=80>"},
    };
    for (const auto& [file, markup] : cases) {
        selectRows(list, {file});
        EXPECT_EQ(run("FilesDragDrop", true), markup) << file;
        // The context menu and the double click take it for a picture as well.
        EXPECT_TRUE(panes::IsMediaFile(file)) << file;
        EXPECT_FALSE(panes::IsWebDocument(file, panes::WebDocumentExtensions())) << file;
    }
    // A file named as a picture that is none fails its step, as an unreadable GIF does.
    selectRows(list, {"broken.png"});
    // The unreadable file gives empty markup and reports a single error, number 481, through
    // report.
    EXPECT_EQ(run("FilesDragDrop", true), "");
    EXPECT_EQ(errors, QList<int>({481}));
}

TEST_F(LocalFilesTest, LinksWrapTheSelectionOrComeEmptyInADrag) {
    selectRows(list, {"page.htm", "logo.gif"});
    // The link goes in as an opening tag before the selection and "</A>" after it, without
    // overwriting, so the selection is wrapped. Here it names logo.gif.
    EXPECT_EQ(run("FilesCreateLink"), "<A HREF=\"logo.gif\">");
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(inserted[0].end, "</A>");
    EXPECT_FALSE(inserted[0].overwrite);
    selectRows(list, {"page.htm"});
    // A drag of a web page or of any other file gives an empty link pair. A drag with nothing
    // selected gives nothing.
    EXPECT_EQ(run("FilesDragDrop", true), "<A HREF=\"page.htm\"></A>");
    selectRows(list, {"archive.zip"});
    EXPECT_EQ(run("FilesDragDrop", true), "<A HREF=\"archive.zip\"></A>");
    selectRows(list, {});
    EXPECT_EQ(run("FilesDragDrop", true), "");
}

TEST_F(LocalFilesTest, WithoutADocumentNothingGoesInAndInsertAndLinkSaySo) {
    documents = 0;
    selectRows(list, {"logo.gif"});
    EXPECT_EQ(run("FilesInsert"), "");
    selectRows(list, {"page.htm"});
    EXPECT_EQ(run("FilesCreateLink"), "");
    EXPECT_EQ(run("FilesDragDrop", true), "");
    EXPECT_TRUE(inserted.empty());
    // Only Insert and Create Link speak. The drag stays silent, so there are two messages in all.
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].prompt, "Please open a document first.");
    EXPECT_EQ(ui.messages()[1].prompt, "Please open a document first.");
    EXPECT_EQ(ui.messages()[1].style, platform::vbExclamation);
}

TEST_F(LocalFilesTest, InsertOfAWebDocumentPutsItsTextInAndOtherFilesNothing) {
    selectRows(list, {"page.htm"});
    // Inserting a web page returns no markup and inserts the page's text. The zip that follows
    // inserts nothing.
    EXPECT_EQ(run("FilesInsert"), "");
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(inserted[0].start, "<P>page</P>");
    selectRows(list, {"archive.zip"});
    run("FilesInsert");
    EXPECT_EQ(inserted.size(), 1u);
    // A page goes in as its text, read in the charset it declares.
    writeFile(site + "/jp.html", "<meta charset=\"shift_jis\"><P>\x93\xFA\x87\x90</P>");
    fill();
    selectRows(list, {"jp.html"});
    run("FilesInsert");
    ASSERT_EQ(inserted.size(), 2u);
    // The expected text is the same bytes read as Shift_JIS rather than as UTF-8, following the
    // page's meta charset.
    EXPECT_EQ(inserted[1].start, QString::fromUtf8("<meta charset=\"shift_jis\"><P>日≒</P>"));
}

TEST_F(LocalFilesTest, TheDefaultCommandActsOnTheRowUnderTheLastRelease) {
    // The default command acts on the row under release: the picture is inserted and the page is
    // opened.
    release = rowPoint("logo.gif");
    run("FilesDefaultCommand");
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(inserted[0].start, "<IMG SRC=\"logo.gif\" ALT=\"\" WIDTH=30 HEIGHT=20>");
    release = rowPoint("index.html");
    run("FilesDefaultCommand");
    EXPECT_EQ(opened, QStringList({site + "/index.html"}));
    release = rowPoint("archive.zip");
    run("FilesDefaultCommand");
    release = QPoint(5, 290); // below the rows
    run("FilesDefaultCommand");
    // Neither the zip nor the point below the rows added an insertion or an opening.
    EXPECT_EQ(inserted.size(), 1u);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(LocalFilesTest, OpenTakesWebDocumentsAndEditFallsBackToATextEditor) {
    selectRows(list, {"index.html", "page.htm", "logo.gif"});
    run("FilesOpen");
    opened.sort();
    // Open takes only the two web pages and skips the picture. The order is sorted because the
    // order they open in is not checked.
    EXPECT_EQ(opened, QStringList({site + "/index.html", site + "/page.htm"}));
    selectRows(list, {"page.htm", "archive.zip"});
    run("FilesEdit");
    EXPECT_EQ(shellOpened.size(), 2);
    // Edit shell-opens both rows. Only archive.zip, whose shell open fails, goes on to the text
    // editor.
    EXPECT_EQ(textEdited, QStringList({site + "/archive.zip"}));
    run("FilesProperties");
    // Properties is called once, although two rows are selected.
    EXPECT_EQ(properties.size(), 1);
    // A name that is no Files command goes to runPlugin unchanged.
    run("My Plug-in");
    EXPECT_EQ(plugins, QStringList({"My Plug-in"}));
}

TEST_F(LocalFilesTest, CutPasteMovesOnceAndCopyPastesAgain) {
    const QString a = testenv::makeTempDir("a");
    const QString b = testenv::makeTempDir("b");
    selectRows(list, {"page.htm", "archive.zip"});
    run("FilesCut");
    // Cut marks the clipboard operation as 1.
    EXPECT_EQ(state.FilesClipboardOperation, 1);
    folder = a;
    run("FilesPaste");
    // The paste moves both files into a, refills the list from there and empties the clipboard.
    EXPECT_EQ(rowNames(list), QStringList({"archive.zip", "page.htm"}));
    EXPECT_FALSE(QFile::exists(site + "/page.htm"));
    EXPECT_TRUE(state.FilesClipboard.isEmpty());
    folder = b;
    run("FilesPaste");
    // A second paste after a cut has nothing left to move.
    EXPECT_TRUE(rowNames(list).isEmpty());

    folder = site;
    fill();
    selectRows(list, {"logo.gif"});
    run("FilesCopy");
    // Copy leaves the clipboard full, so it can be pasted into both folders and the source file
    // stays.
    for (const QString& to : {a, b}) {
        folder = to;
        run("FilesPaste");
        EXPECT_TRUE(QFile::exists(to + "/logo.gif"));
    }
    EXPECT_TRUE(QFile::exists(site + "/logo.gif"));
    EXPECT_FALSE(state.FilesClipboard.isEmpty());
    folder = site;
    fill();
    selectRows(list, {});
    // Copying with nothing selected empties the clipboard.
    run("FilesCopy");
    EXPECT_TRUE(state.FilesClipboard.isEmpty());
}

// Each file a Cut + Paste moves takes its open document along; one that
// stays (a folder of its name stands in the way: never replaced) does not.
TEST_F(LocalFilesTest, CutPasteTakesOpenDocumentsAlongAndNeverReplacesAFolder) {
    const QString to = testenv::makeTempDir("to");
    // In the target, archive.zip already exists as a folder holding a file.
    writeFile(to + "/archive.zip/inside.txt", "precious");
    selectRows(list, {"page.htm", "archive.zip"});
    run("FilesCut");
    folder = to;
    ui.answer(platform::vbYes); // a replace question, were one asked
    run("FilesPaste");
    // Only page.htm is reported as moved. The zip stays in site, and the folder in its way and its
    // contents are left as they were.
    EXPECT_EQ(moved, QStringList{site + "/page.htm > " + to + "/page.htm"});
    EXPECT_TRUE(QFile::exists(site + "/archive.zip"));
    EXPECT_TRUE(QFile::exists(to + "/archive.zip/inside.txt"));
}

TEST_F(LocalFilesTest, DeletingSeveralRowsAsksOneQuestion) {
    selectRows(list, {"archive.zip", "page.htm"});
    ui.answer(platform::vbYes);
    run("FilesDelete");
    ASSERT_EQ(ui.messages().size(), 1u);
    // One confirmation covers both rows and names their count.
    EXPECT_EQ(ui.messages()[0].prompt, "Are you sure you want to move these 2 items to the trash?");
    EXPECT_FALSE(QFile::exists(site + "/archive.zip"));
    EXPECT_FALSE(QFile::exists(site + "/page.htm"));
}

TEST_F(LocalFilesTest, DeleteGoesToTheTrashAndFullDeleteForGoodBothAfterAQuestion) {
    selectRows(list, {"archive.zip"});
    run("FilesDelete");
    EXPECT_FALSE(QFile::exists(site + "/archive.zip"));
    // The trash is looked for under XDG_DATA_HOME's Trash/files.
    QDir trash(qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files");
    EXPECT_TRUE(trash.exists("archive.zip")) << trash.path().toStdString();
    // The vbNo answers the first full delete, which keeps the file. The second full delete goes
    // ahead, with no copy in the trash. Three questions are asked in all.
    ui.answer(platform::vbNo);
    selectRows(list, {"page.htm"});
    run("FilesFullDelete");
    EXPECT_TRUE(QFile::exists(site + "/page.htm"));
    selectRows(list, {"page.htm"});
    run("FilesFullDelete");
    EXPECT_FALSE(QFile::exists(site + "/page.htm"));
    EXPECT_FALSE(trash.exists("page.htm"));
    EXPECT_EQ(ui.messages().size(), 3u);
    EXPECT_FALSE(rowNames(list).contains("page.htm"));
}

// A name with a blank at either end reaches every command byte for byte,
// also beside its twin without the blank: the command acts on the row's
// file and never on the twin.
TEST_F(LocalFilesTest, NamesWithBlanksAtEitherEndReachEveryCommandExactly) {
    // Each blanked name has a twin without the blank, and each file gets different contents, so
    // reads and existence checks show which file a command touched.
    const QStringList blanked = {" leading.html", "trailing.html "};
    for (const QString& name : blanked) {
        writeFile(site + "/" + name, "blanked " + name.toUtf8());
        writeFile(site + "/" + name.trimmed(), "twin " + name.toUtf8());
    }
    fill();
    const QString target = testenv::makeTempDir("blank-target");
    struct Case {
        const char* command;
        QString row;
        std::function<QString()> acted; // what the command did, in one line
        QString expected;
    };
    const QList<Case> cases = {
        {"FilesOpen", " leading.html", [&] { return opened.value(0); }, site + "/ leading.html"},
        {"FilesProperties", "trailing.html ", [&] { return properties.value(0); }, site + "/trailing.html "},
        {"FilesDragDrop", " leading.html", [&] { return run("FilesDragDrop", true); },
         "<A HREF=\"%20leading.html\"></A>"},
        {"FilesCopy", "trailing.html ",
         [&] {
             // Pastes into the target and then restores folder, so later cases list site again.
             const QString from = folder;
             folder = target;
             run("FilesPaste");
             folder = from;
             return QString::fromUtf8(testenv::readFile(target + "/trailing.html "));
         },
         "blanked trailing.html "},
        {"FilesDelete", " leading.html",
         [&] {
             // Existence of the blanked file, then of its twin. "0 1" means only the blanked file
             // is gone.
             return QString("%1 %2")
                 .arg(QFile::exists(site + "/ leading.html"))
                 .arg(QFile::exists(site + "/leading.html"));
         },
         "0 1"},
        {"FilesFullDelete", "trailing.html ",
         [&] {
             return QString("%1 %2")
                 .arg(QFile::exists(site + "/trailing.html "))
                 .arg(QFile::exists(site + "/trailing.html"));
         },
         "0 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        opened.clear();
        properties.clear();
        // Yes answers each case's delete question.
        ui.answer(platform::vbYes);
        // Refills the list, since earlier cases changed the files in site.
        fill();
        ASSERT_TRUE(rowNames(list).contains(c.row)) << rowNames(list).join('|').toStdString();
        selectRows(list, {c.row});
        // The drag case runs its command inside acted, with textOnly, so it is not run here as
        // well.
        if (QString(c.command) != "FilesDragDrop")
            run(c.command);
        EXPECT_EQ(c.acted(), c.expected);
    }
    // The double click opens the row under the pointer, blank and all.
    writeFile(site + "/ leading.html", "back");
    fill();
    opened.clear();
    release = rowPoint(" leading.html");
    run("FilesDefaultCommand");
    EXPECT_EQ(opened, QStringList{site + "/ leading.html"});
    EXPECT_TRUE(errors.isEmpty());
}

// Links and pictures dragged in from files whose names hold what a URL reads
// otherwise ("#" an anchor, "%" an escape, a quote the attribute's end)
// name exactly those files.
TEST_F(LocalFilesTest, DraggedLinksAndPicturesEscapeTheirNamesAsURLs) {
    // Each name holds a character that means something else in a URL: an anchor mark, a quote, a
    // percent sign or a blank.
    writeFile(site + "/#hash.html", "x");
    writeFile(site + "/q\"uote.html", "x");
    writeFile(site + "/50%.html", "x");
    writeGif(site + "/pic #1.gif", 30, 20);
    writeGif(site + "/%1 %2.gif", 30, 20);
    fill();
    const std::pair<const char*, const char*> cases[] = {
        {"#hash.html", "<A HREF=\"%23hash.html\"></A>"},
        {"q\"uote.html", "<A HREF=\"q%22uote.html\"></A>"},
        {"50%.html", "<A HREF=\"50%25.html\"></A>"},
        {"pic #1.gif", "<IMG SRC=\"pic%20%231.gif\" ALT=\"\" WIDTH=30 HEIGHT=20>"},
        {"%1 %2.gif", "<IMG SRC=\"%251%20%252.gif\" ALT=\"\" WIDTH=30 HEIGHT=20>"},
    };
    for (const auto& [file, markup] : cases) {
        selectRows(list, {file});
        EXPECT_EQ(run("FilesDragDrop", true), markup) << file;
    }
    selectRows(list, {"#hash.html"});
    // Create Link escapes the name in the same way as a drag.
    EXPECT_EQ(run("FilesCreateLink"), "<A HREF=\"%23hash.html\">");
}

// A Cut and Paste onto a full disk of another file system: the file stays
// where it was, whole, the user is told why, and the clipboard still holds
// it for a paste elsewhere.
TEST_F(LocalFilesTest, AFailedPasteSaysWhyAndKeepsTheFileToPasteElsewhere) {
    // Skips the test where the small file system cannot be mounted.
    testenv::SmallFileSystem full(testenv::makeTempDir("full"), 64);
    if (!full.usable())
        GTEST_SKIP() << "no file system can be mounted here";
    const QByteArray bytes(200 * 1024, 'p');
    writeFile(site + "/big.html", bytes);
    fill();
    // Fills the small file system so the 200 KiB file cannot fit.
    full.fill();
    selectRows(list, {"big.html"});
    run("FilesCut");
    folder = full.path();
    run("FilesPaste");
    EXPECT_EQ(testenv::readFile(site + "/big.html"), bytes);
    EXPECT_FALSE(QFileInfo::exists(full.path() + "/big.html"));
    ASSERT_EQ(ui.messages().size(), 1u);
    // The message is "Disk full.", two CRLFs and the target path.
    EXPECT_EQ(ui.messages()[0].prompt, "Disk full.\r\n\r\n" + full.path() + "/big.html");
    // The clipboard still holds the source path, ended by a NUL character.
    EXPECT_EQ(state.FilesClipboard, site + "/big.html" + QChar(0));
    EXPECT_TRUE(moved.isEmpty());

    folder = testenv::makeTempDir("roomy");
    // Pasting into a folder with room completes the move and only then empties the clipboard.
    run("FilesPaste");
    EXPECT_EQ(testenv::readFile(folder + "/big.html"), bytes);
    EXPECT_FALSE(QFileInfo::exists(site + "/big.html"));
    EXPECT_TRUE(state.FilesClipboard.isEmpty());
}
