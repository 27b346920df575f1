// The design surface on the real web engine, offscreen.
#include "documents/HTMLEditor.h"

#include "platform/UiSeam.h"
#include "tests/documents/DesignPageScripts.h"
#include "tests/support/TestEnvironment.h"

#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int kWait = testenv::kWaitMs;

class DesignEditor : public ::testing::Test {
protected:
    void SetUp() override {
        editor.resize(600, 400);
        editor.show();
    }

    bool load(const QString& html, const QString& base = QString()) {
        QSignalSpy done(&editor, &DesignSurface::DocumentComplete);
        editor.SetDocumentHTML(html);
        editor.SetBaseURL(base);
        return done.wait(kWait) && !editor.Busy();
    }

    // Runs a script in the editor's script world and gives its value.
    QVariant page(const QString& script) { return designtest::RunInPage(editor, script, kWait); }

    // Runs a script that moves the selection, and waits until the surface
    // has heard of it.
    void selectBy(const QString& script) {
        QSignalSpy changed(&editor, &DesignSurface::DisplayChanged);
        ASSERT_TRUE(page(script).toBool()) << script.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !changed.isEmpty(); }, kWait));
    }

    // Selects the first occurrence of a text in the body, across elements.
    void select(const QString& text) { selectBy(designtest::SelectTextScript(text)); }

    // Selects the contents of a table cell (0-based row and cell).
    void selectCell(int row, int cell) {
        selectBy(QStringLiteral("(() => { const c = document.querySelector('table').rows[%1].cells[%2];"
                                " const r = document.createRange(); r.selectNodeContents(c);"
                                " getSelection().removeAllRanges(); getSelection().addRange(r);"
                                " return true; })()")
                     .arg(row)
                     .arg(cell));
    }

    HTMLEditor editor;
};

TEST_F(DesignEditor, ReadsARealPageBackWithoutTracesOfTheEditing) {
    const QString original = QStringLiteral(
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"
        "<html><head><title>Trips</title><meta name=\"author\" content=\"me\">"
        "<style>p { color: navy }</style><script>document.write('never run')</script></head>"
        "<body bgcolor=\"#ffffff\"><!-- a note --><h1 align=\"center\">Trips &amp; walks</h1>"
        "<p>First <i>line</i>.</p><table border=\"1\"><tr><td>a</td><td>b</td></tr></table>"
        "<a name=\"end\"></a></body></html>");
    ASSERT_TRUE(load(original));
    EXPECT_FALSE(editor.IsDirty()) << "nothing changed yet";
    const QString read = editor.DocumentHTML();
    for (const char* kept : {"<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\"", "<title>Trips</title>",
                             "<!-- a note -->", "Trips &amp; walks", "<i>line</i>", "bgcolor=\"#ffffff\"",
                             "document.write('never run')", "<td>b</td>", "<a name=\"end\"></a>"})
        EXPECT_TRUE(read.contains(QString::fromUtf8(kept))) << kept << "\n" << read.toStdString();
    for (const char* trace : {"designmode", "contenteditable", "never run</", "tq.", "outline", "~tqdesign"})
        EXPECT_FALSE(read.contains(QString::fromUtf8(trace), Qt::CaseInsensitive)) << trace;
    editor.SetShowBorders(true);
    editor.SetShowDetails(true);
    EXPECT_EQ(editor.DocumentHTML(), read) << "display aids are not part of the page";
    ASSERT_TRUE(load(read));
    EXPECT_EQ(editor.DocumentHTML(), read) << "a second round changes nothing";
}

TEST_F(DesignEditor, BaseUrlFormAndRelativePicturesFromTheBaseFolder) {
    for (const auto& [folder, url] :
         std::vector<std::pair<QString, QString>>{{"", "file://"},
                                                  {"/home/u/site/", "file:///home/u/site/"},
                                                  {"C:\\Web\\Site\\", "file://C|/Web/Site/"}}) {
        editor.SetBaseURL(folder);
        EXPECT_EQ(editor.BaseURL(), url);
    }
    const QString folder = testenv::makeTempDir("design base");
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder + "/pic.png"));
    ASSERT_TRUE(load("<p><img src=\"pic.png\"></p>", folder + "/"));
    EXPECT_EQ(page("document.images[0].naturalWidth").toInt(), 7) << "the picture came from the base folder";
    EXPECT_TRUE(editor.DocumentHTML().contains("src=\"pic.png\"")) << "the reference stays relative";
}

TEST_F(DesignEditor, BoldOverASelectionIsLatchedAndUnknownOrDisabledCommandsChangeNothing) {
    ASSERT_TRUE(load("<p>plain words here</p>"));
    select("words"); // the selection change is reported
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.SelectionType() == QString("Text"); }, kWait))
        << "got " << testing::PrintToString(editor.SelectionType());
    EXPECT_EQ(editor.QueryStatus(5000), 3);
    editor.ExecCommand(5000, 2);
    EXPECT_EQ(editor.QueryStatus(5000), 7);
    EXPECT_TRUE(editor.DocumentHTML().contains("<b>words</b>")) << editor.DocumentHTML().toStdString();
    EXPECT_TRUE(editor.IsDirty());

    select("plain");
    const QString before = editor.DocumentHTML();
    EXPECT_EQ(editor.QueryStatus(4242), 0);
    EXPECT_FALSE(editor.ExecCommand(4242, 2).isValid());
    EXPECT_EQ(editor.QueryStatus(5029), 1) << "merge needs cells";
    EXPECT_FALSE(editor.ExecCommand(5029, 2).isValid());
    EXPECT_FALSE(editor.ExecCommand(5021, 2).isValid()) << "no row outside a table";
    EXPECT_EQ(editor.DocumentHTML(), before);

    select("words");
    editor.ExecCommand(5000, 2);
    select("plain words");
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.QueryStatus(5000) == 3; }, kWait))
        << "got " << testing::PrintToString(editor.QueryStatus(5000)); // no longer bold
    editor.ExecCommand(5023, 2);
    select("plain words here");
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.QueryStatus(5023) == 11; }, kWait))
        << "got " << testing::PrintToString(editor.QueryStatus(5023)); // partly italic
}

TEST_F(DesignEditor, TableCommandsOnATwoByTwoTable) {
    const QString fixture = "<table border=\"1\"><tr><td>a</td><td>b</td></tr><tr><td>c</td><td "
                            "colspan=\"2\">d</td></tr></table>";
    struct Case {
        const char* name;
        int command;
        int row, cell;
        QList<int> cellsPerRow; // after the command; empty: the table is gone
    };
    const Case cases[] = {
        {"insert row", 5021, 0, 0, {2, 2, 2}},  {"insert column", 5020, 0, 1, {3, 3}},
        {"insert cell", 5019, 1, 0, {2, 3}},    {"delete rows", 5007, 1, 0, {2}},
        {"delete columns", 5006, 0, 0, {1, 1}}, {"delete cells", 5005, 0, 1, {1, 2}},
        {"split cell", 5047, 1, 1, {2, 3}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(load(fixture)) << c.name;
        selectCell(c.row, c.cell);
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor.QueryStatus(c.command) >= 3; }, kWait)) << c.name;
        EXPECT_TRUE(editor.ExecCommand(c.command, 2).isValid()) << c.name;
        EXPECT_EQ(
            page("Array.from(document.querySelectorAll('tr')).map(r => r.cells.length)").toList().size(),
            c.cellsPerRow.size())
            << c.name;
        const QVariantList counts =
            page("Array.from(document.querySelectorAll('tr')).map(r => r.cells.length)").toList();
        for (int i = 0; i < counts.size() && i < c.cellsPerRow.size(); ++i)
            EXPECT_EQ(counts[i].toInt(), c.cellsPerRow[i]) << c.name << " row " << i;
        EXPECT_TRUE(editor.IsDirty()) << c.name;
    }

    ASSERT_TRUE(load(fixture));
    selectCell(0, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.QueryStatus(5021) >= 3; }, kWait));
    EXPECT_EQ(editor.QueryStatus(5047), 1) << "a single cell does not split";
    selectBy("(() => { const t = document.querySelector('table'); const r = document.createRange();"
             " r.setStart(t.rows[0].cells[0].firstChild, 0); r.setEnd(t.rows[0].cells[1].firstChild, 1);"
             " getSelection().removeAllRanges(); getSelection().addRange(r); return true; })()");
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.QueryStatus(5029) == 3; }, kWait))
        << "got " << testing::PrintToString(editor.QueryStatus(5029));
    editor.ExecCommand(5029, 2);
    EXPECT_EQ(page("document.querySelector('tr').cells.length").toInt(), 1);
    EXPECT_EQ(page("document.querySelector('td').colSpan").toInt(), 2);
    EXPECT_EQ(page("document.querySelector('td').textContent").toString(), "a b");

    ASSERT_TRUE(load("<p>before</p><p>after</p>"));
    select("before");
    editor.InsertTable(2, 3, "border=\"2\" width=\"50%\"", "valign=\"top\"");
    EXPECT_EQ(page("document.querySelectorAll('table[border=\"2\"][width=\"50%\"] tr').length").toInt(), 2);
    EXPECT_EQ(page("document.querySelectorAll('td[valign=top]').length").toInt(), 6);
    EXPECT_TRUE(editor.DocumentHTML().contains("after"));
    editor.InsertTable(1, 1, "onclick=x><script>bad()</script", "");
    EXPECT_EQ(page("document.querySelectorAll('body script').length").toInt(), 0)
        << "attribute text never makes elements";
}

TEST_F(DesignEditor, TypingMarksTheDocumentChangedAndASwallowedKeyNeverArrives) {
    ASSERT_TRUE(load("<p>start</p>"));
    EXPECT_FALSE(editor.IsDirty());
    int heardShift = -1;
    QObject::connect(&editor, &DesignSurface::KeyDown, [&](int& KeyCode, int& Shift) {
        heardShift = Shift;
        if (KeyCode == 'X')
            KeyCode = 0;
    });
    editor.setFocus();
    QWidget* keys = editor.view()->focusProxy();
    ASSERT_NE(keys, nullptr);
    QTest::keyClicks(keys, "aXb");
    QTest::keyClick(keys, Qt::Key_X, Qt::ShiftModifier);
    EXPECT_EQ(heardShift, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.DocumentHTML().contains("abstart"); }, kWait));
    EXPECT_FALSE(editor.DocumentHTML().contains("X", Qt::CaseInsensitive));
    EXPECT_TRUE(editor.IsDirty());
}

TEST_F(DesignEditor, ARightClickAsksTheHostForItsMenuWhereItWasMade) {
    ASSERT_TRUE(load("<p>some text to click on</p>"));
    QList<QPoint> asked;
    QObject::connect(&editor, &DesignSurface::ShowContextMenu,
                     [&](int& X, int& Y) { asked << QPoint(X, Y); });
    QWidget* mouse = editor.view()->focusProxy();
    ASSERT_NE(mouse, nullptr);
    QTest::mouseClick(mouse, Qt::RightButton, {}, QPoint(30, 15));
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.size() == 1; }, kWait))
        << "got " << testing::PrintToString(asked.size());
    EXPECT_EQ(asked.first(), QPoint(30, 15));
}

TEST_F(DesignEditor, APageOverTwoMegabytesLoads) {
    QString big = "<html><body>";
    for (int i = 0; big.size() < 2600000; ++i)
        big +=
            QStringLiteral("<p>Paragraph %1 of a long page, with words to fill it out nicely.</p>\n").arg(i);
    big += "<p>the very end</p></body></html>";
    ASSERT_TRUE(load(big));
    const QString read = editor.DocumentHTML();
    EXPECT_GT(read.size(), 2600000);
    EXPECT_TRUE(read.contains("<p>the very end</p>"));
}

TEST_F(DesignEditor, AMalformedPageLoadsEditsAndKeepsItsText) {
    ASSERT_TRUE(load("<p>first part<div>unclosed <b>strong<p>a < b stray <script>alert(1)</script>"
                     "<table><tr><td>cell text<p>last"));
    select("first");
    editor.ExecCommand(5023, 2);
    const QString read = editor.DocumentHTML();
    EXPECT_TRUE(read.contains("<i>first</i> part")) << read.toStdString();
    for (const char* kept : {"unclosed", "strong", "a &lt; b stray", "alert(1)", "cell text", "last"})
        EXPECT_TRUE(read.contains(QString::fromUtf8(kept))) << kept << "\n" << read.toStdString();
}

TEST_F(DesignEditor, TextBlocksWrapOrReplaceTheSelection) {
    ASSERT_TRUE(load("<p>one two three</p>"));
    select("two");
    editor.InsertTextBlock("<em>", "</em>");
    EXPECT_TRUE(editor.DocumentHTML().contains("one <em>two</em> three"))
        << editor.DocumentHTML().toStdString();
    select("three");
    editor.InsertTextBlock("<u>", "</u>", true);
    const QString read = editor.DocumentHTML();
    EXPECT_TRUE(read.contains("<u></u>")) << read.toStdString();
    EXPECT_FALSE(read.contains("three"));
}

TEST_F(DesignEditor, PositioningLockAndLayersOnTheElementAtTheSelection) {
    ASSERT_TRUE(
        load("<div id=\"box\">boxed text</div><div id=\"other\" style=\"position: absolute; z-index: 4\">"
             "o</div><p><img id=\"pic\" src=\"none.png\" width=\"10\" height=\"10\"></p>"));
    select("boxed");
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.QueryStatus(5028) == 3; }, kWait))
        << "got " << testing::PrintToString(editor.QueryStatus(5028));
    EXPECT_EQ(editor.QueryStatus(5027), 1) << "nothing to lock before it is positioned";
    editor.ExecCommand(5028, 2);
    EXPECT_EQ(page("document.getElementById('box').style.position").toString(), "absolute");
    EXPECT_EQ(editor.QueryStatus(5028), 7);
    editor.ExecCommand(5041, 2);
    EXPECT_EQ(page("document.getElementById('box').style.zIndex").toString(), "5") << "in front of the other";
    editor.ExecCommand(5038, 2);
    EXPECT_LT(page("parseInt(document.getElementById('box').style.zIndex)").toInt(), 0) << "below the text";
    editor.ExecCommand(5027, 2);
    EXPECT_EQ(editor.QueryStatus(5027), 7);
    EXPECT_FALSE(editor.DocumentHTML().contains("lock", Qt::CaseInsensitive)) << "a lock is no markup";
    editor.ExecCommand(5028, 2);
    EXPECT_EQ(page("document.getElementById('box').getAttribute('style')").toString(), "");

    selectBy("(() => { const r = document.createRange(); r.selectNode(document.getElementById('pic'));"
             " getSelection().removeAllRanges(); getSelection().addRange(r); return true; })()");
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.SelectionType() == QString("Control"); }, kWait))
        << "got " << testing::PrintToString(editor.SelectionType());
    EXPECT_EQ(editor.SelectionTagName(), "IMG");
}

TEST_F(DesignEditor, PromptingCommandsAskThroughTheirDialogs) {
    platform::ScriptedUi ui;
    ASSERT_TRUE(load("<p>go there</p>"));
    select("there");
    ui.onDialog([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("txtURL")->setText("http://127.0.0.1/x.html");
        return int(QDialog::Accepted);
    });
    editor.ExecCommand(5016, 1);
    EXPECT_TRUE(editor.DocumentHTML().contains("<a href=\"http://127.0.0.1/x.html\">there</a>"));
    ui.onDialog([](QDialog&) { return int(QDialog::Rejected); });
    select("go");
    const QString before = editor.DocumentHTML();
    EXPECT_FALSE(editor.ExecCommand(5017, 1).isValid()) << "a cancelled image dialog inserts nothing";
    EXPECT_EQ(editor.DocumentHTML(), before);
    editor.ExecCommand(5016, 2, "mailto:me@example.org");
    EXPECT_TRUE(editor.DocumentHTML().contains("<a href=\"mailto:me@example.org\">go</a>"));
    EXPECT_EQ(ui.dialogNames(), QStringList({"dlgHyperlink", "dlgImage"}));
}

TEST_F(DesignEditor, BlockFormatsAreListedAndSetByName) {
    const QStringList names = editor.GetBlockFmtNames();
    EXPECT_EQ(names.first(), "Normal");
    EXPECT_TRUE(names.contains("Heading 1"));
    ASSERT_TRUE(load("<p>title text</p>"));
    select("title");
    editor.ExecCommand(5043, 2, "Heading 2");
    EXPECT_TRUE(editor.DocumentHTML().contains("<h2>title text</h2>")) << editor.DocumentHTML().toStdString();
    EXPECT_EQ(editor.ExecCommand(5011, 2).toString(), "Heading 2");
}

} // namespace

namespace {

struct UndoCase {
    const char* name;
    const char* at; // the text selected for the edit
    std::function<void(HTMLEditor&)> edit;
};

class DesignUndo : public DesignEditor, public ::testing::WithParamInterface<UndoCase> {};

// Each edit the page's script makes itself is one step that Undo takes back
// and Redo makes again, on the same nodes.
TEST_P(DesignUndo, UndoAndRedoTakeTheEditBackAndMakeItAgain) {
    ASSERT_TRUE(
        load("<p id=\"one\">first words</p><table><tr><td>cell a</td></tr><tr><td>cell b</td></tr></table>"));
    select(GetParam().at);
    const QString before = editor.DocumentHTML();
    const QVariant node = page("window.tqNode = document.body.lastElementChild; true");
    ASSERT_TRUE(node.toBool());
    EXPECT_EQ(editor.QueryStatus(5049), 1) << "nothing to undo yet";
    GetParam().edit(editor);
    const QString edited = editor.DocumentHTML();
    ASSERT_NE(edited, before);
    ASSERT_EQ(editor.QueryStatus(5049), 3);
    editor.ExecCommand(5049, 2);
    EXPECT_EQ(editor.DocumentHTML(), before);
    EXPECT_TRUE(page("document.body.lastElementChild === window.tqNode").toBool()) << "the same element";
    ASSERT_EQ(editor.QueryStatus(5033), 3);
    editor.ExecCommand(5033, 2);
    EXPECT_EQ(editor.DocumentHTML(), edited);
    EXPECT_TRUE(editor.IsDirty());
}

const UndoCase kUndoCases[] = {
    {"TableInserted", "first", [](HTMLEditor& e) { e.InsertTable(2, 2, "border=\"1\"", ""); }},
    {"Positioned", "first", [](HTMLEditor& e) { e.ExecCommand(5028, 2); }},
    {"BlockInserted", "first", [](HTMLEditor& e) { e.InsertTextBlock("<em>", "</em>"); }},
    {"RowDeleted", "cell b", [](HTMLEditor& e) { e.ExecCommand(5007, 2); }},
    {"ColumnInserted", "cell a", [](HTMLEditor& e) { e.ExecCommand(5020, 2); }},
};

INSTANTIATE_TEST_SUITE_P(Edits, DesignUndo, ::testing::ValuesIn(kUndoCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
