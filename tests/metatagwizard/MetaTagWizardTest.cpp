// The META tag wizard: each kind of tag with plain and hostile entries, the
// expiry and duration texts in any zone and locale, the window on a fake
// host, and a run from the real main program's Tools menu.
#include "Dev/Plugins/MetaTagWizard/MetaTagMarkup.h"
#include "Dev/Plugins/MetaTagWizard/frmMetaTagWizard.h"
#include "controls/CharacterLimit.h"
#include "core/Settings.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "tests/pagewizards/PageWizardRun.h"
#include "tests/support/GraphemeRows.h"
#include "tests/support/LoadedMainWindow.h"
#include "tests/support/TidyCheck.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTimeZone>

namespace {

using testenv::button;
using testenv::child;

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

// 1 March 2024, 09:05:07 at the given offset from UTC in hours.
QDateTime marchFirst(int offsetHours) {
    return QDateTime(QDate(2024, 3, 1), QTime(9, 5, 7), QTimeZone(offsetHours * 3600));
}

// The default locale for one test, restored afterwards.
struct DefaultLocale {
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(QLocale::c()); }
};

} // namespace

// Each row pairs a built tag with its exact text. Leading and trailing blanks are trimmed from
// every entry. An empty NAME or HTTP-EQUIV is left out, and so is one made only of blanks. CONTENT
// is always written, even when empty. A Refresh with no URL is the delay alone, but an empty delay
// with a URL still keeps "; URL=". Expiration item -1 gives empty CONTENT.
TEST(MetaTagMarkup, EachKindWritesItsAttributesTrimmedAndQuotesEscaped) {
    using namespace MetaTagMarkup;
    struct Case {
        QString tag, expected;
    };
    const Case cases[] = {
        {Custom("", "", ""), R"(<META CONTENT="">)"},
        {Custom("", "Refresh", "5"), R"(<META HTTP-EQUIV="Refresh" CONTENT="5">)"},
        {Custom(" author ", "Refresh", " 5 "), R"(<META NAME="author" HTTP-EQUIV="Refresh" CONTENT="5">)"},
        // Blanks inside stay; tabs are no blanks; a quote cannot end the value.
        {Custom("a b", "   ", "\tsay \"hi\" "), "<META NAME=\"a b\" CONTENT=\"\tsay &quot;hi&quot;\">"},
        {Refresh("10", ""), R"(<META HTTP-EQUIV="Refresh" CONTENT="10">)"},
        {Refresh(" 10 ", " page2.html "), R"(<META HTTP-EQUIV="Refresh" CONTENT="10; URL=page2.html">)"},
        {Refresh("", "page2.html"), R"(<META HTTP-EQUIV="Refresh" CONTENT="; URL=page2.html">)"},
        {Refresh("1", "a\"b.html"), R"(<META HTTP-EQUIV="Refresh" CONTENT="1; URL=a&quot;b.html">)"},
        {Keywords(" red, green ,blue "), R"(<META NAME="keywords" CONTENT="red, green ,blue">)"},
        {Description(" A \"good\" page "), R"(<META NAME="description" CONTENT="A &quot;good&quot; page">)"},
        {Expiration(-1, marchFirst(-5)), R"(<META NAME="expires" CONTENT="">)"},
        {Generator(), R"(<META NAME="generator" CONTENT="Tamvex HTML Editor">)"},
    };
    // No message is streamed here, because a failing EXPECT_EQ already prints both whole tags.
    for (const Case& c : cases)
        EXPECT_EQ(c.tag, c.expected);
}

// Item 0 adds 7 days, item 1 adds 30, item 4 adds 365, and item 6 lands three calendar years on.
// The result is written at a fixed UTC-5, whatever the input offset. For example, 09:05:07 at
// +01:00 is 08:05:07 UTC, which is 03:05:07 EST. Day and month names stay English even when German
// is the default locale.
TEST(MetaTagMarkup, TheExpiryMomentIsWrittenInEnglishAtEasternStandardTime) {
    struct Case {
        QDateTime now;
        int item;
        QLocale locale;
        QString content;
    };
    const Case cases[] = {
        // 365 days across 29 February end a day before the same date.
        {marchFirst(-5), 4, kEnglish, "Sat, 01 Mar 2025 09:05:07 EST"},
        {marchFirst(-5), 4, kGerman, "Sat, 01 Mar 2025 09:05:07 EST"},
        {marchFirst(1), 4, kEnglish, "Sat, 01 Mar 2025 03:05:07 EST"},
        {marchFirst(1), 4, kGerman, "Sat, 01 Mar 2025 03:05:07 EST"},
        {marchFirst(-5), 0, kEnglish, "Fri, 08 Mar 2024 09:05:07 EST"},
        {marchFirst(-5), 6, kEnglish, "Mon, 01 Mar 2027 09:05:07 EST"},
        // Just after midnight east of UTC is still the day before in EST.
        {QDateTime(QDate(2024, 1, 1), QTime(0, 30), QTimeZone(3600)), 1, kGerman,
         "Tue, 30 Jan 2024 18:30:00 EST"},
    };
    // The guard lives inside the loop, so each case sets its own default locale and the destructor
    // resets it before the next case.
    for (const Case& c : cases) {
        DefaultLocale locale(c.locale);
        // The streamed instant and locale name show which row failed.
        EXPECT_EQ(MetaTagMarkup::Expiration(c.item, c.now).toStdString(),
                  ("<META NAME=\"expires\" CONTENT=\"" + c.content + "\">").toStdString())
            << c.now.toString(Qt::ISODate).toStdString() << " " << c.locale.name().toStdString();
    }
}

// Numbers are read in the given locale, and German also accepts a point. They are rounded to one
// decimal on their written digits, half away from zero, so 1.15 gives 1.2, where a binary double
// would round down to 1.1. A carry can add a digit (9.95 gives 10.0), and a negative that rounds
// to zero loses its sign. Anything that does not parse, including "", "5s", "." and "1.2.3", comes
// back unchanged. So does "1,25" under English.
TEST(MetaTagMarkup, TheDurationIsRoundedOnItsDigitsAndWrittenWithAPoint) {
    struct Case {
        QString typed;
        QLocale locale;
        QString written;
    };
    const Case cases[] = {
        {"1.0", kEnglish, "1.0"},    {"2", kEnglish, "2.0"},       {"1.25", kEnglish, "1.3"},
        {"1.15", kEnglish, "1.2"},   {"1.24", kEnglish, "1.2"},    {"9.95", kEnglish, "10.0"},
        {".5", kEnglish, "0.5"},     {" 3 ", kEnglish, "3.0"},     {"007.5", kEnglish, "7.5"},
        {"-1.25", kEnglish, "-1.3"}, {"-0.01", kEnglish, "0.0"},   {"1,25", kGerman, "1.3"},
        {"1.25", kGerman, "1.3"},    {"1,25", kEnglish, "1,25"},   {"fast", kEnglish, "fast"},
        {"fast", kGerman, "fast"},   {"", kEnglish, ""},           {"5s", kEnglish, "5s"},
        {".", kEnglish, "."},        {"1.2.3", kEnglish, "1.2.3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MetaTagMarkup::DurationText(c.typed, c.locale), c.written)
            << c.typed.toStdString() << " " << c.locale.name().toStdString();
}

// Effect 0 is written as blendTrans with no Transition. Any other effect n becomes revealTrans
// with Transition=n-1, so 24 gives 23 and 1 gives 0. The duration goes through the same rounding
// as DurationText in the given locale, and a non-number keeps its text with quotes escaped.
TEST(MetaTagMarkup, TransitionsNameTheEventAndTheEffectNumber) {
    struct Case {
        QString event, duration;
        int effect;
        QLocale locale;
        QString content;
    };
    const Case cases[] = {
        {"Page-Enter", "1.0", 0, kEnglish, "blendTrans(Duration=1.0)"},
        {"Site-Exit", "2", 24, kGerman, "revealTrans(Duration=2.0,Transition=23)"},
        {"Page-Exit", "1,25", 1, kGerman, "revealTrans(Duration=1.3,Transition=0)"},
        {"Site-Enter", "fast\"", 13, kEnglish, "revealTrans(Duration=fast&quot;,Transition=12)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MetaTagMarkup::Transition(c.event, c.duration, c.effect, c.locale),
                  "<META HTTP-EQUIV=\"" + c.event + "\" CONTENT=\"" + c.content + "\">");
    // Index 24, the last of the 25 effects, is the Random entry that the cases above write as
    // Transition=23.
    EXPECT_EQ(MetaTagMarkup::TransitionEffects().size(), 25);
    EXPECT_EQ(MetaTagMarkup::TransitionEffects().at(24), "Random");
}

TEST(MetaTagMarkup, TidyFindsDefaultAndHostileTagsSound) {
    using namespace MetaTagMarkup;
    const QString hostile = testenv::kHostileText;
    // Every kind of tag is built, with the hostile text in each free entry. Both a real expiry
    // (item 2) and an empty one (item -1) are included.
    const QString tags = Custom(hostile, "", hostile) + Custom("", "Refresh", "5") +
                         Refresh(hostile, hostile) + Expiration(2, marchFirst(-5)) +
                         Expiration(-1, marchFirst(-5)) + Keywords(hostile) + Description(hostile) +
                         Transition("Page-Enter", hostile, 3, kEnglish) + Generator();
    // The tags sit inside a minimal valid page, so any Tidy message can only come from them. An
    // empty result means Tidy reported nothing.
    EXPECT_EQ(testenv::TidyMessages("<HTML><HEAD><TITLE>t</TITLE>\r\n" + tags +
                                    "\r\n</HEAD><BODY><P>x</P></BODY></HTML>"),
              "");
}

TEST(MetaTagWizard, OnlyTheSelectedTabsEntriesReachTheTagAndCancelKeepsTheURL) {
    // SelStart 6 is just after "<HEAD>". With SelLength 1 the selection covers the "x", which
    // Cancel must leave in place.
    testenv::FakePluginHost host;
    host.Documents = {"<HEAD>x</HEAD>"};
    host.Current = 0;
    host.SelStart = 6;
    host.SelLength = 1;
    host.RecentURLs = {"http://one.example/", "two.html"};
    platform::ScriptedUi ui;
    pagewizards::runOnFakeHost<frmMetaTagWizard>(host, ui, "TQMetaTagWizard", [&](frmMetaTagWizard& w) {
        auto& tabs = child<QTabBar>(w, "tsTabStrip");
        ASSERT_EQ(tabs.count(), 7);
        EXPECT_EQ(tabs.currentIndex(), 0);
        // The recent URLs fill the list, but the edit text starts empty rather than taking the
        // first one.
        EXPECT_EQ(child<QComboBox>(w, "cboURL0").currentText(), "");
        EXPECT_EQ(child<QComboBox>(w, "cboURL0").itemText(0), "http://one.example/");
        EXPECT_EQ(child<QComboBox>(w, "cboExpire").currentIndex(), -1);
        EXPECT_EQ(child<QComboBox>(w, "cboEvent").currentText(), "Page-Enter");
        EXPECT_EQ(child<QListWidget>(w, "lstEffect").currentItem()->text(), "Blend");
        // Both limits are read back from the fields, so the keyword test below checks the same
        // 1000.
        EXPECT_EQ(CharacterLimit::Of(&child<QLineEdit>(w, "txtKeywords")), 1000);
        EXPECT_EQ(CharacterLimit::Of(&child<QLineEdit>(w, "txtDescription")), 200);
        // One panel shows at a time: that of the selected tab.
        for (int k = 0; k < 7; ++k) {
            tabs.setCurrentIndex(k);
            for (int panel = 0; panel < 7; ++panel)
                EXPECT_EQ(child<QWidget>(w, QStringLiteral("picTab%1").arg(panel).toLatin1()).isVisible(),
                          panel == k)
                    << k << " " << panel;
        }
        // Entries are typed into other tabs first. The two BuildTag calls then show that each tab
        // reads only its own fields. txtDuration feeds the transition tab; txtName belongs to
        // another tab.
        child<QLineEdit>(w, "txtName").setText("author");
        child<QLineEdit>(w, "txtDuration").setText("fast");
        // The surrounding blanks are trimmed before the URL is recorded, as the check after the
        // run shows.
        child<QComboBox>(w, "cboURL0").setEditText(" three.html ");
        tabs.setCurrentIndex(6);
        // Tab 6 is the generator, which ignores every entry.
        EXPECT_EQ(w.BuildTag(), MetaTagMarkup::Generator());
        tabs.setCurrentIndex(5);
        // Tab 5 uses the typed duration, and the default event and effect. "fast" is no number, so
        // it passes through unrounded.
        EXPECT_EQ(w.BuildTag(), R"x(<META HTTP-EQUIV="Page-Enter" CONTENT="blendTrans(Duration=fast)">)x");
        button(w, "&Cancel").click();
    });
    // Cancel leaves the document untouched, selection included, yet still records the typed URL at
    // the front of the recent list.
    EXPECT_EQ(host.Documents, QStringList{"<HEAD>x</HEAD>"});
    EXPECT_EQ(host.RecentURLs.value(0), "three.html");
    EXPECT_TRUE(ui.messages().empty());
}

// The keyword list takes 1000 characters: one that ends on the limit stays
// whole, one past it is left out whole.
TEST(MetaTagWizard, TheKeywordLimitKeepsWholeCharacters) {
    testenv::FakePluginHost host;
    host.Documents = {"<HEAD></HEAD>"};
    host.Current = 0;
    platform::ScriptedUi ui;
    // 999 characters leave room for exactly one more character under the 1000 limit.
    const QString ascii(999, u'k');
    // The emoji is one character but two UTF-16 units. e plus a combining acute is two code points
    // forming one character. The limit must count both as one.
    const QString grin = "\U0001F600";
    const QString eAcute = "e\u0301";
    pagewizards::runOnFakeHost<frmMetaTagWizard>(host, ui, "TQMetaTagWizard", [&](frmMetaTagWizard& w) {
        child<QTabBar>(w, "tsTabStrip").setCurrentIndex(3);
        auto& keywords = child<QLineEdit>(w, "txtKeywords");
        // Each row pairs what is inserted with what remains. An emoji or accented e that is the
        // 1000th character stays whole, even though the text is then 1001 code units long. When
        // the 1000th place is already taken by "k", it is dropped entirely, leaving neither half a
        // surrogate pair nor a bare e.
        const std::pair<QString, QString> rows[] = {
            {ascii + grin, ascii + grin},        {ascii + grin + grin, ascii + grin},
            {ascii + "k" + grin, ascii + "k"},   {ascii + eAcute + "x", ascii + eAcute},
            {ascii + "k" + eAcute, ascii + "k"},
        };
        for (const auto& [typed, kept] : rows) {
            keywords.clear();
            // insert is used rather than setText so the text goes through the field's limit.
            keywords.insert(typed);
            EXPECT_EQ(keywords.text(), kept) << typed.size();
        }
        // The last character of each script's row one past the limit.
        for (const testenv::GraphemeRow& row : testenv::GraphemeRows()) {
            // The filler is sized so filler plus row is 1001 characters. The row's last character
            // is then the one past the limit and must go.
            const QString filler(1001 - row.characters.size(), u'k');
            keywords.clear();
            keywords.insert(filler + row.text());
            EXPECT_EQ(keywords.text(), filler + row.left(row.characters.size() - 1)) << row.script;
        }
        keywords.setText(ascii + grin);
        // The emoji survives into the tag unescaped as the 1000th character.
        EXPECT_EQ(w.BuildTag(), "<META NAME=\"keywords\" CONTENT=\"" + ascii + grin + "\">");
        button(w, "&Cancel").click();
    });
}

// Tab 1 is the refresh tab. Finish with a non-numeric delay shows one message and keeps the window
// open. The corrected delay then inserts the tag at the caret.
TEST(MetaTagWizard, ADelayThatIsNoNumberKeepsTheWizardOpen) {
    testenv::FakePluginHost host;
    host.Documents = {"<HEAD></HEAD>"};
    host.Current = 0;
    host.SelStart = 6;
    platform::ScriptedUi ui;
    pagewizards::runOnFakeHost<frmMetaTagWizard>(host, ui, "TQMetaTagWizard", [&](frmMetaTagWizard& w) {
        child<QTabBar>(w, "tsTabStrip").setCurrentIndex(1);
        child<QLineEdit>(w, "txtDelay").setText("soon");
        button(w, "&Finish").click();
        EXPECT_TRUE(w.isVisible());
        child<QLineEdit>(w, "txtDelay").setText("5");
        button(w, "&Finish").click();
    });
    // Exactly one message shows that the valid second Finish raised none.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].prompt, "Please enter a whole number, 0 or more, for \"Delay\".");
    // No URL was entered, so the tag holds only the delay. It is inserted at SelStart 6, right
    // after "<HEAD>".
    EXPECT_EQ(host.Documents.value(0), "<HEAD><META HTTP-EQUIV=\"Refresh\" CONTENT=\"5\"></HEAD>");
}

TEST(MetaTagWizard, FromTheToolsMenuTheTagLandsAtTheCaretAndTheURLIsRecorded) {
    // Only this wizard is loaded, so "Meta Tag Wizard" in the dispatch below reaches it.
    pagewizards::usePlugins({"TQMetaTagWizard"});
    testenv::LoadedMainWindow main;
    RTFEditor& editor = *main->rtbText();
    editor.SetText("<HEAD>\r\n</HEAD>\r\n<BODY></BODY>");
    editor.SetSelStart(6);
    // The handler stands in for the modal run: it shows the dialog, works it, and returns its
    // result as the dialog's outcome.
    main.ui.onDialog([](QDialog& window) {
        window.show();
        EXPECT_EQ(window.windowTitle(), "Meta Tag Wizard");
        child<QTabBar>(window, "tsTabStrip").setCurrentIndex(1);
        child<QLineEdit>(window, "txtDelay").setText("10");
        child<QComboBox>(window, "cboURL0").setEditText("http://next.example/");
        button(window, "&Finish").click();
        EXPECT_FALSE(window.isVisible());
        return window.result();
    });
    main->FunctionDispatch("Meta Tag Wizard");
    const QString tag = R"(<META HTTP-EQUIV="Refresh" CONTENT="10; URL=http://next.example/">)";
    // Line ends are normalised because the editor may hold CRLF. The tag goes right after
    // "<HEAD>", before the existing line break.
    EXPECT_EQ(editor.Text().replace("\r\n", "\n"), "<HEAD>" + tag + "\n</HEAD>\n<BODY></BODY>");
    // The caret ends just after the inserted tag.
    EXPECT_EQ(editor.SelStart(), 6 + tag.size());
    EXPECT_TRUE(modMain::GetMRURLs().startsWith("http://next.example/"));
}
