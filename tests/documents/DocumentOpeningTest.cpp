#include "core/Settings.h"
#include "core/WorkInFlight.h"
#include "documents/StandardTemplate.h"
#include "tests/documents/WorkspaceFixture.h"
#include "tests/support/TidyCheck.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using testdocs::Workspace;

// The standard page is today's HTML: a doctype, a charset, no element that
// HTML5 dropped; tidy finds nothing in it.
TEST(StandardTemplate, FourteenLinesOfTodaysHtmlWithTheCaretAfterBody) {
    const QString text = StandardTemplate::Text();
    ASSERT_TRUE(text.endsWith("</HTML>\r\n"));
    const QStringList lines = text.chopped(2).split("\r\n");
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[0], "<!DOCTYPE html>");
    EXPECT_EQ(lines[3], "\t<META CHARSET=\"utf-8\">");
    EXPECT_EQ(lines[4], "\t<TITLE>Document Title</TITLE>");
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[9], "<H2>Page Header</H2>");
    EXPECT_EQ(lines[13], "</HTML>");
    EXPECT_TRUE(text.left(StandardTemplate::CaretOffset).endsWith("<BODY>\r\n"));
    EXPECT_FALSE(text.contains(">>"));
    EXPECT_EQ(testenv::TidyMessages(text), "");
}

// The templates the program ships are today's HTML too.
TEST(StandardTemplate, TheShippedTemplatesAreTodaysHtml) {
    const QDir folder(QStringLiteral(TAMVEX_SOURCE_DATA_DIR "/template"));
    const QStringList names = folder.entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.startsWith("<!DOCTYPE html>")) << name.toStdString();
        EXPECT_EQ(testenv::TidyMessages(text), "") << name.toStdString();
    }
}

TEST(NewDocument, UntitledNumbersAreNeverUsedAgain) {
    Workspace w;
    w.documents->NewDocument("", false, false);
    w.documents->NewDocument("", false, false);
    EXPECT_EQ(w.names(), QStringList({"document1.html", "document2.html"}));
    EXPECT_EQ(w.tabs->Caption(2), "document2.html");
    EXPECT_EQ(w.tabs->SelectedItem(), 2);
    EXPECT_TRUE(w.documents->CloseDocument(false, false));
    EXPECT_TRUE(w.documents->CloseDocument(false, false));
    EXPECT_EQ(w.host.controlsHidden, 1);
    EXPECT_EQ(w.host.caption, "Tamvex 4.0");
    w.documents->NewDocument("", false, false);
    EXPECT_EQ(w.names(), QStringList({"document3.html"}));
    EXPECT_EQ(w.host.caption, "Tamvex 4.0 - [document3.html]");
    EXPECT_EQ(w.host.controlsShown, 2);
    EXPECT_FALSE(w.item(1).Busy);
    EXPECT_FALSE(w.item(1).Modified);
}

TEST(NewDocument, TemplatesFillTheText) {
    Workspace w;
    const QString templateFile = w.file("mine.html", "<P>mine</P>");
    struct Case {
        QString templateName;
        QString text;
        int caret;
    };
    const Case cases[] = {
        {"", "", 0},
        {StandardTemplate::Marker(), StandardTemplate::Text(), StandardTemplate::CaretOffset},
        {"  " + templateFile + " ", "<P>mine</P>", 0},
        {w.folder + "/missing.html", StandardTemplate::Text(), StandardTemplate::CaretOffset},
        {w.folder + "/*.html", StandardTemplate::Text(), StandardTemplate::CaretOffset},
    };
    for (const Case& c : cases) {
        w.documents->NewDocument(c.templateName, false, false);
        EXPECT_EQ(w.editor->Text(), c.text) << c.templateName.toStdString();
        EXPECT_EQ(w.editor->SelStart(), c.caret) << c.templateName.toStdString();
        EXPECT_FALSE(w.documents->Current()->Modified);
        EXPECT_TRUE(w.documents->Current()->fileName.startsWith("document"));
    }
}

TEST(NewDocument, InPlaceOfTheCurrentOneTakesItsNumberUnlessItStaysOpen) {
    Workspace w;
    w.documents->NewDocument("", false, false);
    w.documents->NewDocument(StandardTemplate::Marker(), true, false);
    EXPECT_EQ(w.names(), QStringList({"document1.html"}));
    w.type("x");
    w.ui.answer(platform::vbCancel);
    w.documents->NewDocument("", true, false);
    // The cancelled save question keeps the old one; the new one gets a
    // name of its own.
    EXPECT_EQ(w.names(), QStringList({"document1.html", "document2.html"}));
    EXPECT_EQ(w.tabs->Count(), 2);
}

TEST(OpenDocument, OpensTheFileAndRemembersIt) {
    Workspace w;
    w.documents->NewDocument("", false, false);
    const QString path = w.file("page.htm", "<B>bold</B>\r\nline 2");
    EXPECT_TRUE(w.documents->OpenDocument(" " + path + " ", false, false, false));
    // The untouched first untitled document gave way.
    EXPECT_EQ(w.names(), QStringList({path}));
    EXPECT_EQ(w.editor->Text(), "<B>bold</B>\r\nline 2");
    EXPECT_EQ(w.tabs->Caption(1), "page.htm");
    EXPECT_EQ(w.tabs->ToolTip(1), path);
    EXPECT_EQ(w.host.caption, "Tamvex 4.0 - [" + path + "]");
    EXPECT_FALSE(w.item(1).Modified);
    EXPECT_FALSE(w.item(1).Busy);
    EXPECT_EQ(modMain::GetRegEntry(2000, "LastFile"), path);
    EXPECT_EQ(RecentLists::Stored("File").first(), path);
    EXPECT_EQ(w.host.menu[MainMenu::FileMRU][0].Data, path);
    EXPECT_TRUE(w.host.menu[MainMenu::FileMRU][0].Visible);
}

TEST(OpenDocument, AnEditedOrLaterUntitledDocumentStays) {
    Workspace w;
    const QString path = w.file("a.html", "a");
    w.documents->NewDocument("", false, false);
    w.type("x");
    w.documents->OpenDocument(path, false, false, false);
    EXPECT_EQ(w.names(), QStringList({"document1.html", path}));

    Workspace v;
    v.documents->NewDocument("", false, false);
    v.documents->CloseDocument(false, false);
    v.documents->NewDocument("", false, false);
    v.documents->OpenDocument(path, false, false, false);
    EXPECT_EQ(v.names(), QStringList({"document2.html", path}));
}

TEST(OpenDocument, MissingOrAlreadyOpenFilesAreRefusedWithAWarning) {
    Workspace w;
    const QString path = w.file("Index.HTML", "x");
    const QString other = w.file("other.html", "y");
    ASSERT_TRUE(w.documents->OpenDocument(path, false, false, false));
    ASSERT_TRUE(w.documents->OpenDocument(other, false, false, false));
    EXPECT_FALSE(w.documents->OpenDocument("  " + path, false, false, false));
    EXPECT_FALSE(w.documents->OpenDocument(w.folder + "/gone.html", false, false, false));
    ASSERT_EQ(w.ui.messages().size(), 2u);
    EXPECT_EQ(w.ui.messages()[0].prompt, "The document " + path + " is already open in the workspace.");
    EXPECT_EQ(w.ui.messages()[0].style, platform::vbExclamation);
    EXPECT_EQ(w.ui.messages()[1].prompt, "The document " + w.folder + "/gone.html was not found.");
    EXPECT_EQ(w.tabs->SelectedItem(), 2) << "the open tab is not selected";
    EXPECT_EQ(w.documents->DocumentCount(), 2);
}

TEST(OpenDocument, AtStartUpAMissingNameGivesTheStandardTemplate) {
    Workspace w;
    EXPECT_FALSE(w.documents->OpenDocument(w.folder + "/gone.html", true, false, false));
    EXPECT_FALSE(w.documents->OpenDocument("", true, false, false));
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_EQ(w.names(), QStringList({"document1.html", "document2.html"}));
    EXPECT_EQ(w.editor->Text(), StandardTemplate::Text());
}

TEST(OpenDocument, SeveralFilesFromTheDialogOpenInItsOrder) {
    Workspace w;
    const QString a = w.file("a.html", "A"), b = w.file("b.css", "B"), c = w.file("c.txt", "C");
    w.ui.onDialog([&](QDialog& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
        dialog.setDirectory(w.folder);
        dialog.selectFile("\"a.html\" \"b.css\" \"c.txt\"");
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(w.documents->OpenDocument("", false, false, false));
    EXPECT_EQ(w.names(), QStringList({a, b, c}));
    EXPECT_EQ(modMain::GetRegEntry(2000, "LastFile"), c);
    EXPECT_EQ(RecentLists::Stored("File").mid(0, 3), QStringList({c, b, a}));
    EXPECT_EQ(w.item(2).DocType, 3);
    EXPECT_EQ(w.host.noItemsMessage, "The current document is not an HTML document.");
    EXPECT_FALSE(w.host.attributesEnabled);
}

// The names chosen in the dialog open exactly: a blank at either end is
// part of the name, and the twin without it stays closed.
TEST(OpenDocument, ChosenNamesWithBlanksAtEitherEndOpenAsTheyAre) {
    Workspace w;
    const QString lead = w.file(" lead.html", "blank lead"), trail = w.file("trail.html ", "blank trail");
    w.file("lead.html", "twin"), w.file("trail.html", "twin");
    w.ui.onDialog([&](QDialog& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        dialog.setDirectory(w.folder);
        dialog.selectFile("\" lead.html\" \"trail.html \"");
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(w.documents->OpenDocument("", false, false, false));
    EXPECT_EQ(w.names(), QStringList({lead, trail}));
    EXPECT_EQ(w.editor->Text(), "blank trail");
    // One chosen file, and one a list hands over, as well.
    w.documents->CloseAllDocuments();
    w.chooseFile(trail);
    w.documents->OpenDocument("", false, false, false);
    EXPECT_TRUE(w.documents->OpenDocument(lead, false, false, false));
    EXPECT_EQ(w.names(), QStringList({trail, lead}));
}

TEST(OpenDocument, CancellingTheDialogOpensNothingAndShowsTheSource) {
    Workspace w;
    w.chooseFile("");
    EXPECT_FALSE(w.documents->OpenDocument("", false, false, false));
    EXPECT_EQ(w.documents->DocumentCount(), 0);
    EXPECT_EQ(w.host.views, std::vector<int>({1}));
}

TEST(OpenDocument, AFileThatCannotBeReadOpensNoHalfDocument) {
    // Running as root, permissions do not stop a read; the kernel's memory
    // file of this process is a file whose reading fails.
    Workspace w;
    w.documents->NewDocument("", false, false);
    w.type("kept");
    EXPECT_FALSE(w.documents->OpenDocument("/proc/self/mem", false, false, false));
    EXPECT_EQ(w.names(), QStringList({"document1.html"}));
    ASSERT_FALSE(w.ui.messages().empty()) << "the failure is reported";
    EXPECT_EQ(w.editor->Text(), "kept");
    EXPECT_FALSE(w.item(1).Busy);
}

TEST(OpenDocument, CommandsWaitWhileATabChangeRuns) {
    Workspace w;
    w.state.TabSwitching = true;
    w.documents->NewDocument("", false, false);
    EXPECT_FALSE(w.documents->OpenDocument(w.file("a.html", "a"), false, false, false));
    EXPECT_EQ(w.documents->DocumentCount(), 0);
    EXPECT_TRUE(w.host.views.empty());
}

namespace {

// The ways a whole page comes into the editor: a file, a template, kept
// work, a text handed to the current document (which adds no document).
struct WayToOpen {
    const char* way;
    int added;
    std::function<bool(Workspace&, const QString& path)> open;
};

std::vector<WayToOpen> WaysToOpen(const QString& page) {
    return {
        {"a file", 1,
         [](Workspace& w, const QString& path) {
             return w.documents->OpenDocument(path, false, false, false);
         }},
        {"a template", 1,
         [](Workspace& w, const QString& path) {
             const int before = w.documents->DocumentCount();
             w.documents->NewDocument(path, false, false);
             return w.documents->DocumentCount() > before;
         }},
        {"kept work", 1,
         [page](Workspace& w, const QString&) {
             return w.documents->opener().OpenUnsavedWork(QString(), {page, platform::TextEncoding::Utf8}) !=
                    nullptr;
         }},
        {"a text for the current document", 0,
         [page](Workspace& w, const QString&) { return w.documents->LoadCurrentDocumentText(page); }},
    };
}

} // namespace

// A large page is coloured before it comes into the editor, with the window
// live: an ending heard meanwhile opens nothing and leaves the open work as
// it was, whichever way the page came (a file, a template, kept work, a text
// handed to the current document). Left to end, the page shows the colours
// a load of it gives.
TEST(OpenDocument, AnEndingWhileALargePageIsColouredOpensNothing) {
    const QString page =
        QStringLiteral("<P CLASS=\"x\">line &amp; <B>bold</B><!-- note --></P>\r\n").repeated(5000);
    for (const WayToOpen& c : WaysToOpen(page)) {
        Workspace w;
        const QString path = w.file("large.html", page.toUtf8());
        w.documents->NewDocument("", false, false);
        w.type("mine");
        bool heard = false;
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                WorkInFlight::StopAll();
                heard = true;
            },
            Qt::QueuedConnection);
        EXPECT_FALSE(c.open(w, path)) << c.way;
        EXPECT_TRUE(heard) << c.way << ": the ending was heard while the page was coloured";
        EXPECT_EQ(w.names(), QStringList({"document1.html"})) << c.way;
        EXPECT_EQ(w.editor->Text(), "mine") << c.way;
        EXPECT_TRUE(w.item(1).Modified) << c.way;

        ASSERT_TRUE(c.open(w, path)) << c.way;
        EXPECT_EQ(w.documents->DocumentCount(), 1 + c.added) << c.way;
        EXPECT_TRUE(w.editor->Text() == page) << c.way;
        const QString looks = w.editor->TextRTF();
        w.editor->LoadText(page);
        EXPECT_TRUE(w.editor->TextRTF() == looks) << c.way << ": the colours of a load";
    }
}

// A large page goes into the editor over several loop turns, the window
// live meanwhile and never showing a part of the page, and Cancel while it
// goes in opens nothing and leaves the open work as it was, whichever way
// the page came. The page is long enough that a quiet machine too turns the
// loop more than once while it goes in.
TEST(OpenDocument, CancelWhileALargePageGoesInOpensNothing) {
    const QString page =
        QStringLiteral("<P CLASS=\"x\">line &amp; <B>bold</B><!-- note --></P>\r\n").repeated(60000);
    for (const WayToOpen& c : WaysToOpen(page)) {
        Workspace w;
        const QString path = w.file("large.html", page.toUtf8());
        w.documents->NewDocument("", false, false);
        w.type("mine");
        const int full = int(page.size() - page.count(u'\r'));
        bool midway = false;
        bool partShown = false;
        bool cancelled = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const int held = w.editor->textBox()->document()->characterCount() - 1;
            partShown = partShown || (held > 0 && held < full && w.editor->Text() != "mine");
            const clsDocument* into = w.documents->Current();
            const bool goingIn = into && into->Busy && held < full;
            midway = midway || goingIn;
            QProgressDialog* shown = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<QProgressDialog*>(window);
                if (progress && progress->isVisible())
                    shown = progress;
            }
            // Each run shows its progress window past its first second:
            // the page is read and coloured, and goes in, once it shows.
            if (!shown && !goingIn)
                QThread::msleep(1100);
            if (midway && shown) {
                watch.stop();
                cancelled = true;
                emit shown->canceled(); // as its Cancel button does
            }
        });
        watch.start(0);
        EXPECT_FALSE(c.open(w, path)) << c.way;
        EXPECT_TRUE(midway) << c.way << ": the window was live while the page went in";
        EXPECT_FALSE(partShown) << c.way;
        EXPECT_TRUE(cancelled) << c.way;
        EXPECT_EQ(w.names(), QStringList({"document1.html"})) << c.way;
        EXPECT_EQ(w.editor->Text(), "mine") << c.way;
        EXPECT_TRUE(w.item(1).Modified) << c.way;
        EXPECT_FALSE(w.item(1).Busy) << c.way;
    }
}
