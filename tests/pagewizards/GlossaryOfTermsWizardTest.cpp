// The glossary of terms wizard: the checks on a new row, the list's order,
// the page for each kind of list, and its runs through a fake host and
// through the real main program's New Document dialog.
#include "Dev/Plugins/GlossaryOfTermsWizard/GlossaryPage.h"
#include "Dev/Plugins/GlossaryOfTermsWizard/frmGlossaryOfTermsWizard.h"
#include "documents/DocumentWorkspace.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "tests/pagewizards/PageWizardRun.h"
#include "tests/support/LoadedMainWindow.h"
#include "tests/support/TidyCheck.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace {

using testenv::button;
using testenv::child;

// Reads a fixture from the test source tree as UTF-8; when the file cannot be opened it returns
// "(missing NAME)", so a comparison fails and names the file rather than matching some other text.
QString fixture(const QString& name) {
    QFile file(QStringLiteral(TAMVEX_TEST_SOURCE_DIR "/pagewizards/fixtures/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : "(missing " + name + ")";
}

// The lines of letter X's section between "<DL>" and "</DL>".
QString entriesOf(const QString& page, QChar letter) {
    // Both placeholders take the same letter, so 'M' gives the heading <H1><A
    // NAME="LetterM">M</A></H1> followed by CRLF, <DL> and CRLF; the CRLFs must match the page
    // exactly or no section is found.
    const QString head = QStringLiteral("<H1><A NAME=\"Letter%1\">%1</A></H1>\r\n<DL>\r\n").arg(letter);
    const qsizetype from = page.indexOf(head);
    // A page with no heading for a letter yields "(no section)", which equals no expected value,
    // not even the empty one, so a missing section fails instead of passing as empty.
    if (from < 0)
        return "(no section)";
    const qsizetype start = from + head.size();
    // The search for "</DL>" starts after the heading, so an earlier letter's closing tag is never
    // taken; the result is every line between the list's open and close tags.
    return page.mid(start, page.indexOf("</DL>\r\n", start) - start);
}

// Types a row and presses Add.
void add(QWidget& window, const QString& term, const QString& definition) {
    // Fills both boxes by object name and clicks Add; the boxes keep whatever the window leaves in
    // them afterwards.
    child<QLineEdit>(window, "txtTerm").setText(term);
    child<QLineEdit>(window, "txtDef").setText(definition);
    button(window, "&Add").click();
}

// Collects column 0 of each top-level row in display order, so comparing the result checks the
// list's sort as well as its content.
QStringList terms(QWidget& window) {
    QStringList shown;
    auto& list = child<QTreeWidget>(window, "lvwDefs");
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        shown << list.topLevelItem(i)->text(0);
    return shown;
}

} // namespace

// The comparison covers the CRLF line ends too; in the second list "Banana" starts with a capital,
// so its section must still be B's.
TEST(GlossaryPage, WholePagesMatchTheirFixturesByte_for_byte) {
    EXPECT_EQ(GlossaryPage::Build({}), fixture("glossary-empty.html"));
    EXPECT_EQ(
        GlossaryPage::Build({{"apple", "a fruit"}, {"avocado", "a green fruit"}, {"Banana", "a long fruit"}}),
        fixture("glossary-apple-avocado-banana.html"));
}

TEST(GlossaryPage, EachLetterHoldsItsOwnEntries) {
    struct Case {
        const char* what;
        QList<GlossaryEntry> rows;
        // Letters missing from the map give an empty QString through value(), so each of the 26
        // sections not named must be exactly empty.
        QMap<QChar, QString> entries; // every other letter empty
    };
    const Case cases[] = {
        {"M only",
         {{"Mango", "fruit"}, {"melon", "round"}},
         {{'M', "\t<DT><B><A NAME=\"Mango\">Mango</A></B>\r\n\t<DD>fruit\r\n"
                "\t<DT><B><A NAME=\"melon\">melon</A></B>\r\n\t<DD>round\r\n"}}},
        {"a repeated term keeps both rows and anchors",
         {{"Kiwi", "one"}, {"Kiwi", "two"}},
         {{'K', "\t<DT><B><A NAME=\"Kiwi\">Kiwi</A></B>\r\n\t<DD>one\r\n"
                "\t<DT><B><A NAME=\"Kiwi\">Kiwi</A></B>\r\n\t<DD>two\r\n"}}},
        {"a term and a definition are text, in the anchor name and between the tags",
         {{"Q\"<b>", "x & <i>y</i>"}},
         {{'Q', "\t<DT><B><A NAME=\"Q&quot;&lt;b&gt;\">Q\"&lt;b&gt;</A></B>\r\n\t<DD>x &amp; "
                "&lt;i&gt;y&lt;/i&gt;\r\n"}}},
        {"a sign, a closing tag and an opened comment stay text",
         {{"Sign", "<sign>"}, {"Stop", "ends here</DL></BODY>"}, {"Such", "<!-- hides the rest"}},
         {{'S', "\t<DT><B><A NAME=\"Sign\">Sign</A></B>\r\n\t<DD>&lt;sign&gt;\r\n"
                "\t<DT><B><A NAME=\"Stop\">Stop</A></B>\r\n\t<DD>ends here&lt;/DL&gt;&lt;/BODY&gt;\r\n"
                "\t<DT><B><A NAME=\"Such\">Such</A></B>\r\n\t<DD>&lt;!-- hides the rest\r\n"}}},
    };
    for (const Case& c : cases) {
        const QString page = GlossaryPage::Build(c.rows);
        // Walks all 26 letters, so each case also proves every letter has a heading and no row
        // leaks into another letter's section.
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            EXPECT_EQ(entriesOf(page, QLatin1Char(letter)), c.entries.value(QLatin1Char(letter)))
                << c.what << " " << letter;
    }
}

TEST(GlossaryPage, TidyFindsTheEmptyAndHostilePagesSound) {
    // An empty section keeps its empty definition list, and a term with
    // blanks or quotes makes no id; tidy may note both, nothing else.
    const QList<QList<GlossaryEntry>> lists = {
        {},
        {{"apple", "a fruit"},
         {"Say \"cheese\" & 'smile'", "a <B>bold</B> & \"quoted\" definition"},
         {"Sign", "<sign> and <!-- all that follows"},
         {"Stop", "</DD></DL></BODY></HTML>"}}};
    // Each tidy message, one per non-empty line, must end in one of the two notes the comment
    // above allows.
    for (const QList<GlossaryEntry>& rows : lists)
        for (const QString& message :
             testenv::TidyMessages(GlossaryPage::Build(rows), true).split(u'\n', Qt::SkipEmptyParts))
            EXPECT_TRUE(message.endsWith("trimming empty <dl>") ||
                        message.endsWith("cannot copy name attribute to id"))
                << message.toStdString();
    // The hostile term shows as typed, in its anchor name and its text.
    const QString page = GlossaryPage::Build({{"H" + testenv::kHostileText, "plain"}});
    // The ampersand is replaced first so the "&" of the "&lt;" and "&gt;" made later is not
    // escaped again.
    const QString escaped =
        "H" + QString(testenv::kHostileText).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
    // Only the anchor name also turns double quotes into &quot;; the text between the tags keeps
    // them as typed.
    EXPECT_TRUE(
        page.contains("<A NAME=\"" + QString(escaped).replace("\"", "&quot;") + "\">" + escaped + "</A>"));
}

TEST(GlossaryPage, TermsSortIgnoringCaseAndLocale) {
    const char* const locales[] = {"C", "tr_TR.UTF-8", "sv_SE.UTF-8"};
    for (const char* name : locales) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        QList<GlossaryEntry> rows;
        for (const QString term : {"apple", "Banana", "avocado", "Ice", "idle", "Zebra", "apple"})
            rows.insert(GlossaryPage::InsertionIndex(rows, term), {term, "d"});
        QStringList order;
        for (const GlossaryEntry& row : rows)
            order << row.term;
        EXPECT_EQ(order, QStringList({"apple", "apple", "avocado", "Banana", "Ice", "idle", "Zebra"}))
            << name;
    }
    // Restores the C locale so later tests in the same process do not run under the last locale
    // set here.
    QLocale::setDefault(QLocale::c());
}

TEST(GlossaryOfTermsWizard, AddRefusesBadRowsAndKeepsTheListSorted) {
    testenv::FakePluginHost host;
    platform::ScriptedUi ui;
    pagewizards::runOnFakeHost<frmGlossaryOfTermsWizard>(
        host, ui, "TQGlossaryOfTermsWizard", [&](frmGlossaryOfTermsWizard& w) {
            EXPECT_EQ(w.Label1()->text(), "Glossary of Terms Setup");
            EXPECT_FALSE(button(w, "&Next >").isEnabled());
            EXPECT_TRUE(button(w, "&Finish").isEnabled());
            add(w, "apple", "a fruit");
            add(w, " Banana ", " long ");
            add(w, "avocado", "green");
            struct Refused {
                QString term, definition, warning;
            };
            const Refused refused[] = {
                {"   ", "something", "Please enter a term first."},
                {"Zebra", "  ", "Please enter a definition first."},
                {" 3D ", "three", "Please enter a term beginning with a letter."},
                {"Élan", "dash", "Please enter a term beginning with a letter."},
                {"[x]", "bracket", "Please enter a term beginning with a letter."},
            };
            for (const Refused& r : refused) {
                // Each refused row warns with its own text and leaves both boxes as typed, so the
                // user can correct the entry.
                add(w, r.term, r.definition);
                EXPECT_EQ(ui.messages().back().prompt, r.warning) << r.term.toStdString();
                EXPECT_EQ(child<QLineEdit>(w, "txtTerm").text(), r.term) << "the boxes stay";
            }
            // Case is ignored in the order, so "Banana" follows "avocado", and no refused row was
            // added.
            EXPECT_EQ(terms(w), QStringList({"apple", "avocado", "Banana"}));
            EXPECT_EQ(w.Rows()[2].definition, "long");
            // Remove without a selection does nothing; with one, that row goes.
            button(w, "&Remove").click();
            // Remove with no current row leaves all three rows.
            EXPECT_EQ(terms(w).size(), 3);
            // Row 1 is "avocado", so that is the row Remove takes.
            child<QTreeWidget>(w, "lvwDefs").setCurrentItem(child<QTreeWidget>(w, "lvwDefs").topLevelItem(1));
            button(w, "&Remove").click();
            EXPECT_EQ(terms(w), QStringList({"apple", "Banana"}));
            w.Cancel();
        });
    // Five messages: one per refused row, so neither the three good rows nor either Remove showed
    // one.
    EXPECT_EQ(ui.messages().size(), 5u);
    EXPECT_EQ(ui.messages()[0].title, "Tamvex Glossary of Terms Wizard");
    EXPECT_TRUE(host.Documents.isEmpty()) << "Cancel writes nothing";
}

TEST(GlossaryOfTermsWizard, WithoutANewDocumentNothingIsWritten) {
    testenv::FakePluginHost host;
    host.Documents = {"<P>mine</P>"};
    host.Current = 0;
    // The host refuses to open a new document, so Finish has nowhere to write the page.
    host.RefuseNewDocument = true;
    platform::ScriptedUi ui;
    bool stillShown = false;
    pagewizards::runOnFakeHost<frmGlossaryOfTermsWizard>(host, ui, "TQGlossaryOfTermsWizard",
                                                         [&](frmGlossaryOfTermsWizard& w) {
                                                             add(w, "Term", "definition");
                                                             button(w, "&Finish").click();
                                                             stillShown = w.isVisible();
                                                             w.Cancel();
                                                         });
    // The window stays up after Finish, the one existing document is untouched, and a single
    // exclamation message explains why.
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(host.Documents, QStringList{"<P>mine</P>"});
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].style, platform::vbExclamation);
}

TEST(GlossaryOfTermsWizard, FromTheNewDocumentDialogThePageOpensWithTheCaretAtItsStart) {
    // Copies the plug-in into a folder of this test's own before the main window loads, so the New
    // Document dialog can list the wizard.
    pagewizards::usePlugins({"TQGlossaryOfTermsWizard"});
    testenv::LoadedMainWindow main;
    RTFEditor& editor = *main->rtbText();
    const int documents = main->documents().DocumentCount();
    pagewizards::chooseNewDocumentEntry(main.ui, "Glossary of Terms Wizard");
    // The wizard is given "Zebra" before "apple"; the page expected below lists "apple" first,
    // because the rows are kept sorted.
    main.ui.onDialog([](QDialog& window) {
        window.show();
        EXPECT_EQ(window.windowTitle(), "Glossary of Terms Wizard");
        add(window, "Zebra", "striped");
        add(window, "apple", "a fruit");
        button(window, "&Finish").click();
        EXPECT_FALSE(window.isVisible());
        return window.result();
    });
    main->documents().ShowNewDocumentDialog();
    // Exactly one new document is opened for the page.
    ASSERT_EQ(main->documents().DocumentCount(), documents + 1);
    // CRLF and bare CR in the editor text both become LF, and the built page's CRLFs likewise, so
    // only the content is compared.
    EXPECT_EQ(editor.Text().replace("\r\n", "\n").replace('\r', '\n'),
              GlossaryPage::Build({{"apple", "a fruit"}, {"Zebra", "striped"}}).replace("\r\n", "\n"));
    EXPECT_EQ(editor.SelStart(), 0);
}
