// The list wizard: the item lines and the three kinds of list as tables of
// cases, the window on a fake host (its two style groups, an empty result
// that leaves the selection alone) and each kind of list from the real main
// program's Tools menu.
#include "Dev/Plugins/ListWizard/ListMarkup.h"
#include "Dev/Plugins/ListWizard/frmListWizard.h"
#include "core/TextHelpers.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "tests/pagewizards/PageWizardRun.h"
#include "tests/support/LoadedMainWindow.h"
#include "tests/support/TidyCheck.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

using ListMarkup::Kind;
using testenv::button;
using testenv::child;

QString items(const QString& data, Kind kind) {
    return ListMarkup::ItemLines(data, kind, [](QString& rest) { return modMain::PopItem(rest, "\r\n"); });
}

QString list(const QString& data, const ListMarkup::Choice& choice) {
    return ListMarkup::BuildList(choice, items(data, choice.kind));
}

QRadioButton& option(QWidget& window, const char* name) {
    return child<QRadioButton>(window, name);
}

// The host's one document, with text selected in it.
void selectIn(testenv::FakePluginHost& host, const char* page, int start, int length) {
    host.Documents = {QString::fromUtf8(page)};
    host.Current = 0;
    host.SelStart = start;
    host.SelLength = length;
}

} // namespace

TEST(ListMarkup, ItemsAreTheTrimmedNonEmptyLinesBetweenCrLf) {
    struct Case {
        QString data;
        Kind kind;
        QString expected;
    };
    const Case cases[] = {
        {"  apple  \r\n\r\n banana", Kind::Unordered, "<LI>apple\r\n<LI>banana\r\n"},
        {"HTML\r\nCSS", Kind::Definition, "<DT>HTML\r\n<DD>\r\n<DT>CSS\r\n<DD>\r\n"},
        // A bare LF separates nothing; tabs at the ends are no blanks.
        {"one\ntwo\r\n\tthree\t", Kind::Ordered, "<LI>one\ntwo\r\n<LI>\tthree\t\r\n"},
        {"last\r\n", Kind::Unordered, "<LI>last\r\n"},
        {"", Kind::Unordered, ""},
        {"   \r\n  \r\n", Kind::Definition, ""},
        // An item is text: shown as typed, it starts no tag, entity or comment.
        {"Q&A\r\n<sign>\r\n</UL> & <!-- the rest", Kind::Unordered,
         "<LI>Q&amp;A\r\n<LI>&lt;sign&gt;\r\n<LI>&lt;/UL&gt; &amp; &lt;!-- the rest\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(items(c.data, c.kind), c.expected) << c.data.toStdString();
}

TEST(ListMarkup, StartAndEndTagsCarryTypeAndStart) {
    struct Case {
        ListMarkup::Choice choice;
        QString data, expected;
    };
    const Case cases[] = {
        {{Kind::Unordered, "", "", true},
         "  apple  \r\n\r\n banana",
         "<UL>\r\n<LI>apple\r\n<LI>banana\r\n</UL>\r\n"},
        {{Kind::Unordered, "Square", "", true}, "a", "<UL TYPE=\"Square\">\r\n<LI>a\r\n</UL>\r\n"},
        {{Kind::Ordered, "I", " 3 ", true}, "a", "<OL TYPE=\"I\" START=3>\r\n<LI>a\r\n</OL>\r\n"},
        {{Kind::Ordered, "", "", true}, "a", "<OL>\r\n<LI>a\r\n</OL>\r\n"},
        {{Kind::Ordered, "a", "abc", true}, "a", "<OL TYPE=\"a\" START=abc>\r\n<LI>a\r\n</OL>\r\n"},
        // A start text that would end the tag early is quoted.
        {{Kind::Ordered, "", "2 onclick=x", true}, "a", "<OL START=\"2 onclick=x\">\r\n<LI>a\r\n</OL>\r\n"},
        {{Kind::Definition, "", "", true},
         "HTML\r\nCSS",
         "<DL>\r\n<DT>HTML\r\n<DD>\r\n<DT>CSS\r\n<DD>\r\n</DL>\r\n"},
        {{Kind::Unordered, "", "", true}, "", "<UL>\r\n</UL>\r\n"},
        {{Kind::Ordered, "1", "5", false}, "a\r\nb", "<LI>a\r\n<LI>b\r\n"},
        {{Kind::Unordered, "", "", false}, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list(c.data, c.choice), c.expected) << c.expected.toStdString();
}

TEST(ListMarkup, TidyFindsTheListsSound) {
    const auto page = [](const QString& body) {
        return testenv::TidyMessages("<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY>\r\n" + body +
                                     "</BODY></HTML>");
    };
    EXPECT_EQ(page(list("apple\r\nbanana", {Kind::Unordered, "Disc", "", true}) +
                   list("one\r\ntwo", {Kind::Ordered, "i", " 3 ", true}) +
                   list("HTML\r\nCSS", {Kind::Definition, "", "", true}) +
                   list(testenv::kHostileText + "\r\n</DL></BODY> & <!--", {Kind::Definition, "", "", true}))
                  .toStdString(),
              "");
    // A hostile start text is no number, but it stays inside its attribute.
    const QString hostile = page(list("x", {Kind::Ordered, "", testenv::kHostileText, true}));
    EXPECT_FALSE(hostile.contains(u'\n')) << hostile.toStdString();
    EXPECT_TRUE(hostile.contains("<ol> attribute \"start\" has invalid value")) << hostile.toStdString();
}

TEST(ListWizard, PagesPanelsAndStyleGroupsFollowTheListType) {
    testenv::FakePluginHost host;
    selectIn(host, "<P>ab</P>", 3, 2);
    platform::ScriptedUi ui;
    pagewizards::runOnFakeHost<frmListWizard>(host, ui, "TQListWizard", [&](frmListWizard& w) {
        EXPECT_EQ(w.windowTitle(), "List Wizard");
        EXPECT_EQ(w.Label1()->text(), "List Setup");
        EXPECT_TRUE(option(w, "opgListType0").isChecked());
        EXPECT_TRUE(child<QWidget>(w, "picUnordered").isVisible());
        EXPECT_FALSE(child<QWidget>(w, "picOrdered").isVisible());
        EXPECT_TRUE(child<QCheckBox>(w, "chkInsertStartEnd").isChecked());
        EXPECT_FALSE(w.cmdFinish()->isEnabled());
        // Each panel keeps one selected button of its own.
        option(w, "opgType2").setChecked(true);
        option(w, "opgListType1").setChecked(true);
        EXPECT_FALSE(child<QWidget>(w, "picUnordered").isVisible());
        EXPECT_TRUE(child<QWidget>(w, "picOrdered").isVisible());
        EXPECT_TRUE(option(w, "opgType2").isChecked());
        EXPECT_TRUE(option(w, "opgType4").isChecked());
        option(w, "opgType8").setChecked(true);
        EXPECT_TRUE(option(w, "opgType2").isChecked());
        child<QLineEdit>(w, "txtStart").setText("4");
        w.cmdNext()->click();
        EXPECT_EQ(w.Label1()->text(), "List Data Entry");
        EXPECT_TRUE(child<QLabel>(w, "lblInstruction").text().endsWith("generated as an ordered list."));
        EXPECT_EQ(w.focusWidget(), &child<QPlainTextEdit>(w, "txtData"));
        child<QPlainTextEdit>(w, "txtData").setPlainText("x\ny");
        EXPECT_EQ(w.BuildListHTML(), "<OL TYPE=\"A\" START=4>\r\n<LI>x\r\n<LI>y\r\n</OL>\r\n");
        // Back to the unordered list: only its panel's style counts; the
        // items stay.
        w.cmdPrevious()->click();
        option(w, "opgListType0").setChecked(true);
        w.cmdNext()->click();
        EXPECT_TRUE(child<QLabel>(w, "lblInstruction").text().endsWith("generated as an unordered list."));
        EXPECT_EQ(w.BuildListHTML(), "<UL TYPE=\"Square\">\r\n<LI>x\r\n<LI>y\r\n</UL>\r\n");
        w.cmdPrevious()->click();
        option(w, "opgListType2").setChecked(true);
        EXPECT_FALSE(child<QWidget>(w, "picUnordered").isVisible());
        EXPECT_FALSE(child<QWidget>(w, "picOrdered").isVisible());
        w.cmdNext()->click();
        EXPECT_TRUE(child<QLabel>(w, "lblInstruction")
                        .text()
                        .startsWith("In the textbox below, please enter "
                                    "each term item"));
        w.cmdFinish()->click();
    });
    EXPECT_EQ(host.Documents.value(0), "<P><DL>\r\n<DT>x\r\n<DD>\r\n<DT>y\r\n<DD>\r\n</DL>\r\n</P>");
}

TEST(ListWizard, AnEmptyResultLeavesTheSelectionAndCancelWritesNothing) {
    for (const bool cancel : {false, true}) {
        testenv::FakePluginHost host;
        selectIn(host, "<P>keep me</P>", 3, 7);
        platform::ScriptedUi ui;
        const bool started =
            pagewizards::runOnFakeHost<frmListWizard>(host, ui, "TQListWizard", [&](frmListWizard& w) {
                child<QCheckBox>(w, "chkInsertStartEnd").setChecked(cancel);
                w.cmdNext()->click();
                child<QPlainTextEdit>(w, "txtData").setPlainText(" \n ");
                (cancel ? w.cmdCancel() : w.cmdFinish())->click();
                EXPECT_FALSE(w.isVisible());
            });
        EXPECT_TRUE(started);
        EXPECT_EQ(host.Documents.value(0), "<P>keep me</P>");
        EXPECT_EQ(host.SelLength, 7);
        EXPECT_FALSE(host.Calls.contains("SelText"));
        EXPECT_TRUE(ui.messages().empty());
    }
}

TEST(ListWizard, FromTheToolsMenuEachKindOfListLandsInTheDocument) {
    pagewizards::usePlugins({"TQListWizard"});
    struct Case {
        const char* kind;
        const char* style;
        QString expected;
    };
    const Case cases[] = {
        {"opgListType0", "opgType3", "<UL TYPE=\"Circle\">\r\n<LI>red\r\n<LI>green\r\n</UL>\r\n"},
        {"opgListType1", "opgType5", "<OL TYPE=\"I\" START=2>\r\n<LI>red\r\n<LI>green\r\n</OL>\r\n"},
        {"opgListType2", nullptr, "<DL>\r\n<DT>red\r\n<DD>\r\n<DT>green\r\n<DD>\r\n</DL>\r\n"},
    };
    for (const Case& c : cases) {
        testenv::LoadedMainWindow main;
        RTFEditor& editor = *main->rtbText();
        editor.SetText("<BODY>red\r\ngreen</BODY>");
        editor.SetSelStart(6);
        editor.SetSelLength(10);
        main.ui.onDialog([&c](QDialog& window) {
            window.show();
            EXPECT_EQ(window.windowTitle(), "List Wizard");
            option(window, c.kind).setChecked(true);
            if (c.style)
                option(window, c.style).setChecked(true);
            child<QLineEdit>(window, "txtStart").setText(" 2 ");
            button(window, "&Next >").click();
            child<QPlainTextEdit>(window, "txtData").setPlainText("red\ngreen");
            button(window, "&Finish").click();
            return window.result();
        });
        main->FunctionDispatch("List Wizard");
        EXPECT_EQ(editor.Text(), "<BODY>" + c.expected + "</BODY>") << c.kind;
    }
}

TEST(ListWizard, AStartingNumberThatIsNoNumberKeepsTheWizardOpen) {
    testenv::FakePluginHost host;
    selectIn(host, "<P>ab</P>", 3, 2);
    platform::ScriptedUi ui;
    pagewizards::runOnFakeHost<frmListWizard>(host, ui, "TQListWizard", [&](frmListWizard& w) {
        option(w, "opgListType1").setChecked(true);
        child<QLineEdit>(w, "txtStart").setText("four");
        w.cmdNext()->click();
        child<QPlainTextEdit>(w, "txtData").setPlainText("x");
        w.cmdFinish()->click();
        EXPECT_TRUE(w.isVisible());
        w.cmdPrevious()->click();
        child<QLineEdit>(w, "txtStart").setText("4");
        w.cmdNext()->click();
        w.cmdFinish()->click();
    });
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].prompt,
              "Please enter a whole number, 0 or more, for \"Ordered list starting number\".");
    EXPECT_EQ(host.Documents.value(0), "<P><OL START=4>\r\n<LI>x\r\n</OL>\r\n</P>");
}
