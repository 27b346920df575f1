// The Internet ratings wizard: spot checks of the vocabulary, the label in
// category order, the steps through the eleven categories with the refusal
// of an unrated page, and a rating from the real main program's Tools menu.
#include "Dev/Plugins/InternetRatingsWizard/RatingVocabulary.h"
#include "Dev/Plugins/InternetRatingsWizard/frmInternetRatingsWizard.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "tests/pagewizards/PageWizardRun.h"
#include "tests/support/LoadedMainWindow.h"
#include "tests/support/TidyCheck.h"

#include <QLabel>
#include <QSlider>

namespace {

using namespace RatingVocabulary;
using testenv::button;
using testenv::child;

// Starts from a value-initialised Ratings, so every category is 0 (unrated), then sets each listed
// pair in turn; a later pair for the same category overwrites an earlier one. For example,
// {{2,4},{2,0},{6,1}} leaves category 2 at 0, so only category 6 reaches BuildPICSLabel's output.
QString labelOf(std::initializer_list<std::pair<int, int>> levels) {
    Ratings ratings{};
    for (const auto& [category, level] : levels)
        ratings[category] = level;
    return BuildPICSLabel(ratings);
}

// Builds the whole META tag expected around a label list of "SS~~NNN level" entries, taking the
// service address from RatingServiceURL so the expectation follows whatever that returns.
QString tagWith(const QString& list) {
    return "<META HTTP-EQUIV=\"PICS-Label\" CONTENT='(PICS-1.1 \"" + RatingServiceURL() +
           "\" labels ratings (" + list + "))'>";
}

QString text(QWidget& window, const char* name) {
    return child<QLabel>(window, name).text();
}

} // namespace

// Every rating is filled with 7 before loading, so equality with a zero Ratings afterwards shows
// that LoadRatingTable also resets every category to unrated.
TEST(RatingVocabulary, SpotChecksOfNamesAndDescriptionsAsGiven) {
    LevelTable table;
    Ratings ratings;
    ratings.fill(7);
    LoadRatingTable(table, ratings);
    EXPECT_EQ(ratings, Ratings{});
    for (int category = 0; category < kCategories; ++category) {
        // Level 0 of each category is the unrated entry: it is always named "No rating" and has an
        // empty description, while every higher level must carry a name.
        EXPECT_EQ(table[category][0].Name, "No rating") << category;
        EXPECT_EQ(table[category][0].Desc, "") << category;
        for (int level = 1; level < kLevels; ++level)
            EXPECT_FALSE(table[category][level].Name.isEmpty()) << category << " " << level;
    }
    struct Case {
        int category, level;
        const char *name, *desc;
    };
    // Names and descriptions are compared exactly as the table holds them, so any change of
    // wording in the table fails one of these cases.
    const Case cases[] = {
        {0, 9, "Explicitly for adults", ""},
        {0, 5, "Adult supervision recommended", ""},
        {1, 4, "Non-graphic artist", "Limited non-sexual expletives used in a artistic fashion"},
        {1, 5, "Graphic artist", "Non-sexual expletives used in a artistic fashion"},
        {1, 8, "Explicit vulgarity",
         "Heavy use of vulgar language and obscene gestures, also includes unsupervised chat rooms"},
        {3, 2, "Explicit innuendo", "Explicitly implied (not described) through the use of metaphor"},
        {4, 3, "Technical reference", "Dictionary, encyclopedic, news, medical references"},
        {4, 9, "Explicit and crude", "Explicit pornographic presentation"},
        {5, 9, "Encouraging personal participation", ""},
        {7, 7, "Endorsing hatred", ""},
        {7, 6, "Graphic", ""},
        {10, 3, "Technical reference", ""},
        {10, 9, "Providing means with stakes", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table[c.category][c.level].Name, c.name) << c.category << " " << c.level;
        EXPECT_EQ(table[c.category][c.level].Desc, c.desc) << c.category << " " << c.level;
    }
    // Categories 2 and 3 share every description, and level 3 of category 4 reuses the description
    // of level 3 of category 2.
    for (int level = 0; level < kLevels; ++level)
        EXPECT_EQ(table[2][level].Desc, table[3][level].Desc);
    EXPECT_EQ(table[4][3].Desc, table[2][3].Desc);
    EXPECT_EQ(CategoryName(6), "Sex, Violence, and Profanity");
    EXPECT_EQ(CategoryName(10), "Gambling");
}

TEST(RatingVocabulary, TheLabelListsRatedCategoriesInOrder) {
    struct Case {
        QString label, list;
    };
    // Entries come out in ascending category order whatever order they are given in, with the
    // category as three zero-padded digits: {{4,5},{1,3}} gives "SS~~001 3 SS~~004 5", and
    // category 10 becomes "010". A category set back to 0 is left out of the list.
    const Case cases[] = {
        {labelOf({{10, 1}}), "SS~~010 1"},
        {labelOf({{4, 5}, {1, 3}}), "SS~~001 3 SS~~004 5"},
        {labelOf({{0, 9}, {9, 2}, {10, 9}}), "SS~~000 9 SS~~009 2 SS~~010 9"},
        {labelOf({{2, 4}, {2, 0}, {6, 1}}), "SS~~006 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.label, tagWith(c.list));
    // Only the scheme of the service address is fixed here.
    EXPECT_TRUE(RatingServiceURL().startsWith("http://"));
    // Tidy must report nothing for a minimal page with the label in its HEAD, so the generated tag
    // has to be well-formed markup.
    EXPECT_EQ(testenv::TidyMessages("<HTML><HEAD><TITLE>t</TITLE>" + labelOf({{1, 3}, {4, 5}}) +
                                    "</HEAD><BODY><P>x</P></BODY></HTML>")
                  .toStdString(),
              "");
}

// The one document is "<HEAD>xy</HEAD>" with a selection from offset 6 of length 2, which covers
// "xy". The final expectation shows Finish replacing that selection with the tag.
TEST(InternetRatingsWizard, ElevenStepsRefuseAnUnratedPageAndKeepEachLevel) {
    testenv::FakePluginHost host;
    host.Documents = {"<HEAD>xy</HEAD>"};
    host.Current = 0;
    host.SelStart = 6;
    host.SelLength = 2;
    // ScriptedUi records each message box the wizard shows, so the test can count refusals.
    platform::ScriptedUi ui;
    pagewizards::runOnFakeHost<frmInternetRatingsWizard>(
        host, ui, "TQInternetRatingsWizard", [&](frmInternetRatingsWizard& w) {
            // The wizard opens on the introduction. Next leads to category 0, Age Range, whose
            // slider starts at 0 and whose end labels are the lowest and highest level names.
            EXPECT_EQ(w.Label1()->text(), "Internet Ratings Wizard Description");
            auto& slider = child<QSlider>(w, "sldRating");
            w.cmdNext()->click();
            EXPECT_EQ(w.Label1()->text(), "SafeSurf Ratings System");
            EXPECT_EQ(text(w, "lblCategory"), "Age Range");
            EXPECT_EQ(text(w, "lblMin"), "No rating");
            EXPECT_EQ(text(w, "lblMax"), "Explicitly for adults");
            EXPECT_EQ(text(w, "lblName"), "No rating");
            // Moving the slider renames the current level at once: level 3 of Age Range is
            // "Teens".
            slider.setValue(3);
            EXPECT_EQ(text(w, "lblName"), "Teens");
            // Back to the introduction and forward again starts over.
            w.cmdPrevious()->click();
            EXPECT_EQ(w.Label1()->text(), "Internet Ratings Wizard Description");
            w.cmdNext()->click();
            // Leaving for the introduction and coming back clears the earlier rating, so the
            // slider is at 0 again.
            EXPECT_EQ(slider.value(), 0);
            // Ten more Next clicks step from category 0 to category 10, Gambling, leaving every
            // category unrated.
            for (int category = 1; category <= 10; ++category)
                w.cmdNext()->click();
            EXPECT_EQ(text(w, "lblCategory"), "Gambling");
            EXPECT_EQ(text(w, "lblMax"), "Providing means with stakes");
            // Next on the last category with nothing rated shows the refusal once and stays on
            // Gambling instead of reaching the completion page.
            w.cmdNext()->click();
            EXPECT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(text(w, "lblCategory"), "Gambling");
            // Rate Nudity, then come back to Gambling and on.
            for (int category = 10; category > 4; --category)
                w.cmdPrevious()->click();
            EXPECT_EQ(text(w, "lblCategory"), "Nudity");
            slider.setValue(3);
            EXPECT_EQ(text(w, "lblDesc"), "Dictionary, encyclopedic, news, medical references");
            // Six Next clicks return to Gambling, which is set to 1. With a category now rated,
            // the next Next reaches the completion page.
            for (int category = 4; category < 10; ++category)
                w.cmdNext()->click();
            slider.setValue(1);
            w.cmdNext()->click();
            EXPECT_EQ(w.Label1()->text(), "Internet Ratings Configuration Complete");
            // Stepping back from the completion page keeps Gambling at 1. Unlike a return to the
            // introduction, moving between categories keeps each level.
            w.cmdPrevious()->click();
            EXPECT_EQ(text(w, "lblCategory"), "Gambling");
            EXPECT_EQ(slider.value(), 1);
            w.cmdNext()->click();
            // The label lists both rated categories in ascending order.
            EXPECT_EQ(w.BuildPICSLabel(), tagWith("SS~~004 3 SS~~010 1"));
            w.cmdFinish()->click();
        });
    // Still exactly one message: the second attempt to leave Gambling was not refused.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].prompt,
              "You have not rated your page in any category.  Please rate at least one "
              "category before continuing.");
    EXPECT_EQ(host.Documents.value(0), "<HEAD>" + tagWith("SS~~004 3 SS~~010 1") + "</HEAD>");
}

// Runs the real main window with only this plugin loaded. The caret sits at offset 6, between the
// two HEAD tags, with nothing selected.
TEST(InternetRatingsWizard, FromTheToolsMenuTheLabelLandsAtTheCaret) {
    pagewizards::usePlugins({"TQInternetRatingsWizard"});
    testenv::LoadedMainWindow main;
    RTFEditor& editor = *main->rtbText();
    editor.SetText("<HEAD></HEAD>");
    editor.SetSelStart(6);
    // The handler drives the modal wizard. The first Next opens Age Range and the second moves to
    // category 1, which is set to 2. Nine Next clicks reach Gambling and a tenth opens the
    // completion page before Finish. The dialog's result is handed back as the modal outcome.
    main.ui.onDialog([](QDialog& window) {
        window.show();
        EXPECT_EQ(window.windowTitle(), "Internet Ratings Wizard");
        button(window, "&Next >").click();
        button(window, "&Next >").click();
        child<QSlider>(window, "sldRating").setValue(2);
        for (int category = 1; category <= 10; ++category)
            button(window, "&Next >").click();
        button(window, "&Finish").click();
        return window.result();
    });
    // Dispatching the menu caption opens the wizard. The label is inserted at the caret, between
    // the HEAD tags.
    main->FunctionDispatch("Internet Ratings Wizard");
    EXPECT_EQ(editor.Text(), "<HEAD>" + tagWith("SS~~001 2") + "</HEAD>");
}
