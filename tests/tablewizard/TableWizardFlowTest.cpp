// The table wizard run by the real plug-in host in a real main window
// offscreen: from "Selected Text to Table" and the Tools menu, with data from
// the selection and the clipboard, its refusals and its one setting.
#include "Dev/Plugins/TableWizard/ImportData.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "core/WorkInFlight.h"
#include "documents/DocumentWorkspace.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/frmMain.h"
#include "projects/PluginLibrary.h"
#include "tests/support/LoadedMainWindow.h"
#include "tests/support/PageProbe.h"
#include "tests/support/WebViewText.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

// Object name of the label showing the current page's title; header() reads it to tell which page
// the wizard is on.
const QString kHeader = QStringLiteral("Label1");

// Matches the caption exactly, including the mnemonic &. On a miss it records a non-fatal failure
// and returns a static, unparented button, so the caller's click still has a target and the test
// goes on.
QPushButton& button(QWidget& window, const char* caption) {
    for (QPushButton* found : window.findChildren<QPushButton*>())
        if (found->text() == QLatin1String(caption))
            return *found;
    ADD_FAILURE() << caption;
    static QPushButton none;
    return none;
}

// Finds a descendant by object name, and EXPECT_NE reports a missing one by name.
template <class T> T& child(QWidget& window, const QString& name) {
    T* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return *found;
}

QString header(QWidget& window) {
    return child<QLabel>(window, kHeader).text();
}

class TableWizardFlowTest : public ::testing::Test {
protected:
    // Each test gets a fresh folder holding only a copy of the built plug-in, and PluginLibrary is
    // pointed there so the host loads the wizard from it. TearDown points it back at no folder.
    void SetUp() override {
        const QString folder = testenv::makeTempDir("tablewizard") + u'/';
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(TAMVEX_PLUGIN_DIR "/TQTableWizard.so"), folder + "TQTableWizard.so"));
        PluginLibrary::SetFolder(folder);
    }
    void TearDown() override { PluginLibrary::SetFolder(QString()); }

    // Opens a document holding text, with `selected` selected in it.
    void open(const QString& text, const QString& selected) {
        // With an empty selected string, indexOf returns 0, so the caret sits at the start with
        // nothing selected. The table then goes in front of the text, as the clipboard test
        // expects.
        RTFEditor& editor = *main->rtbText();
        editor.SetText(text);
        editor.SetSelStart(int(text.indexOf(selected)));
        editor.SetSelLength(int(selected.size()));
    }

    QStringList warnings() {
        // Only boxes titled with the wizard's caption count, so other prompts of the main window
        // stay out of the comparisons.
        QStringList prompts;
        for (const platform::MessageRequest& box : main.ui.messages())
            if (box.title == "Tamvex Table Wizard")
                prompts << box.prompt;
        return prompts;
    }

    testenv::LoadedMainWindow main;
};

} // namespace

TEST_F(TableWizardFlowTest, SelectedTextBecomesATableInItsPlace) {
    // The selection is the two lines between the <P> lines, so the table replaces exactly them and
    // the CRLF before </P> stays.
    open("<P>\r\nName,Size\r\na,1\r\n</P>", "Name,Size\r\na,1");
    bool shown = false;
    // The callback drives the dialog once it opens and hands back window.result() after Finish,
    // Cancel or a close.
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        shown = true;
        EXPECT_EQ(window.windowTitle(), "Table Wizard");
        EXPECT_EQ(header(window), "Table Data Source");
        // With text selected, the first source option, the selection, is already chosen.
        EXPECT_TRUE(child<QRadioButton>(window, "opgImport1").isChecked());
        button(window, "&Next >").click();
        EXPECT_EQ(header(window), "Table Data Format");
        button(window, "&Next >").click();
        EXPECT_EQ(header(window), "Table Setup");
        // Two rows were read from the selection. The colspan bar stays disabled until a cell is
        // pressed in the sample, as the spans test shows.
        EXPECT_EQ(child<QScrollBar>(window, "vsbRows").value(), 2);
        EXPECT_FALSE(child<QScrollBar>(window, "vsbColspan").isEnabled());
        button(window, "&Finish").click();
        return window.result();
    });
    main->FunctionDispatch("Selected Text to Table");
    ASSERT_TRUE(shown);
    // The inserted markup ends in CRLF, and the CRLF that followed the selection stays, which
    // leaves the blank line before </P>.
    EXPECT_EQ(main->rtbText()->Text(),
              "<P>\r\n<TABLE>\r\n<TR>\r\n\t<TD>\r\n\tName\r\n\t</TD>\r\n\t<TD>\r\n\tSize\r\n\t"
              "</TD>\r\n</TR>\r\n<TR>\r\n\t<TD>\r\n\ta\r\n\t</TD>\r\n\t<TD>\r\n\t1\r\n\t</TD>"
              "\r\n</TR>\r\n</TABLE>\r\n\r\n</P>");
    // Finish stores the untouched sample-data box as 1.
    EXPECT_EQ(modMain::GetRegEntry(QStringLiteral("Plugins\\Table Wizard"), "InsertSampleData"), "1");
}

TEST_F(TableWizardFlowTest, ClipboardTextOrOnlyRichTextIsImported) {
    // A new QMimeData is made each round because the clipboard takes ownership of what is set on
    // it.
    const auto richOnly = [] {
        auto* data = new QMimeData;
        data->setData("text/rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 x,y}");
        return data;
    };
    const auto textOnly = [] {
        auto* data = new QMimeData;
        data->setText("x,y");
        return data;
    };
    // The first round offers only plain text and the second only RTF; both must give the same
    // one-row table.
    for (const auto& make : {std::function<QMimeData*()>(textOnly), std::function<QMimeData*()>(richOnly)}) {
        // Nothing is selected, so the selection source is disabled and the clipboard source is
        // picked by hand. The SetText in open() replaces the table the previous round inserted.
        open("<P></P>", "");
        QApplication::clipboard()->setMimeData(make());
        main.ui.onDialog([&](QDialog& window) {
            window.show();
            EXPECT_FALSE(child<QRadioButton>(window, "opgImport1").isEnabled());
            child<QRadioButton>(window, "opgImport2").setChecked(true);
            button(window, "&Next >").click();
            // Clipboard data passes through the format page, so two Nexts reach setup.
            button(window, "&Next >").click();
            button(window, "&Finish").click();
            return window.result();
        });
        main->FunctionDispatch("Table Wizard");
        EXPECT_EQ(main->rtbText()->Text(),
                  "<TABLE>\r\n<TR>\r\n\t<TD>\r\n\tx\r\n\t</TD>\r\n\t<TD>\r\n\ty\r\n\t</TD>\r\n"
                  "</TR>\r\n</TABLE>\r\n<P></P>");
    }
}

TEST_F(TableWizardFlowTest, RefusedDataLeavesThePageAndTheGrid) {
    struct Case {
        const char* name;
        QString selection;
        int source;
        QString warning;
        const char* pageAfter;
    };
    const QString tooTall = QStringLiteral("x\r\n").repeated(1000);
    // Sources follow the option buttons: 1 is the selection, 2 the clipboard, 3 a file. The
    // clipboard is cleared and the file box never filled, so those two are refused on the source
    // page. Blanks are refused only once they are cut on the format page.
    const std::vector<Case> cases = {
        {"empty clipboard", "a,b", 2, ImportData::kClipboardEmpty, "Table Data Source"},
        {"no file", "a,b", 3, ImportData::kNoFile, "Table Data Source"},
        {"blanks only", "   ", 1, ImportData::kNoData, "Table Data Format"},
        // Data no format takes is refused before the data page shows it.
        {"1000 rows", tooTall, 1, ImportData::kTooLarge, "Table Data Source"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        open(QStringLiteral("<P>") + test.selection + QStringLiteral("</P>"), test.selection);
        QApplication::clipboard()->clear();
        // Counts the messages shown before this case, so the check below sees only what the case
        // added.
        const int before = int(main.ui.messages().size());
        main.ui.onDialog([&](QDialog& window) {
            window.show();
            child<QRadioButton>(window, QStringLiteral("opgImport%1").arg(test.source)).setChecked(true);
            button(window, "&Next >").click();
            // Only the selection source reaches the format page. The second Next must meet the
            // refusal there, or on the source page again for data that is too large.
            if (test.source == 1)
                button(window, "&Next >").click();
            EXPECT_EQ(header(window), test.pageAfter);
            // vsbRows still shows the default 2, because refused data never reaches the grid.
            EXPECT_EQ(child<QScrollBar>(window, "vsbRows").value(), 2);
            window.close();
            return window.result();
        });
        main->FunctionDispatch("Table Wizard");
        // There must be at least one new message, and the last of them is the one the case
        // expects.
        ASSERT_GT(main.ui.messages().size(), before);
        EXPECT_EQ(warnings().last(), test.warning);
        // Closing the window leaves the document as it was.
        EXPECT_EQ(main->rtbText()->Text(), QStringLiteral("<P>") + test.selection + QStringLiteral("</P>"));
    }
}

TEST_F(TableWizardFlowTest, AWideCommaFileIsRefusedBeforeItIsShown) {
    const QString path = testenv::makeTempDir("tabledata") + QStringLiteral("/wide.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 20,000 commas on one line, far past what the comma format takes. Neither a tab nor a line
    // break occurs in it.
    file.write(QByteArrayLiteral("field,").repeated(20000) + "end");
    file.close();
    open("<P></P>", "");
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        child<QRadioButton>(window, "opgImport3").setChecked(true);
        child<QLineEdit>(window, "txtFile").setText(path);
        button(window, "&Next >").click();
        EXPECT_EQ(header(window), "Table Data Source");
        // The data box stays empty because the file is refused before its text is shown.
        EXPECT_TRUE(child<QPlainTextEdit>(window, "txtData").toPlainText().isEmpty());
        window.close();
        return window.result();
    });
    main->FunctionDispatch("Table Wizard");
    // Exactly one warning: the refusal at Next.
    EXPECT_EQ(warnings(), QStringList{ImportData::kTooLarge});
    EXPECT_EQ(main->rtbText()->Text(), "<P></P>");
}

// A file's data is read, then cut into cells, and the table's markup is
// written for the preview and for Finish, each beside the window: an ending
// heard meanwhile leaves the page, the data box, the grid and the document
// as they were, and the same step taken again goes through.
TEST_F(TableWizardFlowTest, AnEndingDuringAnImportOrItsMarkupLeavesEverythingAsItWas) {
    const QString path = testenv::makeTempDir("tabledata") + QStringLiteral("/large.csv");
    QStringList lines;
    // 999 rows of 8 cells, 999 being the most rows that pass. Each cell is named by its row and
    // column so both ends of the inserted table can be checked.
    for (int r = 1; r <= 999; ++r)
        lines << QStringLiteral("R%1 C1,R%1 C2,R%1 C3,R%1 C4,R%1 C5,R%1 C6,R%1 C7,R%1 C8").arg(r);
    ASSERT_TRUE(testenv::writeFile(path, lines.join("\r\n").toUtf8()));
    const auto endingAtNext = [](QDialog& window) {
        // The call is queued, so StopAll runs only when the event loop next processes events,
        // which the test expects to happen while the step the click started is still under way.
        QMetaObject::invokeMethod(
            qApp, [] { WorkInFlight::StopAll(); }, Qt::QueuedConnection);
        button(window, "&Next >").click();
    };
    open("<P></P>", "");
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        child<QRadioButton>(window, "opgImport3").setChecked(true);
        child<QLineEdit>(window, "txtFile").setText(path);
        endingAtNext(window);
        EXPECT_EQ(header(window), "Table Data Source");
        // The ended read left the source page and an empty data box. The same Next then goes
        // through.
        EXPECT_TRUE(child<QPlainTextEdit>(window, "txtData").toPlainText().isEmpty());
        button(window, "&Next >").click();
        EXPECT_EQ(header(window), "Table Data Format");
        // The data box shows the file's text, with its CRLF line ends as LF.
        EXPECT_EQ(child<QPlainTextEdit>(window, "txtData").toPlainText(), lines.join(u'\n'));
        endingAtNext(window);
        EXPECT_EQ(header(window), "Table Data Format");
        // The ended cutting must leave the default 2 by 2 grid.
        EXPECT_EQ(child<QScrollBar>(window, "vsbRows").value(), 2);
        EXPECT_EQ(child<QScrollBar>(window, "vsbColumns").value(), 2);
        button(window, "&Next >").click();
        EXPECT_EQ(header(window), "Table Setup");
        EXPECT_EQ(child<QScrollBar>(window, "vsbRows").value(), 999);
        EXPECT_EQ(child<QScrollBar>(window, "vsbColumns").value(), 8);
        // Two Nexts go from setup to table attributes, then to cell attributes.
        button(window, "&Next >").click();
        button(window, "&Next >").click();
        EXPECT_EQ(header(window), "Table Cell Attributes");
        // Here the ending meets the writing of the preview's markup, so the page stays.
        endingAtNext(window);
        EXPECT_EQ(header(window), "Table Cell Attributes");
        button(window, "&Next >").click();
        EXPECT_EQ(header(window), "Table Preview");
        QMetaObject::invokeMethod(
            qApp, [] { WorkInFlight::StopAll(); }, Qt::QueuedConnection);
        // Finish is ended while its markup is written, so the document is unchanged and the window
        // stays open. The second Finish then inserts the table.
        button(window, "&Finish").click();
        EXPECT_EQ(main->rtbText()->Text(), "<P></P>");
        EXPECT_TRUE(window.isVisible());
        button(window, "&Finish").click();
        return window.result();
    });
    main->FunctionDispatch("Table Wizard");
    // Endings are not refusals, so no warning is shown.
    EXPECT_EQ(warnings(), QStringList());
    const QString text = main->rtbText()->Text();
    EXPECT_TRUE(text.startsWith("<TABLE>\r\n<TR>\r\n\t<TD>\r\n\tR1 C1\r\n")) << text.left(80).toStdString();
    EXPECT_TRUE(text.endsWith("\tR999 C8\r\n\t</TD>\r\n</TR>\r\n</TABLE>\r\n<P></P>"))
        << text.right(80).toStdString();
    // One <TR> per row of the file.
    EXPECT_EQ(text.count("<TR>"), 999);
}

TEST_F(TableWizardFlowTest, ANumberBoxThatHoldsNoNumberKeepsTheWizardOpen) {
    open("<P></P>", "");
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        // With nothing selected, two Nexts go from the source page through setup to table
        // attributes, with no format page.
        for (int page = 0; page < 2; ++page)
            button(window, "&Next >").click();
        EXPECT_EQ(header(window), "Table Attributes");
        child<QLineEdit>(window, "txtCellspacing").setText("abc");
        // Both Next and Finish are refused with the same warning while the box holds abc, so it
        // appears twice.
        button(window, "&Next >").click();
        EXPECT_EQ(header(window), "Table Attributes");
        button(window, "&Finish").click();
        EXPECT_TRUE(window.isVisible());
        child<QLineEdit>(window, "txtCellspacing").setText("3");
        button(window, "&Next >").click();
        // The width lands on cell (1,1), as its warning and the final WIDTH=40% show.
        child<QLineEdit>(window, "txtTDWidth").setText("wide");
        button(window, "&Next >").click();
        EXPECT_EQ(header(window), "Table Cell Attributes");
        child<QLineEdit>(window, "txtTDWidth").setText("40%");
        button(window, "&Finish").click();
        return window.result();
    });
    main->FunctionDispatch("Table Wizard");
    const QString whole = QStringLiteral("Please enter a whole number, 0 or more, for \"Cell Spacing\".");
    EXPECT_EQ(warnings(),
              QStringList({whole, whole,
                           "Please enter a whole number or a percentage for \"Width\" of the cell in "
                           "row 1, column 1."}));
    // Only the corrected values are written.
    EXPECT_TRUE(main->rtbText()->Text().startsWith("<TABLE CELLSPACING=3>\r\n<TR>\r\n\t<TD WIDTH=40%>"))
        << main->rtbText()->Text().toStdString();
}

TEST_F(TableWizardFlowTest, CancelWritesTheSettingAndNothingElse) {
    open("<P>a,b</P>", "a,b");
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        // Unticking the box and cancelling must still store the setting, as 0, while the document
        // stays as it was.
        child<QCheckBox>(window, "chkInsertSampleData").setChecked(false);
        button(window, "&Cancel").click();
        return window.result();
    });
    main->FunctionDispatch("Selected Text to Table");
    EXPECT_EQ(main->rtbText()->Text(), "<P>a,b</P>");
    EXPECT_EQ(modMain::GetRegEntry(QStringLiteral("Plugins\\Table Wizard"), "InsertSampleData"), "0");
}

TEST_F(TableWizardFlowTest, ThePreviewIsWrittenAndShownByTheWebEngine) {
    open("<P></P>", "");
    QString shownText;
    QByteArray written;
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        // Source, setup, table attributes and cell attributes lead to the preview.
        for (int page = 0; page < 4; ++page)
            button(window, "&Next >").click();
        EXPECT_EQ(header(window), "Table Preview");
        auto& view = child<QWebEngineView>(window, "brwWebBrowser");
        // Waits until the web view shows cell (2,2)'s sample text, since the view loads
        // asynchronously.
        shownText = testenv::ShownTextOnceItHolds(view, "[Cell 2, 2]");
        written = [&view] {
            // The view loads a file, so its URL path is the preview file on disk; its bytes are
            // read while the wizard is still open.
            QFile file(view.url().path());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        EXPECT_FALSE(shownText.isEmpty());
        EXPECT_TRUE(shownText.contains("[Cell 1, 2]")) << shownText.toStdString();
        button(window, "&Finish").click();
        return window.result();
    });
    main->FunctionDispatch("Table Wizard");
    // The file starts with the UTF-8 byte-order mark and wraps the table in a complete HTML page.
    // Empty cells hold sample text there, which never reaches the document.
    EXPECT_TRUE(written.startsWith(
        "\xEF\xBB\xBF<HTML><HEAD><TITLE>Table Sample</TITLE></HEAD><BODY><TABLE>\r\n<TR>\r\n"));
    EXPECT_TRUE(written.contains("\t<TD>\r\n[Cell 1, 1]\t</TD>\r\n"));
    EXPECT_TRUE(written.endsWith("</TABLE>\r\n</HTML>\r\n"));
    EXPECT_FALSE(main->rtbText()->Text().contains("[Cell"));
}

TEST_F(TableWizardFlowTest, ClickedCellsTakeSpansThatSmallerGridsCut) {
    open("<P></P>", "");
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        button(window, "&Next >").click();
        EXPECT_EQ(header(window), "Table Setup");
        auto& sample = child<QWidget>(window, "picSample");
        auto& columns = child<QScrollBar>(window, "vsbColumns");
        auto& colspan = child<QScrollBar>(window, "vsbColspan");
        auto& rowspan = child<QScrollBar>(window, "vsbRowspan");
        // On a 3 by 2 grid, the press at (5,5) picks cell (1,1), whose colspan may reach all 3
        // columns.
        columns.setValue(3);
        QTest::mouseClick(&sample, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(colspan.isEnabled());
        EXPECT_EQ(colspan.maximum(), 3);
        colspan.setValue(3);
        rowspan.setValue(2);
        EXPECT_EQ(child<QLabel>(window, "lblColspan").text(), "3");
        // A press on a covered position selects its owner.
        QTest::mouseClick(&sample, Qt::LeftButton, {}, QPoint(sample.width() - 8, sample.height() - 8));
        // (1,1) now spans all 3 columns and 2 rows, so the press near the far corner lands on
        // covered (3,2), and the bars show (1,1)'s spans.
        EXPECT_EQ(colspan.value(), 3);
        EXPECT_EQ(rowspan.value(), 2);
        // Shrinking cuts the selected cell's spans and the bars follow: 2 columns leave colspan 2,
        // and 1 row leaves rowspan 1. Growing back to 2 columns leaves colspan at 1 rather than
        // restoring it.
        columns.setValue(2);
        EXPECT_EQ(colspan.value(), 2);
        child<QScrollBar>(window, "vsbRows").setValue(1);
        EXPECT_EQ(rowspan.value(), 1);
        columns.setValue(1);
        columns.setValue(2);
        EXPECT_EQ(colspan.value(), 1);
        button(window, "&Next >").click();
        button(window, "&Next >").click();
        EXPECT_EQ(header(window), "Table Cell Attributes");
        child<QLineEdit>(window, "txtTDContent").setText("<B>x</B>");
        child<QCheckBox>(window, "chkTDHeader").setChecked(true);
        // The editor reaches the cell when another cell is pressed.
        QTest::mouseClick(&sample, Qt::LeftButton, {}, QPoint(sample.width() - 8, 5));
        // (2,1) has no content, so the box now shows it. (1,1) kept its content and header, as the
        // final TH shows.
        EXPECT_TRUE(child<QLineEdit>(window, "txtTDContent").text().isEmpty());
        child<QLineEdit>(window, "txtTDWidth").setText("50%");
        child<QScrollBar>(window, "vsbRows").setValue(1);
        button(window, "&Finish").click();
        return window.result();
    });
    main->FunctionDispatch("Table Wizard");
    // One row: the header cell (1,1) with its markup as typed, then (2,1) with its width.
    EXPECT_EQ(main->rtbText()->Text(),
              "<TABLE>\r\n<TR>\r\n\t<TH>\r\n\t<B>x</B>\r\n\t</TH>\r\n\t<TD WIDTH=50%>\r\n\t</TD>\r\n"
              "</TR>\r\n</TABLE>\r\n<P></P>");
}

TEST_F(TableWizardFlowTest, APreviewThatCannotBeWrittenShowsThePageItself) {
    open("<P></P>", "");
    // No folder can be made for the preview file, and an older page must not
    // be what shows.
    const QByteArray temp = qgetenv("TMPDIR");
    // On Unix, Qt's temporary path is read from TMPDIR. Pointing it at a missing folder under the
    // program path makes writing the preview file fail.
    qputenv("TMPDIR", QFile::encodeName(modMain::ProgramPath() + "no such folder"));
    QString shownText;
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        for (int page = 0; page < 4; ++page)
            button(window, "&Next >").click();
        // Cell (2,2)'s sample text exists only in this run's markup, so seeing it shows the page
        // was built from this grid.
        shownText =
            testenv::ShownTextOnceItHolds(child<QWebEngineView>(window, "brwWebBrowser"), "[Cell 2, 2]");
        EXPECT_FALSE(shownText.isEmpty());
        window.close();
        return window.result();
    });
    main->FunctionDispatch("Table Wizard");
    // qgetenv gives a null array when TMPDIR was unset, so it is unset again rather than set to
    // empty.
    temp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", temp);
    EXPECT_EQ(main->rtbText()->Text(), "<P></P>");
}

// A cell's markup is the user's data, imported from files and the clipboard:
// its script reads only what the document's own preview may read (its site),
// nothing of the data folder (saved passwords) or beyond, and cannot take
// the preview elsewhere. The preview file lies in a private folder that goes
// with the wizard.
TEST_F(TableWizardFlowTest, AScriptInACellReadsOnlyTheDocumentsSiteAndStays) {
    // site is the document's folder and outside a separate temporary folder. The passwords file is
    // written into the program's data folder.
    const QString site = testenv::makeTempDir("site");
    const QString outside = testenv::makeTempDir("private");
    testenv::WriteSite(site);
    ASSERT_TRUE(testenv::writeFile(site + "/index.html", "<P></P>"));
    ASSERT_TRUE(testenv::writeFile(outside + "/secret.txt", "secret text"));
    // ProgramPath ends in a separator, as the appended config path here and the chopped(1) below
    // rely on.
    const QString passwords = modMain::ProgramPath() + "config/servers.dat";
    ASSERT_TRUE(testenv::writeFile(passwords, "saved password"));
    ASSERT_TRUE(main->documents().OpenDocument(site + "/index.html", false, false, false));
    // Files are named by their paths on the preview's own address, and the
    // data folder's by its file: address as well.
    const QStringList asked = {outside + "/secret.txt", QUrl::fromLocalFile(passwords).toString(), passwords,
                               site + "/inside.txt"};
    // The probe script goes into a single-line content box, so its line breaks become spaces.
    const QByteArray script = testenv::ProbeScript(asked, testenv::AwayPage(site)).replace('\n', ' ');
    QString answer;
    QString previewFolder;
    QFile::Permissions folderPermissions;
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        // Three Nexts reach the cell attributes page, where the script becomes (1,1)'s content.
        for (int page = 0; page < 3; ++page)
            button(window, "&Next >").click();
        EXPECT_EQ(header(window), "Table Cell Attributes");
        child<QLineEdit>(window, "txtTDContent")
            .setText("<script>" + QString::fromUtf8(script) + "</script>");
        button(window, "&Next >").click();
        auto& view = child<QWebEngineView>(window, "brwWebBrowser");
        // The probe reports through the page title, with one answer per asked path, in order,
        // separated by |.
        answer = testenv::ProbedTitle(*view.page());
        // The preview folder and its permissions are read while the wizard is open, because the
        // folder goes with it.
        previewFolder = QFileInfo(view.url().path()).path();
        folderPermissions = QFileInfo(previewFolder).permissions();
        button(window, "&Cancel").click();
        return window.result();
    });
    main->FunctionDispatch("Table Wizard");
    // Only inside.txt in the document's folder is read. The other folder's file and the data file,
    // under both of its names, are refused.
    EXPECT_EQ(answer.toStdString(), "refused|refused|refused|read:site text");
    EXPECT_FALSE(previewFolder.startsWith(modMain::ProgramPath().chopped(1))) << previewFolder.toStdString();
    // No group or other bit may be set on the preview folder, so only its owner can reach it.
    EXPECT_EQ(folderPermissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                   QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_FALSE(QFileInfo::exists(previewFolder)) << "the private folder goes with the wizard";
}
