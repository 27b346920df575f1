// What leaving the Design view writes into the page's source: the real web
// engine loads the source and is edited through the design surface, and the
// written-back source is compared with the original byte for byte.
#include "documents/DesignWriteBack.h"

#include "documents/HTMLEditor.h"
#include "documents/MarkupUnits.h"
#include "tests/documents/DesignPageScripts.h"
#include "tests/support/TestEnvironment.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int kWait = testenv::kWaitMs;
// The text as laid out: the line breaks and indents of the source, which the
// engine drops beside what is typed and the write-back keeps, show as they did.
const QString kBodyText = QStringLiteral("document.body.innerText");

// Hand-written markup: entities, upper-case tags, unquoted values, "/>",
// comments, a doctype, a server script and no final line end.
const char* const kHandWritten =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<!-- kept by hand -->\r\n"
    "<HTML>\r\n<HEAD><TITLE>Dash &#8212; test</TITLE></HEAD>\r\n<BODY BGCOLOR=white>\r\n"
    "<P ALIGN=center>One &amp; two &#8212; three<BR />\r\nfour&nbsp;five</P>\r\n<% Response.Write \"x\" "
    "%>\r\n"
    "<UL><LI>first item\r\n<LI>second item</UL>\r\n<P>Closing words</P>\r\n</BODY>\r\n</HTML>";
// Markup the engine has to mend: a font left open across blocks, list
// items without a list, a stray cell end.
const char* const kMalformed =
    "<html><body>\n<p><font color=red>Red text\n<p>More red words\n<li>stray item\n<li>other item\n"
    "<table><tr><td>cell text</td></td><td>next cell</tr></table>\n<p>Last paragraph\n</body></html>\n";
// Two pages in one file, each with its own body attributes.
const char* const kTwoPages = "<html><body bgcolor=white>\n<p>First page</p>\n</body></html>\n"
                              "<html><body text=black>\n<p>Second page</p>\n</body></html>\n";
// A form whose last control is a button, each on a line of its own.
const char* const kButtonForm =
    "<html><body>\n<form action=\"x\">\n<input name=\"q\">\n<button>Go</button>\n</form>\n</body></html>\n";

QString fixture(const QString& name) {
    QFile file(testenv::sourceDir() + "/documents/test/" + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Where two texts differ: the changed range of the first and its replacement.
struct Difference {
    qsizetype start = 0, end = 0; // in the original
    QString replacement;
};

Difference differenceOf(const QString& before, const QString& after) {
    qsizetype prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    return {prefix, before.size() - suffix, after.mid(prefix, after.size() - suffix - prefix)};
}

class WriteBack : public ::testing::Test {
protected:
    void SetUp() override {
        editor.resize(800, 600);
        editor.show();
    }

    bool load(const QString& html) {
        return designtest::LoadPage(editor, html, testenv::homeDir() + "/", kWait);
    }

    QVariant page(const QString& script) { return designtest::RunInPage(editor, script, kWait); }

    // Selects an occurrence of a text of the page and lets the surface hear of it.
    bool select(const QString& text, bool caret, int occurrence = 0) {
        QSignalSpy changed(&editor, &DesignSurface::DisplayChanged);
        if (!page(designtest::SelectTextScript(text, caret, occurrence)).toBool())
            return false;
        return QTest::qWaitFor([&] { return !changed.isEmpty(); }, kWait);
    }

    void type(const QString& text) {
        page(QStringLiteral("document.execCommand('insertText', false, %1)").arg(designtest::Literal(text)));
    }

    // The source with the surface's changes written back.
    QString writtenBack(const QString& source, int tagCase = 0) {
        const auto edit =
            DesignWriteBack(source, editor.LoadedHTML(), editor.DocumentHTML(), tagCase).Result();
        if (!edit)
            return source;
        return source.left(edit->start) + edit->text + source.mid(edit->start + edit->length);
    }

    HTMLEditor editor;
};

// Type goes through the page's editing command, Keys through the view's keyboard.
enum class Action { Type, Keys, Bold, Table, DeleteRow, Position };

struct EditCase {
    const char* name;
    const char* page;
    Action action;
    const char* at;           // the page text the edit is made at,
    int occurrence;           // counted from 0 in the page's text
    const char* elementStart; // the edited element in the source: its start tag,
    const char* elementEnd;   // and the text that ends it
    const char* written;      // what the written-back change holds
};

class WriteBackOnRealPages : public WriteBack, public ::testing::WithParamInterface<EditCase> {};

// One edit on a real page changes only the element it was made in.
TEST_P(WriteBackOnRealPages, ChangesOnlyTheEditedElement) {
    const EditCase& c = GetParam();
    const QString source =
        QString::fromUtf8(c.page).startsWith(u'<') ? QString::fromUtf8(c.page) : fixture(c.page);
    ASSERT_FALSE(source.isEmpty());
    ASSERT_TRUE(load(source));
    switch (c.action) {
    case Action::Type:
        ASSERT_TRUE(select(c.at, true, c.occurrence));
        type(QStringLiteral(" indeed"));
        break;
    case Action::Keys:
        ASSERT_TRUE(select(c.at, true, c.occurrence));
        editor.setFocus();
        QTest::keyClicks(editor.view()->focusProxy(), QStringLiteral(" indeed"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor.DocumentHTML().contains("indeed"); }, kWait));
        break;
    case Action::Bold:
        ASSERT_TRUE(select(c.at, false, c.occurrence));
        editor.ExecCommand(5000, 2);
        break;
    case Action::Table:
        ASSERT_TRUE(select(c.at, true, c.occurrence));
        editor.InsertTable(2, 2, QStringLiteral("BORDER=1"), QString());
        break;
    case Action::DeleteRow:
        ASSERT_TRUE(select(c.at, true, c.occurrence));
        editor.ExecCommand(5007, 2);
        break;
    case Action::Position:
        ASSERT_TRUE(select(c.at, true, c.occurrence));
        editor.ExecCommand(5028, 2);
        break;
    }
    ASSERT_TRUE(editor.IsDirty());
    const QString shown = page(kBodyText).toString();
    const QString after = writtenBack(source);
    ASSERT_NE(after, source);
    const Difference difference = differenceOf(source, after);
    const qsizetype elementStart = source.indexOf(
        QString::fromUtf8(c.elementStart), source.indexOf(QStringLiteral("<body"), 0, Qt::CaseInsensitive));
    ASSERT_GE(elementStart, 0);
    const qsizetype elementEnd =
        source.indexOf(QString::fromUtf8(c.elementEnd), elementStart) + qstrlen(c.elementEnd);
    EXPECT_GE(difference.start, elementStart) << difference.replacement.toStdString();
    EXPECT_LE(difference.end, elementEnd) << difference.replacement.toStdString();
    EXPECT_TRUE(difference.replacement.contains(QString::fromUtf8(c.written)))
        << difference.replacement.toStdString();
    // The source written back shows what the Design view showed: no text lost.
    ASSERT_TRUE(load(after));
    EXPECT_EQ(page(kBodyText).toString(), shown);
}

const EditCase kEditCases[] = {
    {"TypeInParagraph", "quick-start.html", Action::Type, "debugging and", 0, "<p>The Valgrind tool suite",
     "</p>", "indeed"},
    {"TypeInHeading", "getpass.html", Action::Type, "Portable password input", 2, "<h1>", "</h1>", "indeed"},
    {"BoldWord", "synopsis.html", Action::Bold, "Please", 0, "<p>Please see", "</p>", "<b>Please</b>"},
    {"BoldInHeading", "getpass.html", Action::Bold, "Portable password", 2, "<h1>", "</h1>",
     "font-weight: normal;\">Portable password</span>"},
    {"TableInserted", "quick-start.html", Action::Table, "If you normally run your program like this:", 0,
     "<p>If you normally", "</p>", "<table border=\"1\">"},
    // The cells spanning into the deleted row lose their span, the rest of their tags as written.
    {"RowDeleted", "quick-start.html", Action::DeleteRow, "Home", 0,
     "<table class=\"nav\" width=\"100%\" cellspacing=\"3\" cellpadding=\"2\"", "</table>",
     "width=\"40%\" align=\"left\">"},
    {"ElementPositioned", "synopsis.html", Action::Position, "Please see", 0, "<p>Please see",
     "<p>Please see", "position: absolute"},
    {"HandWrittenTyped", kHandWritten, Action::Type, "second item", 0, "<LI>second", "</UL>", "indeed"},
    {"HandWrittenBold", kHandWritten, Action::Bold, "Closing", 0, "<P>Closing", "</P>", "<B>Closing</B>"},
    {"HandWrittenTable", kHandWritten, Action::Table, "Closing words", 0, "<P>Closing", "</P>",
     "<TABLE BORDER=1>"},
    {"HandWrittenPositioned", kHandWritten, Action::Position, "One", 0, "<P ALIGN=center>",
     "<P ALIGN=center>", " STYLE=\"position: absolute;"},
    {"MalformedTypedInFont", kMalformed, Action::Type, "More red words", 0, "<p>More red", "\n<li>",
     "indeed"},
    {"MalformedBoldStrayItem", kMalformed, Action::Bold, "stray", 0, "<li>stray", "\n", "<b>stray</b>"},
    {"MalformedTypedInCell", kMalformed, Action::Type, "cell text", 0, "<td>cell", "</td>", "indeed"},
    {"MalformedRowDeleted", kMalformed, Action::DeleteRow, "next cell", 0, "<table>", "</table>", ""},
    {"SecondPageTyped", kTwoPages, Action::Type, "Second page", 0, "<p>Second", "</p>", "indeed"},
    {"KeysAtTheEndOfAButton", kButtonForm, Action::Keys, "Go", 0, "<button>", "</button>", "indeed"},
};

INSTANTIATE_TEST_SUITE_P(Pages, WriteBackOnRealPages, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Unedited, a page comes back exactly as it was written, whatever the engine
// made of it.
TEST_F(WriteBack, UneditedPagesComeBackUntouched) {
    for (const char* name : {"quick-start.html", "getpass.html", "synopsis.html", kHandWritten, kMalformed,
                             kTwoPages, kButtonForm}) {
        const QString source =
            QString::fromUtf8(name).startsWith(u'<') ? QString::fromUtf8(name) : fixture(name);
        ASSERT_TRUE(load(source)) << name;
        EXPECT_FALSE(editor.IsDirty()) << name;
        EXPECT_FALSE(DesignWriteBack(source, editor.LoadedHTML(), editor.DocumentHTML(), 0).Result()) << name;
    }
}

// The editor takes only the stretch where its text and the page's differ,
// cut where the editor can place its caret.
TEST(WriteBackBetween, ReplacesOnlyWhatDiffersAndCutsBetweenCharacters) {
    const struct {
        const char* name;
        QString text, wanted;
        int start, length;
        QString replacement;
    } cases[] = {
        {"Inserted", "<p>ab</p>", "<p>aXb</p>", 4, 0, "X"},
        {"Removed", "<p>aXb</p>", "<p>ab</p>", 4, 1, ""},
        {"AtTheEnd", "<p>ab</p>", "<p>ab</p>\n", 9, 0, "\n"},
        // CR LF is one line end: neither half stands alone.
        {"LineEndChanged", "ab\r\ncd", "ab\ncd", 2, 2, "\n"},
        {"BeforeALineEnd", "a\r\nb", "a\r\r\nb", 1, 0, "\r"},
        // A character beyond the first plane is two code units, kept together.
        {"PairChanged", QString::fromUtf8("a\U0001F600b"), QString::fromUtf8("a\U0001F601b"), 1, 2,
         QString::fromUtf8("\U0001F601")},
        {"PairSharingItsSecondHalf", QString::fromUtf8("a\U0001F600b"), QString::fromUtf8("a\U0001FA00b"), 1,
         2, QString::fromUtf8("\U0001FA00")},
    };
    for (const auto& c : cases) {
        const std::optional<DesignWriteBack::Edit> edit = DesignWriteBack::Between(c.text, c.wanted);
        ASSERT_TRUE(edit) << c.name;
        EXPECT_EQ(edit->start, c.start) << c.name;
        EXPECT_EQ(edit->length, c.length) << c.name;
        EXPECT_EQ(edit->text, c.replacement) << c.name;
        EXPECT_EQ(QString(c.text).replace(edit->start, edit->length, edit->text), c.wanted) << c.name;
    }
    EXPECT_FALSE(DesignWriteBack::Between("<p>same</p>", "<p>same</p>"));
}

// An attribute written twice counts once, as its first writing: taking it
// off in the page takes every writing of it off the tag, so that the one
// the reader passed over does not take its place; a changed value changes
// the one the reader takes.
TEST(WriteBackTags, ARemovedAttributeTakesItsRepeatsAlong) {
    const struct {
        const char* name;
        const char* source; // the cell's start tag as written
        const char* now;    // as the engine writes it after the change
        const char* wanted;
    } rows[] = {
        {"span removed", "<TD COLSPAN=2 colspan=3 ALIGN=left>", "<td align=\"left\">", "<TD ALIGN=left>"},
        {"span changed", "<TD COLSPAN=2 colspan=3>", "<td colspan=\"4\">", "<TD COLSPAN=4 colspan=3>"},
        {"other attribute removed", "<TD COLSPAN=2 colspan=3 ALIGN=left>", "<td colspan=\"2\">",
         "<TD COLSPAN=2 colspan=3>"},
    };
    const QString page =
        "<html><head></head><body><table><tbody><tr>%1a</td></tr></tbody></table></body></html>";
    for (const auto& row : rows) {
        const QString source =
            QString("<html><body><table><tr>%1a</td></tr></table></body></html>").arg(row.source);
        const QString loaded = page.arg(design::ParseTag(QString(row.source)).attributes.size() == 2
                                            ? "<td colspan=\"2\" align=\"left\">"
                                            : "<td colspan=\"2\">");
        const std::optional<DesignWriteBack::Edit> edit =
            DesignWriteBack(source, loaded, page.arg(row.now), 0).Result();
        ASSERT_TRUE(edit) << row.name;
        EXPECT_EQ(QString(source).replace(edit->start, edit->length, edit->text).toStdString(),
                  QString(source).replace(row.source, row.wanted).toStdString())
            << row.name;
    }
}

} // namespace
