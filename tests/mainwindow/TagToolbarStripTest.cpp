// The tag-toolbar strip: choosing a group fills the tag toolbar from its file; the strip drops open and
// hides.
#include "mainwindow/TagToolbarStrip.h"

#include "ScriptedReporter.h"
#include "controls/Coolbar.h"
#include "controls/EdgedTab.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Creates or truncates the file at path and writes the bytes; a failed open records a fatal
// failure and returns from this helper only, not from the calling test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Lays out a 600 by 200 window with the toolbar in the top 26 pixels and the tab row in the 18
// below it, then builds the strip over both. The strip writes its state into the alwaysShow and
// hidden fields and reports each layout through the counting callback, and the tests read these
// after each call.
class Strip : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(600, 200);
        toolbar = new Coolbar(&window);
        toolbar->setGeometry(0, 0, 600, 26);
        tabs = new EdgedTab(&window);
        tabs->setGeometry(0, 26, 600, 18);
        strip = new TagToolbarStrip(
            *tabs, *toolbar, {alwaysShow, hidden}, [this] { ++layouts; }, &window);
        strip->setReporter(reporter.reporter());
        strip->setConfigFolder(testenv::shippedDataDir() + "/config/");
    }

    // Coolbar items are numbered from 1, so the loop runs from 1 to Count inclusive and returns
    // the button keys in toolbar order; an empty toolbar gives an empty list.
    QStringList keys() const {
        QStringList out;
        for (int i = 1; i <= toolbar->Count(); ++i)
            out << toolbar->Item(i)->Key;
        return out;
    }

    QWidget window;
    Coolbar* toolbar = nullptr;
    EdgedTab* tabs = nullptr;
    TagToolbarStrip* strip = nullptr;
    ScriptedReporter reporter;
    int layouts = 0;
    // The strip starts closed: not always shown, and hidden.
    bool alwaysShow = false;
    bool hidden = true;
};

TEST_F(Strip, EachTabChoosesItsGroupFile) {
    EXPECT_EQ(TagToolbarStrip::GroupNames(),
              (QStringList{"General", "Text", "Tables", "Frames", "Lists", "Forms", "Script", "ASP"}));
    // Positions 1 to 8 map to the eight groups' files in GroupNames order; positions 0 and 9, just
    // outside that range, map to an empty name.
    const char* files[] = {"",          "general.tbr", "text.tbr",   "tables.tbr", "frames.tbr",
                           "lists.tbr", "forms.tbr",   "script.tbr", "asp.tbr",    ""};
    for (int position = 0; position <= 9; ++position)
        EXPECT_EQ(TagToolbarStrip::GroupFile(position), QString::fromLatin1(files[position])) << position;

    strip->AddGroups();
    EXPECT_EQ(tabs->Tabs().count(), 8);
    const struct {
        int position;
        const char* firstKey;
    } firsts[] = {{1, "Anchor"},       {2, "Heading 1"},        {3, "Table"},        {4, "Frame Set"},
                  {5, "Ordered List"}, {6, "Interactive Form"}, {7, "Script Block"}, {8, "ASP Tag"}};
    for (const auto& group : firsts) {
        tabs->setSelectedItem(group.position); // raises Click, as a click on the tab does
        ASSERT_GT(toolbar->Count(), 0) << group.position;
        EXPECT_EQ(keys().first(), QString::fromLatin1(group.firstKey)) << group.position;
    }
    // Position 9 has no file, so selecting it leaves the ASP buttons in place rather than clearing
    // the toolbar.
    const QStringList asp = keys();
    tabs->setSelectedItem(9);
    EXPECT_EQ(keys(), asp) << "no file for a position outside the eight";
}

TEST_F(Strip, AMissingGroupFileLeavesAnEmptyToolbarAndABadLineEndsTheLoading) {
    const QString folder = testenv::makeTempDir("tbr") + "/";
    ASSERT_TRUE(QFile::copy(testenv::shippedDataDir() + "/config/general.tbr", folder + "general.tbr"));
    // lists.tbr holds three CR LF lines and the second is the bad one, so only the first button,
    // Ordered List, is loaded and the third line is never reached.
    writeFile(folder + "lists.tbr",
              "CB_IMAGE|Ordered List||orderedlist|OL\r\nCB_SPACE|gap||||||||99999999999\r\n"
              "CB_IMAGE|Unordered List||unorderedlist|UL\r\n");
    strip->setConfigFolder(folder);
    strip->AddGroups();

    tabs->setSelectedItem(1);
    const int general = toolbar->Count();
    ASSERT_GT(general, 0);
    // Position 3 is tables.tbr, which this folder lacks; unlike position 9, a named but absent
    // file empties the toolbar.
    tabs->setSelectedItem(3);
    EXPECT_EQ(toolbar->Count(), 0) << "tables.tbr is missing";
    // Going back to General gives the same count as before, so each load replaces the buttons
    // rather than adding to them.
    tabs->setSelectedItem(1);
    EXPECT_EQ(toolbar->Count(), general);
    tabs->setSelectedItem(5);
    EXPECT_EQ(keys(), QStringList{"Ordered List"}) << "the buttons read before the bad line stay";
    EXPECT_TRUE(reporter.numbers.empty()) << "the group loading reports nothing";
}

TEST_F(Strip, ShowingAndHidingFollowsTheThreeStates) {
    const struct {
        bool alwaysShow;
        bool show;
        bool hiddenAfter;
        int layouts;
    } cases[] = {
        {false, true, false, 1}, // hidden -> dropped open
        {false, false, true, 1}, // dropped open -> hidden
        {true, true, false, 1},  // always open: entering still runs the layout
        {true, false, false, 0}, // always open: leaving does nothing
    };
    for (const auto& c : cases) {
        // Setting the mode also sets hidden to its opposite, which gives each case a known start:
        // hidden when not always shown, open when always shown.
        strip->SetAlwaysShowDropDownTabstrip(c.alwaysShow);
        EXPECT_EQ(hidden, !c.alwaysShow);
        layouts = 0;
        strip->ShowTagTabStrip(c.show);
        EXPECT_EQ(hidden, c.hiddenAfter) << c.alwaysShow << c.show;
        EXPECT_EQ(layouts, c.layouts) << c.alwaysShow << c.show;
    }
}

TEST_F(Strip, TheFocusGoesToTheStripWhenItOpensAndBackToTheToolbar) {
    // The window is shown and made active first so that the focus moves checked below can take
    // effect.
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, testenv::kWaitMs));
    strip->ShowTagTabStrip(true);
    EXPECT_TRUE(tabs->hasFocus());
    strip->ShowTagTabStrip(false);
    EXPECT_TRUE(toolbar->hasFocus());
}

TEST_F(Strip, ThePointerOverTheTabsDropsTheStripOpen) {
    strip->AddGroups();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testenv::kWaitMs));
    // A pointer move to (20, 8), inside the 18-pixel tab row, drops the strip open with one
    // layout; the Leave event sent straight to the tabs hides it again with a second layout, so
    // the count reaches 2.
    QTest::mouseMove(tabs, QPoint(20, 8));
    EXPECT_FALSE(hidden);
    EXPECT_EQ(layouts, 1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(tabs, &leave);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(layouts, 2);
}

TEST_F(Strip, AFailingLayoutGoesToTheReporter) {
    int calls = 0;
    // A separate strip over the fixture's tabs, toolbar and flags, whose layout callback throws
    // error 5 whenever its count reaches 1.
    TagToolbarStrip failing(*tabs, *toolbar, {alwaysShow, hidden}, [&] {
        if (++calls == 1)
            throw platform::VbError(5, "Invalid procedure call or argument");
    });
    failing.setReporter(reporter.reporter());
    // Answering retry makes the strip run the layout again; the second call does not throw, so
    // calls ends at 2 and the strip stays open.
    reporter.answers = {mainwindow::StepRetry};
    failing.ShowTagTabStrip(true);
    EXPECT_EQ(reporter.numbers, std::vector<int>{5});
    EXPECT_EQ(calls, 2) << "run again";
    EXPECT_FALSE(hidden);

    // Resetting calls makes the next layout throw again, and answering leave stops there; hidden
    // is still true because the strip sets it before running the layout.
    calls = 0;
    reporter.answers = {mainwindow::StepLeave};
    failing.ShowTagTabStrip(false);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(hidden) << "set before the failure";
}

} // namespace
