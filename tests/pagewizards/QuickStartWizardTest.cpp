// The quick start wizard: the page it writes for each kind of answer, what
// tidy says of it, and its runs through a fake host and through the real
// main program's New Document dialog.
#include "Dev/Plugins/QuickStartWizard/QuickStartPage.h"
#include "Dev/Plugins/QuickStartWizard/frmQuickStartWizard.h"
#include "controls/FileAddressNote.h"
#include "controls/HotButton.h"
#include "core/Settings.h"
#include "documents/DocumentWorkspace.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "tests/pagewizards/PageWizardRun.h"
#include "tests/support/LoadedMainWindow.h"
#include "tests/support/TidyCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>

namespace {

using testenv::button;
using testenv::child;

// The page with every field as the window opens.
const QString kDefaultPage =
    "<HTML>\r\n<HEAD>\r\n\t<TITLE></TITLE>\r\n</HEAD>\r\n<BODY>\r\n\r\n"
    "<!-- This is the body of your document -->\r\n<CENTER>\r\n\t<H2>Page Header</H2>\r\n"
    "\tStart your document here.\r\n</CENTER>\r\n\r\n</BODY>\r\n</HTML>";

// The default page with `head` after the title line and `body` as the BODY tag.
QString pageWith(const QString& head, const QString& body = "<BODY>") {
    // Puts `head` on the lines after the title and swaps the whole BODY tag for `body`; for
    // example head "" and body "<BODY TOPMARGIN=wide>" change only that tag.
    return QString(kDefaultPage)
        .replace("\t<TITLE></TITLE>\r\n", "\t<TITLE></TITLE>\r\n" + head)
        .replace("<BODY>", body);
}

} // namespace

TEST(QuickStartPage, EachAnswerGivesItsLinesExactly) {
    struct Case {
        const char* what;
        std::function<void(QuickStartInput&)> answer;
        QString page;
    };
    // Each case starts from a default QuickStartInput, changes only the fields its lambda sets,
    // and must give the whole page exactly.
    const Case cases[] = {
        {"defaults", [](QuickStartInput&) {}, kDefaultPage},
        {"document type from the list",
         [](QuickStartInput& in) { in.docType = "HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\""; },
         "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\">\r\n\r\n" + kDefaultPage},
        {"document type of blanks", [](QuickStartInput& in) { in.docType = "   "; }, kDefaultPage},
        {"title trimmed, text as typed", [](QuickStartInput& in) { in.title = "  A <b>&</b> page "; },
         QString(kDefaultPage).replace("<TITLE></TITLE>", "<TITLE>A &lt;b&gt;&amp;&lt;/b&gt; page</TITLE>")},
        {"a title that would end the title early",
         [](QuickStartInput& in) { in.title = "Tom & Jerry</title><!-- x"; },
         QString(kDefaultPage)
             .replace("<TITLE></TITLE>", "<TITLE>Tom &amp; Jerry&lt;/title&gt;&lt;!-- x</TITLE>")},
        {"references in a value are text too", [](QuickStartInput& in) { in.keywords = "R&amp;D, <b>"; },
         pageWith("\t<META HTTP-EQUIV=\"Keywords\" CONTENT=\"R&amp;amp;D, &lt;b&gt;\">\r\n")},
        {"META lines in order",
         [](QuickStartInput& in) {
             // Keywords are set before the description here, but the page writes Description
             // first; both values are trimmed.
             in.keywords = " web, pages ";
             in.description = "About us";
         },
         pageWith("\t<META HTTP-EQUIV=\"Description\" CONTENT=\"About us\">\r\n"
                  "\t<META HTTP-EQUIV=\"Keywords\" CONTENT=\"web, pages\">\r\n")},
        {"refresh with URL",
         [](QuickStartInput& in) {
             // Seconds and the trimmed URL join as "5; URL=next.html"; a URL with no seconds
             // writes no Refresh line at all.
             in.seconds = "5";
             in.url = " next.html ";
         },
         pageWith("\t<META HTTP-EQUIV=\"Refresh\" CONTENT=\"5; URL=next.html\">\r\n")},
        {"refresh without URL", [](QuickStartInput& in) { in.seconds = "5"; },
         pageWith("\t<META HTTP-EQUIV=\"Refresh\" CONTENT=\"5\">\r\n")},
        {"seconds that are no number, as typed", [](QuickStartInput& in) { in.seconds = "soon"; },
         pageWith("\t<META HTTP-EQUIV=\"Refresh\" CONTENT=\"soon\">\r\n")},
        {"URL without seconds", [](QuickStartInput& in) { in.url = "next.html"; }, kDefaultPage},
        {"a quote in a META value", [](QuickStartInput& in) { in.description = "the \"best\" page"; },
         pageWith("\t<META HTTP-EQUIV=\"Description\" CONTENT=\"the &quot;best&quot; page\">\r\n")},
        {"every BODY attribute in order",
         [](QuickStartInput& in) {
             // The BODY attributes come out in a fixed order whatever order they are set in, and a
             // margin of "0" is still written.
             in.topMargin = "10";
             in.leftMargin = "0";
             in.alinkOn = in.vlinkOn = in.linkOn = in.textOn = in.bgColorOn = true;
             // The picture address is trimmed but otherwise kept; its "|" is not escaped.
             in.background = " file://C|/Pictures/back.gif ";
         },
         pageWith("", "<BODY BGCOLOR=\"White\" BACKGROUND=\"file://C|/Pictures/back.gif\" TEXT=\"Black\" "
                      "LINK=\"Blue\" VLINK=\"Purple\" ALINK=\"Red\" LEFTMARGIN=0 TOPMARGIN=10>")},
        {"a colour without a name",
         [](QuickStartInput& in) {
             in.bgColorOn = true;
             // 255 + 256 * 128 puts red in the low byte and green in the next: red 255, green 128,
             // blue 0, written "#FF8000" since no colour name is used for it.
             in.bgColor = 255 + 256 * 128;
         },
         pageWith("", "<BODY BGCOLOR=\"#FF8000\">")},
        {"a colour chosen but not ticked", [](QuickStartInput& in) { in.text = 0x123456; }, kDefaultPage},
        {"margins of blanks, or no number",
         [](QuickStartInput& in) {
             // A margin of blanks is left out, while a margin that is no number is written
             // unquoted as typed.
             in.leftMargin = "  ";
             in.topMargin = "wide";
         },
         pageWith("", "<BODY TOPMARGIN=wide>")},
        {"a margin that would break the tag", [](QuickStartInput& in) { in.leftMargin = "1\" onload=\"x"; },
         pageWith("", "<BODY LEFTMARGIN=\"1&quot; onload=&quot;x\">")},
    };
    for (const Case& c : cases) {
        QuickStartInput in;
        c.answer(in);
        EXPECT_EQ(BuildQuickStartPage(in), c.page) << c.what;
    }
}

TEST(QuickStartPage, TidyFindsTheDefaultAndHostilePagesSound) {
    // The page built from default answers draws no tidy messages at all.
    EXPECT_EQ(testenv::TidyMessages(BuildQuickStartPage({})), "");
    QuickStartInput in;
    // Every text field gets the same hostile value ending in "</title><!--", so each field's
    // escaping is tested in one page.
    in.title = in.description = in.keywords = in.seconds = in.url = in.background = in.leftMargin =
        in.topMargin = testenv::kHostileText + "</title><!--";
    in.docType = "HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"";
    in.bgColorOn = in.linkOn = true;
    // Tidy may find the hostile values odd (no address, no number), but each
    // stays one value of its own attribute and the title stays one title:
    // nothing about the page's make-up, no ampersand left bare.
    const QStringList valueNotes = {"URI", "has invalid value", "proprietary attribute"};
    // Each tidy message must name one of the value notes above; any other message fails and is
    // printed.
    for (const QString& message :
         testenv::TidyMessages(BuildQuickStartPage(in), true).split(u'\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(std::any_of(valueNotes.begin(), valueNotes.end(), [&](const QString& note) {
            return message.contains(note);
        })) << message.toStdString();
}

TEST(QuickStartWizard, WithoutANewDocumentNothingIsWrittenAndTheWindowStays) {
    testenv::FakePluginHost host;
    host.Documents = {"<P>mine</P>"};
    host.Current = 0;
    host.SelStart = 3;
    // With the new document refused, Finish must neither write the page nor record the URL typed
    // on step 2.
    host.RefuseNewDocument = true;
    platform::ScriptedUi ui;
    bool stillShown = false;
    pagewizards::runOnFakeHost<frmQuickStartWizard>(
        host, ui, "TQQuickStartWizard", [&](frmQuickStartWizard& w) {
            child<QLineEdit>(w, "txtTitle").setText("Mine");
            button(w, "&Next >").click();
            child<QComboBox>(w, "cboURL0").setEditText("next.html");
            button(w, "&Finish").click();
            stillShown = w.isVisible();
            w.Cancel();
        });
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(host.Documents, QStringList{"<P>mine</P>"});
    EXPECT_TRUE(host.RecentURLs.isEmpty());
    // The current document's selection is never replaced either.
    EXPECT_FALSE(host.Calls.contains("Plugin_CurrentDocumentSelText"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, "Tamvex Quick Start Wizard");
    EXPECT_EQ(ui.messages()[0].style, platform::vbExclamation);
}

TEST(QuickStartWizard, ARefreshTimeThatIsNoNumberKeepsTheWindowAndTheDocuments) {
    testenv::FakePluginHost host;
    host.Documents = {"<P>mine</P>"};
    host.Current = 0;
    platform::ScriptedUi ui;
    bool stillShown = false;
    pagewizards::runOnFakeHost<frmQuickStartWizard>(host, ui, "TQQuickStartWizard",
                                                    [&](frmQuickStartWizard& w) {
                                                        button(w, "&Next >").click();
                                                        // Seconds of "ten" fail the whole-number check at
                                                        // Finish, before any document is touched.
                                                        child<QLineEdit>(w, "txtSeconds").setText("ten");
                                                        button(w, "&Finish").click();
                                                        stillShown = w.isVisible();
                                                        w.Cancel();
                                                    });
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(host.Documents, QStringList{"<P>mine</P>"});
    ASSERT_EQ(ui.messages().size(), 1u);
    // The warning names the field and the range it takes.
    EXPECT_EQ(ui.messages()[0].prompt, "Please enter a whole number, 0 or more, for \"Refresh page after\".");
}

TEST(QuickStartWizard, StepsAndBrowseGiveTheFileAddress) {
    testenv::FakePluginHost host;
    platform::ScriptedUi ui;
    const QString folder = testenv::makeTempDir("pictures");
    // An empty file whose name holds a space and a "#" is created, so the address shows both
    // escaped, as %20 and %23.
    QFile(folder + "/back #1.gif").open(QIODevice::WriteOnly);
    pagewizards::runOnFakeHost<frmQuickStartWizard>(
        host, ui, "TQQuickStartWizard", [&](frmQuickStartWizard& w) {
            EXPECT_EQ(w.CurrentStep(), 0);
            EXPECT_FALSE(button(w, "&Finish").isEnabled());
            button(w, "< &Previous").click();
            EXPECT_EQ(w.CurrentStep(), 0);
            // A cancelled open dialog keeps the text; a chosen file gives its address.
            child<QLineEdit>(w, "txtFile0").setText("kept.gif");
            // No answer is set for this first Browse, and the typed text survives it.
            child<QPushButton>(w, "cmdBrowse0").click();
            EXPECT_EQ(child<QLineEdit>(w, "txtFile0").text(), "kept.gif");
            // The next open dialog is answered by choosing the file created above.
            ui.onDialog([&](QDialog& d) {
                auto& dialog = dynamic_cast<QFileDialog&>(d);
                EXPECT_EQ(dialog.windowTitle(), "Open");
                dialog.selectFile(folder + "/back #1.gif");
                return int(QDialog::Accepted);
            });
            child<QPushButton>(w, "cmdBrowse0").click();
            // A new page has no folder: the whole address, escaped as one,
            // which shows nowhere in the program, and the window says so.
            EXPECT_EQ(child<QLineEdit>(w, "txtFile0").text(), "file://" + folder + "/back%20%231.gif");
            const auto& note = child<QLabel>(w, "lblFileAddress");
            EXPECT_TRUE(note.isVisibleTo(&w));
            EXPECT_EQ(note.text(), FileAddressNote::Text(false));
            // The note shows only for an absolute path or a file address, even one after a leading
            // blank; a relative name, a web address and empty text hide it.
            const struct {
                const char* typed;
                bool noted;
            } typed[] = {{"back.gif", false},
                         {"/pictures/back.gif", true},
                         {"http://x.example/b.gif", false},
                         {" file:///pictures/back.gif", true},
                         {"", false}};
            for (const auto& t : typed) {
                child<QLineEdit>(w, "txtFile0").setText(t.typed);
                EXPECT_EQ(note.isVisibleTo(&w), t.noted) << t.typed;
            }
            // Step 1 is the last step: Finish is enabled there and Next is not.
            button(w, "&Next >").click();
            EXPECT_EQ(w.CurrentStep(), 1);
            EXPECT_EQ(w.Label1()->text(), "Document Type and Meta Information");
            EXPECT_TRUE(button(w, "&Finish").isEnabled());
            EXPECT_FALSE(button(w, "&Next >").isEnabled());
            w.Cancel();
        });
    // Cancel writes no document.
    EXPECT_TRUE(host.Documents.isEmpty());
}

TEST(QuickStartWizard, FromTheNewDocumentDialogThePageGoesIntoANewTab) {
    pagewizards::usePlugins({"TQQuickStartWizard"});
    testenv::LoadedMainWindow main;
    RTFEditor& editor = *main->rtbText();
    // A document of the test's own is opened and filled first, so a later check can prove the
    // wizard's page did not land in it.
    main->documents().NewDocument(QString(), false, false);
    editor.SetText("<P>my own page</P>");
    const QString before = editor.Text();
    const int documents = main->documents().DocumentCount();
    const int ownTab = main->documents().SelectedDocumentTab();
    pagewizards::chooseNewDocumentEntry(main.ui, "Quick Start Wizard");
    bool shown = false;
    main.ui.onDialog([&shown](QDialog& window) {
        window.show();
        shown = true;
        EXPECT_EQ(window.windowTitle(), "Quick Start Wizard");
        child<QLineEdit>(window, "txtTitle").setText("Hello");
        child<QCheckBox>(window, "chkBGColor").setChecked(true);
        button(window, "&Next >").click();
        // The URL with blanks around it is set, but no seconds, so the page gets no Refresh line.
        child<QComboBox>(window, "cboURL0").setEditText(" http://next.example/ ");
        button(window, "&Finish").click();
        EXPECT_FALSE(window.isVisible());
        return window.result();
    });
    main->documents().ShowNewDocumentDialog();
    ASSERT_TRUE(shown);
    ASSERT_EQ(main->documents().DocumentCount(), documents + 1);
    QuickStartInput expected;
    expected.title = "Hello";
    expected.bgColorOn = true;
    // Line ends are normalised on both sides, as in the glossary test, before the page is compared
    // with one built from the same two answers.
    EXPECT_EQ(editor.Text().replace("\r\n", "\n").replace('\r', '\n'),
              BuildQuickStartPage(expected).replace("\r\n", "\n"));
    // The URL is recorded although no seconds were given.
    EXPECT_TRUE(modMain::GetMRURLs().startsWith("http://next.example/"));
    main->documents().SelectDocumentTab(ownTab);
    // Back on its own tab, the earlier document still holds its text unchanged.
    EXPECT_EQ(editor.Text(), before);
}
