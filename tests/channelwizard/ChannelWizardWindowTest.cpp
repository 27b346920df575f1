// The channel wizard's window offscreen against a recording host: the steps
// of each kind, the item list, the channel file and the script that Finish
// writes, the numbers it refuses and the recent addresses it leaves.
#include "Dev/Plugins/ChannelWizard/frmChannelWizard.h"
#include "Dev/Plugins/common/WizardClock.h"
#include "core/WorkInFlight.h"
#include "platform/Resources.h"
#include "tests/pagewizards/PageWizardRun.h"
#include "tests/support/TidyCheck.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <optional>

namespace {

using ChannelMarkup::Kind;
using testenv::button;
using testenv::child;

// Answers the host's string resources as the main program does.
class ChannelHost : public testenv::FakePluginHost {
public:
    // Resource strings come from the real platform table, so texts built from resource 7 match the
    // program.
    QString Plugin_LoadResString(std::int32_t Id) override { return platform::LoadResString(Id); }
};

// What a run left on screen: the message boxes' texts and styles.
struct Outcome {
    // result is what the wizard returned to the host. warnings holds only the prompt texts, and
    // messages holds the full requests for checking style and title.
    bool result = false;
    QStringList warnings;
    std::vector<platform::MessageRequest> messages;
};

// Runs the wizard on `host` with a scripted screen of its own; `drive`
// works the shown window, which is cancelled afterwards if still open.
Outcome runOn(ChannelHost& host, const std::function<void(frmChannelWizard&)>& drive) {
    // Each run has its own scripted screen, so message boxes from one run never count in another.
    platform::ScriptedUi ui;
    Outcome run;
    run.result =
        pagewizards::runOnFakeHost<frmChannelWizard>(host, ui, "TQChannelWizard", [&](frmChannelWizard& w) {
            drive(w);
            if (w.isVisible())
                w.Cancel();
        });
    run.messages = ui.messages();
    // Each message box's prompt is copied in order, so warnings lines up with messages.
    for (const platform::MessageRequest& request : ui.messages())
        run.warnings << request.prompt;
    return run;
}

class ChannelWizardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The wizard clock is fixed at 2004-03-01 23:59, so the schedule's start date is always
        // "2004-03-01". The time is one minute before midnight.
        WizardClock::SetClock([] { return QDateTime(QDate(2004, 3, 1), QTime(23, 59)); });
    }
    // An empty function restores the normal clock for later tests.
    void TearDown() override { WizardClock::SetClock({}); }

    // A shared host for tests that run the wizard once. Tests with several cases build a fresh
    // host per case.
    ChannelHost host;
};

void set(frmChannelWizard& w, const char* name, const QString& text) {
    // Comboboxes take edit text, multi-line boxes take plain text, and anything else must be a
    // QLineEdit or the child helper fails.
    if (auto* combo = w.findChild<QComboBox*>(QString::fromLatin1(name)))
        combo->setEditText(text);
    else if (auto* box = w.findChild<QPlainTextEdit*>(QString::fromLatin1(name)))
        box->setPlainText(text);
    else
        child<QLineEdit>(w, name).setText(text);
}

// The opgType1 radio button selects the second kind. Its steps run 0, 1, 5, 6, 7.
void chooseNetCaster(frmChannelWizard& w) {
    child<QRadioButton>(w, "opgType1").setChecked(true);
}

// Next until the last step.
void toEnd(frmChannelWizard& w) {
    // At most eight presses. Step 7 is the last step for both kinds, so the loop stops there.
    for (int i = 0; i < 8 && w.CurrentStep != 7; ++i)
        w.cmdNext()->click();
}

// Fills the three item fields and presses Add. Blank fields make the wizard warn and keep the
// text.
void addItem(frmChannelWizard& w, const QString& url, const QString& title, const QString& abstract) {
    set(w, "cboURL4", url);
    set(w, "txtItemTitle", title);
    set(w, "txtItemAbstract", abstract);
    // The Add button is found by its caption, including the accelerator "&".
    button(w, "&Add").click();
}

// Each row is shown as "URL|title|abstract" from the tree's three columns.
QStringList rows(frmChannelWizard& w) {
    auto& list = child<QTreeWidget>(w, "lvwItems");
    QStringList texts;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        texts << list.topLevelItem(i)->text(0) + u'|' + list.topLevelItem(i)->text(1) + u'|' +
                     list.topLevelItem(i)->text(2);
    return texts;
}

// The XML declaration plus a blank line, all with CRLF. The main block starts right after it.
const QString kHeader = QStringLiteral("<?xml version=\"1.0\"?>\r\n\r\n");

// The schedule block: start date from the fixed clock, then interval days and earliest and latest
// hours as the file writes them.
QString schedule(const char* interval, const char* earliest, const char* latest) {
    return QStringLiteral("\t<SCHEDULE STARTDATE=\"2004-03-01\">\r\n\t\t<INTERVALTIME DAY=\"%1\" />\r\n"
                          "\t\t<EARLIESTTIME HOUR=\"%2\" />\r\n\t\t<LATESTTIME HOUR=\"%3\" />\r\n"
                          "\t</SCHEDULE>\r\n\r\n")
        .arg(QLatin1String(interval), QLatin1String(earliest), QLatin1String(latest));
}

} // namespace

// Recent addresses appear in all five URL combos in host order, with none pre-selected. The mode
// box is fixed, has three entries and starts blank. With no recent addresses the combos are empty.
TEST_F(ChannelWizardTest, ItOpensOnTheKindWithRecentAddressesOfferedInEveryField) {
    host.RecentURLs = {"http://b.example/", "http://a.example/"};
    runOn(host, [&](frmChannelWizard& w) {
        EXPECT_EQ(w.windowTitle(), "Channel Wizard");
        EXPECT_EQ(w.CurrentStep, 0);
        EXPECT_EQ(w.Label1()->text(), "Channel Wizard Description");
        EXPECT_TRUE(child<QRadioButton>(w, "opgType0").isChecked());
        EXPECT_EQ(child<QRadioButton>(w, "opgType0").text(), "Internet Explorer (4.0 or higher) Channel ");
        EXPECT_FALSE(w.cmdPrevious()->isEnabled());
        EXPECT_TRUE(w.cmdNext()->isEnabled());
        EXPECT_FALSE(w.cmdFinish()->isEnabled());
        // All five address combos are checked, including cboURL4 for items.
        for (const char* name : {"cboURL0", "cboURL1", "cboURL2", "cboURL3", "cboURL4"}) {
            auto& combo = child<QComboBox>(w, name);
            ASSERT_EQ(combo.count(), 2) << name;
            EXPECT_EQ(combo.itemText(0), "http://b.example/");
            EXPECT_EQ(combo.itemText(1), "http://a.example/");
            EXPECT_EQ(combo.currentText(), "") << name;
        }
        // The three modes, in order, are window, full and webtop. Later tests pick them by index
        // 0, 1 and 2.
        auto& mode = child<QComboBox>(w, "cboNCMode");
        EXPECT_FALSE(mode.isEditable());
        EXPECT_EQ(mode.count(), 3);
        EXPECT_EQ(mode.itemText(0) + mode.itemText(1) + mode.itemText(2), "windowfullwebtop");
        EXPECT_EQ(mode.currentText(), "");
    });
    // A second run with no recent addresses shows the combos are filled from the host each time,
    // not kept.
    host.RecentURLs.clear();
    runOn(host, [&](frmChannelWizard& w) { EXPECT_EQ(child<QComboBox>(w, "cboURL0").count(), 0); });
}

// Next and Previous follow each kind's own step order, and back on step 0 the kind can be changed.
// Walking through without Finish leaves no document and no recent address.
TEST_F(ChannelWizardTest, EachKindGoesThroughItsOwnStepsBothWays) {
    runOn(host, [&](frmChannelWizard& w) {
        // Presses the button the given number of times and records the step after each press.
        const auto walk = [&w](QPushButton* press, int presses) {
            QList<int> steps;
            for (int i = 0; i < presses; ++i) {
                press->click();
                steps << w.CurrentStep;
            }
            return steps;
        };
        // The first kind: 1, 2, 3, 4, then straight to 7, skipping steps 5 and 6.
        EXPECT_EQ(walk(w.cmdNext(), 5), QList<int>({1, 2, 3, 4, 7}));
        EXPECT_EQ(w.Label1()->text(), "Channel Finished");
        EXPECT_FALSE(w.cmdNext()->isEnabled());
        EXPECT_TRUE(w.cmdFinish()->isEnabled());
        EXPECT_TRUE(
            child<QLabel>(w, "lblFinished").text().startsWith("Congratulations!  Your Internet Explorer"));
        EXPECT_TRUE(child<QLabel>(w, "lblCrawl0").text().contains("A value of \"0\" (default)"));
        // Previous from step 7 returns to 4, the reverse of the forward route.
        EXPECT_EQ(walk(w.cmdPrevious(), 5), QList<int>({4, 3, 2, 1, 0}));
        // Back on the first step another kind gives its order and its texts.
        chooseNetCaster(w);
        // The second kind: from 1 to 5, then 6, then 7, skipping 2 to 4.
        EXPECT_EQ(walk(w.cmdNext(), 4), QList<int>({1, 5, 6, 7}));
        EXPECT_EQ(child<QLabel>(w, "lblFinished").text(), ChannelMarkup::FinishedText(Kind::NetCaster));
        EXPECT_EQ(child<QLabel>(w, "lblCrawl1").text(), ChannelMarkup::CrawlText(Kind::NetCaster));
        EXPECT_EQ(w.Label1()->text(), "Channel Finished");
        // Back from 7 the route reverses: 6, 5, 1, 0. Previous is then disabled again.
        EXPECT_EQ(walk(w.cmdPrevious(), 4), QList<int>({6, 5, 1, 0}));
        EXPECT_FALSE(w.cmdPrevious()->isEnabled());
    });
    EXPECT_TRUE(host.Documents.isEmpty());
    EXPECT_TRUE(host.RecentURLs.isEmpty());
}

// Items need all three fields non-blank after trimming. They are added trimmed, in order, with
// duplicates allowed. Remove takes only the selected row, and it does nothing when there is
// nothing to remove or nothing is selected.
TEST_F(ChannelWizardTest, ItemsAreAddedTrimmedRefusedWhenBlankAndRemoved) {
    const Outcome run = runOn(host, [&](frmChannelWizard& w) {
        toEnd(w);
        w.cmdPrevious()->click();
        ASSERT_EQ(w.CurrentStep, 4);
        // With no rows, Remove must not warn, so only the three blank-field warnings appear below.
        button(w, "&Remove").click(); // nothing to remove
        // Each blank field gives its own warning: URL first, then title, then abstract.
        addItem(w, "   ", "Title", "Abstract");
        addItem(w, "a.html", " ", "Abstract");
        addItem(w, "a.html", "Title", "");
        EXPECT_EQ(rows(w), QStringList());
        // The refused fields keep their text.
        EXPECT_EQ(child<QComboBox>(w, "cboURL4").currentText(), "a.html");
        // Surrounding spaces are trimmed from all three fields, and a successful Add clears them.
        addItem(w, "  a.html ", " First ", " One ");
        EXPECT_EQ(child<QComboBox>(w, "cboURL4").currentText(), "");
        EXPECT_EQ(child<QLineEdit>(w, "txtItemTitle").text(), "");
        EXPECT_EQ(child<QLineEdit>(w, "txtItemAbstract").text(), "");
        // The same URL again is kept as a second row.
        addItem(w, "a.html", "Again", "Two");
        EXPECT_EQ(rows(w), QStringList({"a.html|First|One", "a.html|Again|Two"}));
        auto& list = child<QTreeWidget>(w, "lvwItems");
        button(w, "&Remove").click(); // nothing selected
        EXPECT_EQ(rows(w).size(), 2);
        // Selecting the first row and removing it leaves only the second.
        list.topLevelItem(0)->setSelected(true);
        button(w, "&Remove").click();
        EXPECT_EQ(rows(w), QStringList("a.html|Again|Two"));
        list.topLevelItem(0)->setSelected(true);
        button(w, "&Remove").click();
        EXPECT_EQ(rows(w), QStringList());
    });
    // One warning for each refused Add, in the order the fields were blank.
    EXPECT_EQ(run.warnings, QStringList({"Please enter a URL for this item first.",
                                         "Please enter a title for this item first.",
                                         "Please enter an abstract for this item first."}));
    for (const platform::MessageRequest& request : run.messages) {
        EXPECT_EQ(request.style, platform::vbExclamation);
        EXPECT_EQ(request.title, "Tamvex Channel Wizard");
    }
}

// Finish with the first kind writes the channel file into a new document and leaves the open page
// as it was. Three cases cover the defaults, a level and interval typed as "007", and two items.
TEST_F(ChannelWizardTest, FinishWritesTheChannelFileIntoANewDocument) {
    // The fields are trimmed. The title's "&" becomes &amp; while its double quotes stay. The
    // abstract's line break becomes CRLF. The three logos take the icon, image and image-wide
    // styles.
    const QString main =
        "\r\n<CHANNEL HREF=\"http://site.example/\" LEVEL=\"%1\">\r\n\r\n"
        "\t<TITLE>My \"Best\" &amp; Co</TITLE>\r\n\t<ABSTRACT>Line one\r\nline two</ABSTRACT>\r\n"
        "\r\n\t<LOGO HREF=\"i.gif\" STYLE=\"icon\" />\r\n\t<LOGO HREF=\"l.gif\" STYLE=\"image\" />\r\n"
        "\t<LOGO HREF=\"w.gif\" STYLE=\"image-wide\" />\r\n\r\n";
    struct Case {
        const char* name;
        const char* level;
        const char* interval;
        bool items;
        QString expected;
    };
    // Level is written as typed after trimming, so " 007 " gives "007". Interval is read as a
    // number, so "007" gives 7. mid(2) drops the leading CRLF that kHeader already supplies.
    const Case cases[] = {
        {"defaults, no items", "0", "1", false,
         kHeader + main.mid(2).arg("0") + schedule("1", "0", "12") + "</CHANNEL>"},
        {"level and interval typed 007", " 007 ", "007", false,
         kHeader + main.mid(2).arg("007") + schedule("7", "0", "12") + "</CHANNEL>"},
        {"two items", "0", "1", true,
         kHeader + main.mid(2).arg("0") + schedule("1", "0", "12") +
             "\t<ITEM HREF=\"one.html\">\r\n\t\t<TITLE>One</TITLE>\r\n\t\t<ABSTRACT>First "
             "&lt;page></ABSTRACT>\r\n"
             "\t</ITEM>\r\n\r\n\t<ITEM HREF=\"two.html?a=1&amp;b=2\">\r\n\t\t<TITLE>Two</TITLE>\r\n"
             "\t\t<ABSTRACT>Second</ABSTRACT>\r\n\t</ITEM>\r\n\r\n</CHANNEL>"},
    };
    // Each case gets its own host, so documents and recent addresses don't carry over.
    for (const Case& c : cases) {
        ChannelHost fresh;
        // One page is open and current, so Finish must still create a second document rather than
        // overwrite it.
        fresh.Documents = {"<P>mine</P>"};
        fresh.Current = 0;
        const Outcome run = runOn(fresh, [&](frmChannelWizard& w) {
            set(w, "cboURL0", " http://site.example/ ");
            set(w, "txtMainTitle", " My \"Best\" & Co ");
            set(w, "txtMainAbstract", "Line one\nline two");
            set(w, "cboURL1", "i.gif");
            set(w, "cboURL2", "l.gif");
            set(w, "cboURL3", "w.gif");
            set(w, "txtMainLevel", QString::fromLatin1(c.level));
            set(w, "txtMainInterval", QString::fromLatin1(c.interval));
            toEnd(w);
            // Items are added on step 4, one step back from the end, then Next returns to step 7
            // before Finish.
            if (c.items) {
                w.cmdPrevious()->click();
                addItem(w, "one.html", "One", "First <page>");
                addItem(w, "two.html?a=1&b=2", "Two", "Second");
                w.cmdNext()->click();
            }
            w.cmdFinish()->click();
            EXPECT_FALSE(w.isVisible()) << c.name;
        });
        // Finish reports success with no message boxes.
        EXPECT_TRUE(run.result) << c.name;
        EXPECT_TRUE(run.messages.empty()) << c.name;
        // Also from the Tools menu with a page open: a new document, the
        // open page untouched.
        ASSERT_EQ(fresh.Documents.size(), 2) << c.name;
        EXPECT_EQ(fresh.Documents[0], "<P>mine</P>");
        EXPECT_EQ(fresh.Documents[1].toStdString(), c.expected.toStdString()) << c.name;
        // The written file must also pass tidy's XML check.
        EXPECT_EQ(testenv::TidyXmlMessages(fresh.Documents[1]).toStdString(), "") << c.name;
    }
}

// Finish adds each typed address to the front of the recent list, in field order, so the last one
// typed ends up first. Addresses are trimmed, and older entries follow.
TEST_F(ChannelWizardTest, RecentAddressesEndWithTheLastTypedFirst) {
    host.RecentURLs = {"http://old.example/"};
    runOn(host, [&](frmChannelWizard& w) {
        set(w, "cboURL0", "main.html");
        set(w, "cboURL1", "icon.gif");
        set(w, "cboURL2", " image.gif ");
        set(w, "cboURL3", "wide.gif");
        toEnd(w);
        w.cmdFinish()->click();
    });
    // " image.gif " is stored trimmed, and the earlier entry ends up last.
    EXPECT_EQ(host.RecentURLs,
              QStringList({"wide.gif", "image.gif", "icon.gif", "main.html", "http://old.example/"}));
}

// For the second kind, the script and link go into the standard page in a new document when called
// from the New Document dialog or when no page is open. Otherwise they go into the open page.
TEST_F(ChannelWizardTest, TheScriptGoesIntoTheStandardPageOrTheOpenPage) {
    // The expected script is built from the values the window receives: mode index 1 gives "full",
    // and 512000 bytes matches the window's default size.
    const QString script = [] {
        ChannelMarkup::Subscription s;
        s.url = "http://site.example/";
        s.title = "Say \"hi\"";
        s.abstract = "One\r\nTwo";
        s.cacheBytes = 512000;
        s.mode = "full";
        return ChannelMarkup::SubscriptionScript(s);
    }();
    const QString standard = ChannelMarkup::StandardPage(platform::LoadResString(7));
    const QString inStandard = ChannelMarkup::InsertSubscription(standard, script).text;
    struct Case {
        const char* name;
        int callingType;
        QStringList documents;
        QStringList expected;
    };
    // CT_NEWDOCUMENTWIZARD creates a document even with a page open. CT_NORMAL creates one only
    // when nothing is open.
    const Case cases[] = {
        {"from the New Document dialog",
         tq::CT_NEWDOCUMENTWIZARD,
         {"<P>mine</P>"},
         {"<P>mine</P>", inStandard}},
        {"with no document open", tq::CT_NORMAL, {}, {inStandard}},
        {"into the open page",
         tq::CT_NORMAL,
         {"<html><head></head><body class=\"x\">y</body></html>"},
         {"<html><head>" + script + "</head><body class=\"x\">" + ChannelMarkup::SubscribeLink() +
          "y</body></html>"}},
    };
    for (const Case& c : cases) {
        ChannelHost fresh;
        fresh.CallingType = c.callingType;
        fresh.Documents = c.documents;
        // Current is the last document, or -1 when none is open.
        fresh.Current = int(c.documents.size()) - 1;
        const Outcome run = runOn(fresh, [&](frmChannelWizard& w) {
            chooseNetCaster(w);
            set(w, "cboURL0", "http://site.example/");
            set(w, "txtMainTitle", "Say \"hi\"");
            set(w, "txtMainAbstract", "One\nTwo");
            // Index 1 is "full".
            child<QComboBox>(w, "cboNCMode").setCurrentIndex(1);
            toEnd(w);
            w.cmdFinish()->click();
            EXPECT_FALSE(w.isVisible()) << c.name;
        });
        EXPECT_TRUE(run.messages.empty()) << c.name;
        EXPECT_EQ(fresh.Documents, c.expected) << c.name;
        // Only the main address was typed, so it is the only recent address.
        EXPECT_EQ(fresh.RecentURLs, QStringList("http://site.example/")) << c.name;
    }
    // In the script, the double quotes are backslash-escaped and the abstract's CRLF becomes \n.
    // Depth 1, 512000 bytes and 1440 minutes are the second kind's defaults.
    EXPECT_TRUE(script.contains("\tchan.name = \"Say \\\"hi\\\"\";\r\n\tchan.desc = \"One\\nTwo\";\r\n"
                                "\r\n\t// Crawling and Scheduling\r\n\tchan.depth = 1;\r\n"
                                "\tchan.maxCacheSize = 512000;\r\n\tchan.intervalTime = 1440;\r\n"))
        << script.toStdString();
    // The window hints default to 0, 0, 640 and 480 before the chosen mode.
    EXPECT_TRUE(script.contains("\tchan.leftHint = 0;\r\n\tchan.topHint = 0;\r\n\tchan.widthHint = 640;\r\n"
                                "\tchan.heightHint = 480;\r\n\tchan.mode = \"full\";\r\n"));
    // The standard page with the inserted script must pass tidy's HTML check.
    EXPECT_EQ(testenv::TidyMessages(inStandard).toStdString(), "");
}

// Each typed number reaches the script as read: trimmed, sign honoured, leading zeros dropped. The
// size is multiplied by 1000 in 64 bits.
TEST_F(ChannelWizardTest, TypedNumbersReachTheScript) {
    host.Documents = {"<HEAD></HEAD><BODY>"};
    host.Current = 0;
    runOn(host, [&](frmChannelWizard& w) {
        chooseNetCaster(w);
        set(w, "txtNCLevel", " 2 ");
        set(w, "txtNCSize", "5000000"); // beyond 32 bits in bytes
        set(w, "txtNCInterval", "0060");
        set(w, "txtNCLeft", "-10");
        set(w, "txtNCTop", "+20");
        set(w, "txtNCWidth", "800");
        set(w, "txtNCHeight", "600");
        // Index 2 is "webtop".
        child<QComboBox>(w, "cboNCMode").setCurrentIndex(2);
        toEnd(w);
        w.cmdFinish()->click();
    });
    const QString page = host.Documents.value(0);
    // 5000000 kilobytes × 1000 = 5000000000 bytes, above 2^32. "0060" gives 60, "-10" stays
    // negative, and "+20" loses its sign.
    for (const char* line :
         {"\tchan.depth = 2;\r\n", "\tchan.maxCacheSize = 5000000000;\r\n", "\tchan.intervalTime = 60;\r\n",
          "\tchan.leftHint = -10;\r\n", "\tchan.topHint = 20;\r\n", "\tchan.widthHint = 800;\r\n",
          "\tchan.heightHint = 600;\r\n", "\tchan.mode = \"webtop\";\r\n"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(line))) << line << page.toStdString();
}

// Finish checks the chosen kind's numbers and mode. Each bad value gives one warning naming the
// field and its step, and the wizard stays open on step 7 with nothing written and no recent
// address added.
TEST_F(ChannelWizardTest, NumbersThatAreNoNumbersOrOutOfRangeAndNoModeAreRefusedOnTheLastStep) {
    struct Case {
        bool netCaster;
        const char* field;
        const char* text;
        const char* warning;
    };
    // The warning column is matched as a substring. Non-numbers get "enter a whole number", hours
    // outside 0 to 23 get the range text, negative sizes and widths get "0 or more", and a missing
    // mode gets "choose".
    const Case cases[] = {
        {false, "txtMainInterval", "1 day",
         "Please go back and enter a whole number for \"Update channel every\" on the page \"IE Crawling and "
         "Scheduling\"."},
        {false, "txtMainEarliest", "", "\"Earliest hour to update\""},
        {false, "txtMainLatest", "2.5", "\"Latest hour to update\""},
        {true, "txtNCLevel", "abc", "\"Level\" on the page \"NetCaster Crawling and Scheduling\""},
        {true, "txtNCSize", "99999999999999999", "\"Maximum size\""},
        {true, "txtNCInterval", " ", "\"Update channel every\" on the page \"NetCaster Crawling"},
        {true, "txtNCHeight", "480px", "\"Height\" on the page \"NetCaster Window Definition\""},
        {false, "txtMainEarliest", "99",
         "Please go back and enter a whole number from 0 to 23 for \"Earliest hour to update\" on the page "
         "\"IE Crawling and Scheduling\"."},
        {false, "txtMainLatest", "24", "from 0 to 23 for \"Latest hour to update\""},
        {false, "txtMainEarliest", "-1", "from 0 to 23 for \"Earliest hour to update\""},
        {true, "txtNCSize", "-512",
         "Please go back and enter a whole number of 0 or more for \"Maximum size\" on the page \"NetCaster "
         "Crawling and Scheduling\"."},
        {true, "txtNCWidth", "-640", "of 0 or more for \"Width\""},
        {true, "cboNCMode", "",
         "Please go back and choose a \"Mode\" on the page \"NetCaster Window Definition\"."},
    };
    for (const Case& c : cases) {
        ChannelHost fresh;
        fresh.Documents = {"<HEAD></HEAD><BODY>"};
        fresh.Current = 0;
        const Outcome run = runOn(fresh, [&](frmChannelWizard& w) {
            if (c.netCaster)
                chooseNetCaster(w);
            set(w, "cboURL0", "main.html");
            // Index -1 leaves the mode unset only in the mode case. In the other cases a valid
            // mode is chosen, so only the bad field is refused.
            child<QComboBox>(w, "cboNCMode").setCurrentIndex(c.field == QLatin1String("cboNCMode") ? -1 : 0);
            if (c.field != QLatin1String("cboNCMode"))
                set(w, c.field, QString::fromLatin1(c.text));
            toEnd(w);
            w.cmdFinish()->click();
            // A refused Finish leaves the window open on the last step.
            EXPECT_TRUE(w.isVisible()) << c.field;
            EXPECT_EQ(w.CurrentStep, 7);
        });
        ASSERT_EQ(run.messages.size(), 1u) << c.field;
        EXPECT_TRUE(run.messages[0].prompt.contains(QString::fromLatin1(c.warning)))
            << run.messages[0].prompt.toStdString();
        // The open page is untouched on refusal, and no address is added.
        EXPECT_EQ(fresh.Documents, QStringList("<HEAD></HEAD><BODY>")) << c.field;
        EXPECT_TRUE(fresh.RecentURLs.isEmpty()) << c.field;
    }
    // The other kind's numbers take no part.
    runOn(host, [&](frmChannelWizard& w) {
        set(w, "txtNCSize", "lots");
        // The first kind never checks the second kind's size field, so "lots" there doesn't stop
        // Finish.
        toEnd(w);
        w.cmdFinish()->click();
        EXPECT_FALSE(w.isVisible());
    });
}

// A page missing its head or body tag, or a host that won't open a new document, gives one warning
// and leaves the documents and recent list as they were. The wizard stays open on the last step.
TEST_F(ChannelWizardTest, APageWithoutHeadOrBodyOrANewDocumentRefusedIsLeftAsItWas) {
    struct Case {
        const char* name;
        bool netCaster;
        bool refuseNewDocument;
        std::int32_t callingType;
        const char* page;
        const char* warning;
    };
    // The head case is checked first. A page missing both tags would therefore report the head.
    const Case cases[] = {
        {"no head", true, false, tq::CT_NORMAL, "<HTML><BODY>x</BODY></HTML>",
         "The Channel Wizard could not find the document <HEAD> block and cannot complete script insertion."},
        {"no body", true, false, tq::CT_NORMAL, "<HTML><HEAD></HEAD></HTML>",
         "The Channel Wizard could not find the document <BODY> block and cannot complete script insertion."},
        {"channel file, no new document", false, true, tq::CT_NORMAL, "<P>mine</P>",
         "No new document could be opened, so the channel file was not written."},
        {"script, no new document", true, true, tq::CT_NEWDOCUMENTWIZARD, "<P>mine</P>",
         "No new document could be opened, so the channel script was not written."},
    };
    for (const Case& c : cases) {
        ChannelHost fresh;
        fresh.Documents = {QString::fromLatin1(c.page)};
        fresh.Current = 0;
        // RefuseNewDocument makes the host refuse to open a document. The warning names what
        // wasn't written: the channel file or the script.
        fresh.RefuseNewDocument = c.refuseNewDocument;
        fresh.CallingType = c.callingType;
        const Outcome run = runOn(fresh, [&](frmChannelWizard& w) {
            if (c.netCaster) {
                chooseNetCaster(w);
                child<QComboBox>(w, "cboNCMode").setCurrentIndex(0);
            }
            set(w, "cboURL0", "main.html");
            toEnd(w);
            w.cmdFinish()->click();
            EXPECT_TRUE(w.isVisible()) << c.name;
            EXPECT_EQ(w.CurrentStep, 7) << c.name;
        });
        ASSERT_EQ(run.messages.size(), 1u) << c.name;
        EXPECT_EQ(run.messages[0].prompt, QString::fromLatin1(c.warning));
        EXPECT_EQ(run.messages[0].style, platform::vbExclamation);
        // Nothing is written in any case, and since Finish failed, no recent address is added.
        EXPECT_EQ(fresh.Documents, QStringList(QString::fromLatin1(c.page))) << c.name;
        EXPECT_TRUE(fresh.RecentURLs.isEmpty()) << c.name;
    }
}

// The page is searched for its head and body tags while the window takes
// its turns (on a large page the search reads all of it): the page is as
// it was at the turn, and takes the script after it; an ending heard at
// the turn leaves the page as it was, without a word, the wizard open.
TEST_F(ChannelWizardTest, ThePageIsSearchedWithTheWindowLiveAndAnEndingLeavesItAsItWas) {
    // 4096 characters after the body tag make the search take long enough for the event loop to
    // run a turn.
    const QString page = QStringLiteral("<HTML><HEAD></HEAD><BODY>") + QString(4096, u'x');
    // Runs twice: once letting the search finish, once stopping all work in flight during the
    // turn.
    for (const bool ending : {false, true}) {
        ChannelHost fresh;
        fresh.Documents = {page};
        fresh.Current = 0;
        // Empty until the queued call runs. The later check proves the window handled events
        // during Finish.
        std::optional<QStringList> atTurn;
        const Outcome run = runOn(fresh, [&](frmChannelWizard& w) {
            chooseNetCaster(w);
            child<QComboBox>(w, "cboNCMode").setCurrentIndex(0);
            set(w, "cboURL0", "main.html");
            toEnd(w);
            // Queued, so it runs at the first event-loop turn, which happens inside Finish's
            // search.
            QMetaObject::invokeMethod(
                &w,
                [&] {
                    // Documents are recorded here to show the page is unchanged at the turn,
                    // before the script is inserted.
                    atTurn = fresh.Documents;
                    // StopAll stands for an ending heard mid-search. Finish must then leave the
                    // page and the window as they were.
                    if (ending)
                        WorkInFlight::StopAll();
                },
                Qt::QueuedConnection);
            w.cmdFinish()->click();
            // With an ending the window stays open. Without one, Finish closes it.
            EXPECT_EQ(w.isVisible(), ending) << ending;
        });
        EXPECT_EQ(atTurn, std::optional(QStringList(page))) << "the window took a turn before the edit";
        EXPECT_TRUE(run.messages.empty()) << ending;
        // The page is unchanged only in the ending run. The normal run inserts the script.
        EXPECT_EQ(fresh.Documents.first() == page, ending) << ending;
    }
}

// Cancel on the last step writes no document and no recent address, yet the run reports success to
// the host.
TEST_F(ChannelWizardTest, CancelWritesNothingAndStillAnswersSuccess) {
    host.Documents = {"<P>mine</P>"};
    host.Current = 0;
    // The typed address is never added to the recent list, because only Finish adds addresses.
    EXPECT_TRUE(runOn(host, [&](frmChannelWizard& w) {
                    set(w, "cboURL0", "main.html");
                    toEnd(w);
                    button(w, "&Cancel").click();
                }).result);
    EXPECT_EQ(host.Documents, QStringList("<P>mine</P>"));
    EXPECT_TRUE(host.RecentURLs.isEmpty());
}
