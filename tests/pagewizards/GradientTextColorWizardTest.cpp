// The gradient text colour wizard: the markup for each kind of text, the
// preview picture, and its runs through a fake host and from the real main
// program's Tools menu.
#include "Dev/Plugins/GradientTextColorWizard/GradientMarkup.h"
#include "Dev/Plugins/GradientTextColorWizard/frmGradientTextColorWizard.h"
#include "controls/HotButton.h"
#include "core/modGDI.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "tests/pagewizards/PageWizardRun.h"
#include "tests/support/GraphemeRows.h"
#include "tests/support/LoadedMainWindow.h"
#include "tests/support/TidyCheck.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

using testenv::button;
using testenv::child;

constexpr int kRed = 0x0000FF;
constexpr int kTeal = 0x808000;

// Within one step of the run (339 columns, about one level a channel).
bool near(int color, int expected) {
    for (int shift : {0, 8, 16})
        if (std::abs((color >> shift & 0xFF) - (expected >> shift & 0xFF)) > 2)
            return false;
    return true;
}

// The first and last pixel columns of a preview show the two colours, and
// no column between is left blank.
void expectRunFromEdgeToEdge(const QImage& preview) {
    for (int y : {0, preview.height() - 1}) {
        EXPECT_EQ(modGDI::FromQColor(preview.pixelColor(0, y)), kRed) << y;
        EXPECT_TRUE(near(modGDI::FromQColor(preview.pixelColor(preview.width() - 1, y)), kTeal)) << y;
    }
    for (int x = 0; x < preview.width(); ++x)
        EXPECT_NE(preview.pixelColor(x, preview.height() / 2), QColor(Qt::white)) << x;
}

} // namespace

TEST(GradientMarkup, EachCharacterGetsItsShareOfTheRun) {
    struct Case {
        QString text;
        int from, to;
        QString markup;
    };
    const Case cases[] = {
        {"AB", kRed, kTeal, "<FONT COLOR=#FF0000>A</FONT><FONT COLOR=#008080>B</FONT>"},
        {"A B", kRed, kTeal, "<FONT COLOR=#FF0000>A</FONT>\r\n<FONT COLOR=#008080>B</FONT>"},
        // The middle channel is 127.5, taken to the even 128.
        {"abc", kRed, 0,
         "<FONT COLOR=#FF0000>a</FONT><FONT COLOR=#800000>b</FONT><FONT COLOR=#000000>c</FONT>"},
        {"  AB  ", kRed, kTeal, "<FONT COLOR=#FF0000>A</FONT><FONT COLOR=#008080>B</FONT>"},
        {"a\tb", 0x123456, 0x123456,
         "<FONT COLOR=#563412>a</FONT><FONT COLOR=#563412>\t</FONT><FONT COLOR=#563412>b</FONT>"},
        {"<&", 0, 0xFFFFFF, "<FONT COLOR=#000000><</FONT><FONT COLOR=#FFFFFF>&</FONT>"},
        {"A", kRed, kTeal, ""},
        {"   ", kRed, kTeal, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GradientMarkup::Build(c.text, c.from, c.to), c.markup) << c.text.toStdString();
}

// What the reader sees as one character takes one tag and one step of the
// run, however many code units it is made of; the middle of three is
// #804040 from red to teal.
TEST(GradientMarkup, ACharacterMadeOfSeveralCodeUnitsStaysWholeInOneTag) {
    const auto tags = [](const QStringList& characters) {
        const QStringList colours = characters.size() == 2 ? QStringList{"#FF0000", "#008080"}
                                                           : QStringList{"#FF0000", "#804040", "#008080"};
        QString markup;
        for (qsizetype i = 0; i < characters.size(); ++i)
            markup += "<FONT COLOR=" + colours[i] + ">" + characters[i] + "</FONT>";
        return markup;
    };
    const QString grin = "\U0001F600";
    const QString thumbMedium = "\U0001F44D\U0001F3FD";
    const QString family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
    const QString france = "\U0001F1EB\U0001F1F7";
    const QString germany = "\U0001F1E9\U0001F1EA";
    const QString eAcute = "e\u0301";
    const QString eTwoMarks = "e\u0301\u0323";
    struct Case {
        const char* kind;
        QStringList characters;
    };
    const Case cases[] = {
        {"emoji", {"X", grin, "Z"}},
        {"emoji at the ends", {grin, "a", grin}},
        {"skin-tone modifier", {thumbMedium, "!"}},
        {"joined family", {"a", family, "b"}},
        {"flags side by side", {france, germany}},
        {"combining mark", {eAcute, "x"}},
        {"two combining marks", {"a", eTwoMarks, "b"}},
        {"CJK", {"\u6F22", "\u5B57"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GradientMarkup::Build(c.characters.join(QString()), kRed, kTeal), tags(c.characters))
            << c.kind;
    // One such character alone is too short a text, however long in units.
    for (const QString& alone : {grin, family, france, eTwoMarks})
        EXPECT_EQ(GradientMarkup::Build(" " + alone + " ", kRed, kTeal), "") << alone.size();
    // A blank between them still takes its step without a tag.
    EXPECT_EQ(GradientMarkup::Build(grin + " " + france, kRed, kTeal),
              "<FONT COLOR=#FF0000>" + grin + "</FONT>\r\n<FONT COLOR=#008080>" + france + "</FONT>");
}

// Text as selected in a page's source: a character reference is the one
// character it stands for (and a mark written as a reference stays with its
// letter), tags take no colour and no step, and the page shows the text
// that was selected, coloured.
TEST(GradientMarkup, ReferencesAreTheirCharacterAndTagsTakeNoColour) {
    struct Case {
        const char* text;
        QStringList coloured; // what each FONT holds, first to last
        const char* plain;    // the markup without the FONT tags
    };
    const Case cases[] = {
        {"caf&eacute;", {"c", "a", "f", "&eacute;"}, "caf&eacute;"},
        {"&#233;t&#xE9;", {"&#233;", "t", "&#xE9;"}, "&#233;t&#xE9;"},
        {"a&amp;b &lt;", {"a", "&amp;", "b", "&lt;"}, "a&amp;b\r\n&lt;"},
        {"e&#769;x", {"e&#769;", "x"}, "e&#769;x"},
        {"a <b>bo</b>ld", {"a", "b", "o", "l", "d"}, "a\r\n<b>bo</b>ld"},
        {"x<!-- c -->y", {"x", "y"}, "x<!-- c -->y"},
        {"5 &lt 6 & 7", {"5", "&lt", "6", "&", "7"}, "5\r\n&lt\r\n6\r\n&\r\n7"},
    };
    const QRegularExpression font("<FONT COLOR=#[0-9A-F]{6}>(.*?)</FONT>");
    for (const Case& c : cases) {
        const QString markup = GradientMarkup::Build(c.text, kRed, kTeal);
        QStringList coloured;
        for (const QRegularExpressionMatch& match : font.globalMatch(markup))
            coloured << match.captured(1);
        EXPECT_EQ(coloured, c.coloured) << c.text << " gives " << markup.toStdString();
        EXPECT_EQ(QString(markup).remove(QRegularExpression("</?FONT[^>]*>")).toStdString(), c.plain)
            << c.text;
        EXPECT_TRUE(markup.startsWith("<FONT COLOR=#FF0000>") || markup.startsWith("<b>")) << c.text;
        EXPECT_TRUE(markup.contains("COLOR=#008080>" + c.coloured.last() + "</FONT>")) << c.text;
    }
    EXPECT_EQ(GradientMarkup::Build("<b>&eacute;</b>", kRed, kTeal), "") << "one character is too short";
    EXPECT_EQ(testenv::TidyMessages(GradientMarkup::Build("caf&eacute; <b>cr&egrave;me</b>", kRed, kTeal)),
              "");
}

// In every script each character the reader sees, a letter with its marks or
// an emoji after a Thai letter alike, is one tag of its own.
TEST(GradientMarkup, EveryScriptIsColouredACharacterATag) {
    const QRegularExpression tag("<FONT COLOR=#[0-9A-F]{6}>(.*?)</FONT>");
    for (const testenv::GraphemeRow& row : testenv::GraphemeRows()) {
        QStringList tagged;
        for (const QRegularExpressionMatch& match :
             tag.globalMatch(GradientMarkup::Build(row.text(), kRed, kTeal)))
            tagged << match.captured(1);
        EXPECT_EQ(tagged, row.characters) << row.script;
    }
}

TEST(GradientMarkup, TidyFindsTheMarkupSound) {
    EXPECT_EQ(testenv::TidyMessages(GradientMarkup::Build("Gradient text", kRed, kTeal)), "");
    EXPECT_EQ(testenv::TidyMessages(GradientMarkup::Build(
                  "X\U0001F600Z e\u0301\U0001F44D\U0001F3FD\U0001F1EB\U0001F1F7 \u6F22", kRed, kTeal)),
              "");
}

TEST(GradientMarkup, ThePreviewRunsFromEdgeToEdge) {
    const QImage preview = GradientMarkup::Preview(339, 19, kRed, kTeal);
    expectRunFromEdgeToEdge(preview);
    const int middle = modGDI::FromQColor(preview.pixelColor(169, 9));
    EXPECT_NE(middle, kRed);
    EXPECT_NE(middle, kTeal);
}

TEST(GradientTextColorWizard, TooShortATextWarnsAndAFailedInsertionKeepsTheWindow) {
    // A host whose document takes no text, as a busy design view does.
    class DeafHost : public testenv::FakePluginHost {
    public:
        void Plugin_CurrentDocumentSelText(const QString&) override {}
    };
    DeafHost host;
    host.Documents = {"one x two"};
    host.Current = 0;
    host.SelStart = 4;
    host.SelLength = 1;
    platform::ScriptedUi ui;
    QStringList shownAfter;
    pagewizards::runOnFakeHost<frmGradientTextColorWizard>(
        host, ui, "TQGradientTextColorWizard", [&](frmGradientTextColorWizard& w) {
            EXPECT_EQ(child<QLineEdit>(w, "txtText").text(), "x");
            button(w, "&Finish").click();
            shownAfter << (w.isVisible() ? "short: shown" : "short: closed");
            child<QLineEdit>(w, "txtText").setText("xy");
            button(w, "&Finish").click();
            shownAfter << (w.isVisible() ? "refused: shown" : "refused: closed");
            w.Cancel();
        });
    EXPECT_EQ(shownAfter, QStringList({"short: shown", "refused: shown"}));
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].prompt, "Please specify a longer string of text.");
    EXPECT_EQ(ui.messages()[0].title, "Tamvex Gradient Text Color Wizar");
    EXPECT_EQ(ui.messages()[1].style, platform::vbExclamation);
    EXPECT_EQ(host.Documents, QStringList{"one x two"});
}

TEST(GradientTextColorWizard, ASelectionLongerThanTheBoxHoldsIsNeverCutAndReplaced) {
    testenv::FakePluginHost host;
    const QString selection(40000, u'x');
    host.Documents = {"one " + selection + " two"};
    host.Current = 0;
    host.SelStart = 4;
    host.SelLength = int(selection.size());
    platform::ScriptedUi ui;
    pagewizards::runOnFakeHost<frmGradientTextColorWizard>(
        host, ui, "TQGradientTextColorWizard", [&](frmGradientTextColorWizard& w) {
            EXPECT_EQ(child<QLineEdit>(w, "txtText").text(), "");
            button(w, "&Finish").click();
            w.Cancel();
        });
    EXPECT_EQ(host.Documents, QStringList{"one " + selection + " two"});
}

TEST(GradientTextColorWizard, FromTheToolsMenuASelectedWordIsColoured) {
    pagewizards::usePlugins({"TQGradientTextColorWizard"});
    testenv::LoadedMainWindow main;
    RTFEditor& editor = *main->rtbText();
    editor.SetText("<P>Hello world</P>");
    editor.SetSelStart(3);
    editor.SetSelLength(5);
    main.ui.onDialog([](QDialog& window) {
        window.show();
        EXPECT_EQ(window.windowTitle(), "Gradient Text Color Wizard");
        EXPECT_EQ(child<QLabel>(window, "Label1").text(), "Gradient Setup");
        EXPECT_EQ(child<QLineEdit>(window, "txtText").text(), "Hello");
        EXPECT_EQ(child<HotButton>(window, "hbColor2").Color(), kTeal);
        // The preview shows the two colours at its edges from the start.
        expectRunFromEdgeToEdge(child<QLabel>(window, "picGradient").pixmap().toImage());
        child<HotButton>(window, "hbColor2").setColor(0);
        button(window, "&Finish").click();
        EXPECT_FALSE(window.isVisible());
        return window.result();
    });
    main->FunctionDispatch("Gradient Text Color Wizard");
    EXPECT_EQ(editor.Text(), "<P>" + GradientMarkup::Build("Hello", kRed, 0) + " world</P>");

    // Cancel leaves the document as it was.
    const QString before = editor.Text();
    editor.SetSelStart(0);
    editor.SetSelLength(3);
    main.ui.onDialog([](QDialog& window) {
        window.show();
        child<HotButton>(window, "hbColor1").setColor(0x00FF00);
        button(window, "&Cancel").click();
        return window.result();
    });
    main->FunctionDispatch("Gradient Text Color Wizard");
    EXPECT_EQ(editor.Text(), before);
}
