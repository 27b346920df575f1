// Edits made in Design with the window's own commands leave markup that
// reads back as the page shows it, and the keyboard stays with the page.
#include "tests/mainwindow/LiveDesignWindow.h"
#include "tools/frmQuickTable.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMimeData>
#include <functional>
#include <gtest/gtest.h>

namespace {

using designtest::LiveDesignWindow;
using designtest::ReadAll;

constexpr int kWait = testenv::kWaitMs;

// An edit made with the window's own commands in a paragraph of a page, and
// what the saved source holds after it.
struct DesignEdit {
    const char* name;
    const char* page;
    std::function<void(LiveDesignWindow&)> edit;
    QStringList present;
    QStringList absent;
};

void PrintTo(const DesignEdit& c, std::ostream* os) {
    *os << c.name;
}

// The caret after a text, and the user's choice in a format box.
void choose(LiveDesignWindow& t, const char* caretAfter, QComboBox* box, const QString& entry) {
    ASSERT_TRUE(t.select(caretAfter, true));
    const int index = box->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    // The box has the keyboard while the user chooses in it.
    box->setFocus();
    box->setCurrentIndex(index);
}

void key(LiveDesignWindow& t, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(t.editor().view()->focusProxy(), Qt::Key(key), modifiers);
}

// Types keys at the caret as the user does, and waits until the page holds them.
void typeKeys(LiveDesignWindow& t, const QString& keys) {
    t.design->setFocus();
    QTest::keyClicks(t.editor().view()->focusProxy(), keys);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.editor().DocumentHTML().contains(keys.trimmed()); }, kWait));
}

void typeAfter(LiveDesignWindow& t, const char* caretAfter, const QString& keys) {
    ASSERT_TRUE(t.select(caretAfter, true));
    typeKeys(t, keys);
}

void typeOver(LiveDesignWindow& t, const char* selected, const QString& keys) {
    ASSERT_TRUE(t.select(selected, false));
    typeKeys(t, keys);
}

// Types keys with the caret just after a link, outside it.
void typeAfterLink(LiveDesignWindow& t, const QString& keys) {
    ASSERT_TRUE(t.page("(() => { const r = document.createRange();"
                       " r.setStartAfter(document.querySelector('a')); r.collapse(true);"
                       " getSelection().removeAllRanges(); getSelection().addRange(r); return true; })()")
                    .toBool());
    typeKeys(t, keys);
}

// Pastes what the clipboard is given at the caret after a text.
void pasteAfter(LiveDesignWindow& t, const char* caretAfter, QMimeData* data) {
    ASSERT_TRUE(t.select(caretAfter, true));
    const QString before = t.editor().DocumentHTML();
    QGuiApplication::clipboard()->setMimeData(data);
    t.window.FunctionDispatch("Paste");
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.editor().DocumentHTML() != before; }, kWait));
}

QMimeData* clipboard(const QString& text, const QString& html = QString()) {
    auto* data = new QMimeData;
    data->setText(text);
    if (!html.isEmpty())
        data->setHtml(html);
    return data;
}

// The font dialog answered as it opens, or with a family typed in.
void fontDialog(LiveDesignWindow& t, const char* word, const QString& family) {
    ASSERT_TRUE(t.select(word, false));
    t.ui.onDialog([family](QDialog& d) {
        if (!family.isEmpty())
            d.findChild<QComboBox*>("cboFontName")->setEditText(family);
        return int(QDialog::Accepted);
    });
    t.window.FunctionDispatch("Font Change");
    EXPECT_EQ(t.ui.dialogNames().count("dlgFont"), 1);
}

class DesignEdits : public LiveDesignWindow, public ::testing::TestWithParam<DesignEdit> {};

// The markup each edit leaves is what the page shows, read back by any
// parser as it is shown; the rest of the source stands.
TEST_P(DesignEdits, LeaveMarkupAsShown) {
    const DesignEdit& c = GetParam();
    const QByteArray tail = "\n<p id=\"last\">untouched</p>\n</body>\n</html>\n";
    const QString path = open("edit.html", QByteArray("<html>\n<body>\n") + c.page + tail);
    ASSERT_TRUE(enterDesign());
    c.edit(*this);
    window.FunctionDispatch("Document Source");
    window.FunctionDispatch("Save");
    const QString saved = QString::fromUtf8(ReadAll(path));
    for (const QString& part : c.present)
        EXPECT_TRUE(saved.contains(part)) << "[" << part.toStdString() << "] in\n" << saved.toStdString();
    for (const QString& part : c.absent)
        EXPECT_FALSE(saved.contains(part)) << "[" << part.toStdString() << "] in\n" << saved.toStdString();
    EXPECT_TRUE(saved.startsWith("<html>\n<body>\n")) << saved.toStdString();
    EXPECT_TRUE(saved.endsWith(tail)) << saved.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Live, DesignEdits,
    ::testing::Values(
        // The engine deletes the line break and indent beside the caret, or
        // writes them as a non-breaking space, but the source keeps them.
        DesignEdit{"TypingAtAParagraphsEndKeepsItsLineBreak",
                   "<P>Free Software Foundation.\n      </P>",
                   [](LiveDesignWindow& t) { typeAfter(t, "Foundation.", " Z9"); },
                   {"<P>Free Software Foundation. Z9\n      </P>"},
                   {"&nbsp;"}},
        DesignEdit{"TypingAtALineEndInAParagraphKeepsTheLineBreak",
                   "<P>debugging and\nprofiling tools</P>",
                   [](LiveDesignWindow& t) { typeAfter(t, "and", " indeed"); },
                   {"<P>debugging and indeed\nprofiling tools</P>"},
                   {"&nbsp;"}},
        DesignEdit{"TypingAfterALinkKeepsTheLineBreak",
                   "<DIV><A HREF=\"a.html\">link</A>\n<DIV>next</DIV></DIV>",
                   [](LiveDesignWindow& t) { typeAfterLink(t, " EX"); },
                   {"</A>\nEX<DIV>next"},
                   {"&nbsp;"}},
        DesignEdit{"TypingWordAfterALinkKeepsTheLineBreak",
                   "<DIV><A HREF=\"a.html\">link</A>\n<DIV>next</DIV></DIV>",
                   [](LiveDesignWindow& t) { typeAfterLink(t, "EX"); },
                   {"</A>EX\n<DIV>next"},
                   {"&nbsp;"}},
        // Where blanks are content the user's change to them is written.
        DesignEdit{"TypingOverBlanksInPreReplacesThem",
                   "<PRE>code\n   </PRE>",
                   [](LiveDesignWindow& t) { typeOver(t, "code\n   ", "X"); },
                   {"<PRE>X</PRE>"},
                   {}},
        DesignEdit{"TypingOverBlanksStyledToStayReplacesThem",
                   "<P STYLE=\"white-space: pre-wrap\">code\n   </P>",
                   [](LiveDesignWindow& t) { typeOver(t, "code\n   ", "X"); },
                   {"pre-wrap\">X</P>"},
                   {}},
        DesignEdit{
            "BlockFormatKeepsTheAttributes",
            "<p id=\"p6\" class=\"lead\" title=\"t\" data-x=\"1\">six</p>",
            [](LiveDesignWindow& t) { choose(t, "six", t.window.controls()->cboBlockFormat, "Heading 3"); },
            {"<h3 id=\"p6\" class=\"lead\" title=\"t\" data-x=\"1\">six</h3>"},
            {"<p id=\"p6\"", "<h3>"}},
        DesignEdit{"ListTakesTheParagraphsPlace",
                   "<p id=\"p1\" class=\"c\">one</p>\n<p>two</p>",
                   [](LiveDesignWindow& t) {
                       ASSERT_TRUE(t.select("one", true));
                       t.window.FunctionDispatch("Unordered List");
                   },
                   {"<ul><li id=\"p1\" class=\"c\">one</li></ul>\n<p>two</p>"},
                   {"<p id=\"p1\"", "<p><ul>"}},
        DesignEdit{"EnterKeepsTheIdOnOnePart",
                   "<p id=\"p4\">fourpart</p>",
                   [](LiveDesignWindow& t) {
                       ASSERT_TRUE(t.select("four", true));
                       t.design->setFocus();
                       key(t, Qt::Key_Return);
                       ASSERT_TRUE(QTest::qWaitFor(
                           [&] { return t.editor().DocumentHTML().contains("four</p>"); }, kWait));
                   },
                   {"<p id=\"p4\">four</p>", "part</p>"},
                   {"<p id=\"p4\">part"}},
        DesignEdit{"ALinesPasteKeepsTheIdOnOnePart",
                   "<p id=\"p4\">fourpart</p>",
                   [](LiveDesignWindow& t) { pasteAfter(t, "four", clipboard("x\ny\nz")); },
                   {"<p id=\"p4\">four", "z"},
                   {"<p id=\"p4\">y", "<p id=\"p4\">z"}},
        DesignEdit{"ARichPasteLeavesTheClipboardsMarks",
                   "<p id=\"p7\">seven</p>",
                   [](LiveDesignWindow& t) {
                       pasteAfter(t, "seven",
                                  clipboard("bold", "<html><body>\n<!--StartFragment--><b>bold</b>"
                                                    "<!--EndFragment-->\n</body></html>"));
                   },
                   {"<b>bold</b>"},
                   {"Fragment"}},
        DesignEdit{"CuttingAParagraphTakesItsIdAlong",
                   "<p id=\"p5\" class=\"gone\">five</p>\n<p class=\"s\">six</p>",
                   [](LiveDesignWindow& t) {
                       // As a triple click selects it: to the start of the next paragraph.
                       ASSERT_TRUE(t.page("(() => { const r = document.createRange();"
                                          " r.setStart(document.getElementById('p5').firstChild, 0);"
                                          " r.setEnd(document.querySelector('p.s'), 0);"
                                          " getSelection().removeAllRanges(); getSelection().addRange(r);"
                                          " return true; })()")
                                       .toBool());
                       t.window.FunctionDispatch("Cut");
                       ASSERT_TRUE(QTest::qWaitFor(
                           [&] { return !t.editor().DocumentHTML().contains("five"); }, kWait));
                   },
                   {"<p class=\"s\">six</p>"},
                   {"p5", "gone", "five"}},
        DesignEdit{"TheFontDialogUnchangedWritesNothing",
                   "<p id=\"p8\">a word here</p>",
                   [](LiveDesignWindow& t) { fontDialog(t, "word", QString()); },
                   {"<p id=\"p8\">a word here</p>"},
                   {"font", "<b>"}},
        DesignEdit{"TheFontDialogWritesTheFamilyChosen",
                   "<p id=\"p8\">a word here</p>",
                   [](LiveDesignWindow& t) { fontDialog(t, "word", "Courier New"); },
                   {"<p id=\"p8\">a <font face=\"Courier New\">word</font> here</p>"},
                   {"Sans Serif"}},
        DesignEdit{"QuickTableTakesTheTextInItsFirstCell",
                   "<p id=\"p9\">nine</p>",
                   [](LiveDesignWindow& t) {
                       ASSERT_TRUE(t.select("nine", true));
                       t.ui.onDialog([](QDialog& dialog) {
                           auto& picker = dynamic_cast<frmQuickTable&>(dialog);
                           picker.Track(20, 20);
                           picker.Choose();
                           return int(QDialog::Accepted);
                       });
                       t.window.FunctionDispatch("Quick Table");
                       t.page("document.execCommand('insertText', false, 'first')");
                   },
                   {"<tr><td>first</td><td></td></tr>"},
                   {}}),
    [](const ::testing::TestParamInfo<DesignEdit>& info) { return std::string(info.param.name); });

// After a choice in a format box the keyboard is back in the page: the
// next key types there and Undo takes the choice back.
class FormatBoxes : public LiveDesignWindow, public ::testing::Test {};

TEST_F(FormatBoxes, GiveTheKeyboardBackToThePage) {
    open("box.html", "<html><body><p id=\"p6\" class=\"lead\">six</p></body></html>");
    ASSERT_TRUE(enterDesign());
    choose(*this, "six", window.controls()->cboBlockFormat, "Heading 2");
    ASSERT_TRUE(page("!!document.querySelector('h2#p6.lead')").toBool());
    QWidget* focus = window.focusWidget();
    EXPECT_TRUE(focus && design->isAncestorOf(focus)) << (focus ? focus->metaObject()->className() : "none");
    QTest::keyClicks(focus, "xy");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return page("document.querySelector('h2').textContent").toString() == "sixxy"; }, kWait));
    // The typing goes first, then the format.
    QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return page("document.querySelector('h2#p6').textContent").toString() == "six"; }, kWait));
    QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return page("!!document.querySelector('p#p6.lead')").toBool(); }, kWait));
}

} // namespace
