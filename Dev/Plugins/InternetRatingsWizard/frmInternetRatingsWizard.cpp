/*
 * Runs the ratings wizard over three pages: an introduction, one rating page reused for each of
 * the eleven categories, and a closing page. CurrentPage and CurrentCategory decide what Next and
 * Previous do. Leaving the introduction reloads the level table and zeroes every rating, so going
 * back and forward again starts over. The slider and SetLevel keep the current category's rating,
 * the slider and the level texts in step. Finish writes the label in place of the selection, and
 * unloading clears the table and ratings.
 */
#include "Dev/Plugins/InternetRatingsWizard/frmInternetRatingsWizard.h"

#include "Dev/Plugins/common/HostOutput.h"
#include "Dev/Plugins/common/PluginClass.h"
#include "Dev/Plugins/common/modPlugin.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <algorithm>

namespace {

// A label created without text and given an object name; its text and size are set later through
// FitText or setText.
QLabel* AddNamedLabel(QWidget* parent, const char* name, int left, int top, int width = 0, int height = 0) {
    QLabel* label = tq::frmPlugin::AddLabel(parent, QString(), left, top, width, height);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// A label sized to its text after its text changed; a right-aligned one
// keeps its right edge.
void FitText(QLabel* label, const QString& text, bool keepRight = false) {
    // The right edge is read before the text changes, because adjustSize changes the width. For
    // example, with the right edge at 5000 and a new width of 800, the label moves to x 4201, so
    // its right edge is 5000 again.
    const int right = label->geometry().right();
    label->setText(text);
    label->adjustSize();
    if (keepRight)
        label->move(right - label->width() + 1, label->y());
}

} // namespace

frmInternetRatingsWizard::frmInternetRatingsWizard()
    : frmPlugin(QStringLiteral("Internet Ratings Wizard"), 3) {
    UsePageFont();
    BuildIntroductionPage();
    BuildRatingPage();
    BuildClosingPage();
}

void frmInternetRatingsWizard::BuildIntroductionPage() {
    // Every page is built once, up front; afterwards only which page is showing changes.
    QWidget* page = picFrame(0);
    AddLabel(page,
             QStringLiteral(
                 "The Internet Ratings Wizard generates a META tag describing the content of a web page, "
                 "using the PICS (Platform for Internet Content Selection) standard.  Web browsers can "
                 "be set to filter out different levels of content types, thus providing a safe "
                 "browsing environment for children."),
             0, 0, 5085, 1080);
    AddLabel(
        page,
        QStringLiteral("This wizard creates Internet ratings using the SafeSurf system.  The SafeSurf system "
                       "rates content not only on the content itself, but also on how the content is "
                       "presented.  For example, you can discern between nudity which is presented as a "
                       "work of art and nudity which appeals to prurient interests."),
        0, 1110, 5085, 1080);
    AddLabel(page, QStringLiteral("SafeSurf is a trademark of its owner."), 0, 3480, 5085, 270);
}

void frmInternetRatingsWizard::BuildRatingPage() {
    QWidget* page = picFrame(1);
    AddLabel(page,
             QStringLiteral("Use the slider to rate the content in your page, based on the category below."),
             0, 0, 5085, 480);
    AddLabel(page, QStringLiteral("Category:"), 0, 540);
    lblCategory = AddNamedLabel(page, "lblCategory", 780, 540);
    // A copy of the label's font, made bold, so that only the category name is bold.
    QFont bold = lblCategory->font();
    bold.setBold(true);
    lblCategory->setFont(bold);

    auto* level = new QGroupBox(QStringLiteral("Level"), page);
    Place(level, 270, 900, 4605, 1185);
    sldRating = new QSlider(Qt::Horizontal, level);
    sldRating->setObjectName(QStringLiteral("sldRating"));
    // Slider values 0 to 9 are the level indexes themselves. A page step of 1 makes the page keys
    // move one level at a time.
    sldRating->setRange(0, RatingVocabulary::kLevels - 1);
    sldRating->setPageStep(1);
    sldRating->setTickPosition(QSlider::TicksBelow);
    sldRating->setTickInterval(1);
    Place(sldRating, 90, 300, 4425, 405);
    lblMin = AddNamedLabel(level, "lblMin", 270, 795);
    lblMax = AddNamedLabel(level, "lblMax", 4050, 795);
    // Right-aligned to match FitText's keepRight in GoToPage, which holds the label's right edge
    // under the slider's end.
    lblMax->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Each slider move goes to SetLevel, which stores the level and updates the name and
    // description.
    connect(sldRating, &QSlider::valueChanged, this,
            [this](int value) { modPlugin::Skip([this, value] { SetLevel(value); }); });

    auto* setting = new QGroupBox(QStringLiteral("Current Setting"), page);
    Place(setting, 270, 2205, 4605, 1365);
    lblName = AddNamedLabel(setting, "lblName", 255, 300, 4185, 255);
    lblDesc = AddNamedLabel(setting, "lblDesc", 255, 600, 4185, 660);
}

void frmInternetRatingsWizard::BuildClosingPage() {
    AddLabel(
        picFrame(2),
        QStringLiteral("When you press the Finish button, the Internet Ratings Wizard will insert a META tag "
                       "in PICS format containing your page's content rating into your document.  Please "
                       "make sure that the META tag is contained within the HEAD tag block of your "
                       "document.  "),
        0, 0, 5085, 1020);
}

void frmInternetRatingsWizard::Form_Load() {
    // Every opening starts on the introduction.
    GoToPage(0);
}

void frmInternetRatingsWizard::Form_Unload() {
    // Closing the window discards the texts and ratings; the next run reloads them on leaving the
    // introduction.
    LevelTable = RatingVocabulary::LevelTable();
    Ratings.fill(0);
}

void frmInternetRatingsWizard::GoToPage(int page) {
    switch (page) {
    case 0:
        ShowStep(QStringLiteral("Internet Ratings Wizard Description"), false, true, false, 0);
        cmdNext()->setFocus();
        break;
    case 1: {
        ShowStep(QStringLiteral("SafeSurf Ratings System"), true, true, false, 1);
        // The table must already be loaded. The only way here from the start is Next on the
        // introduction, which loads it first.
        const auto& levels = LevelTable[CurrentCategory];
        FitText(lblCategory, RatingVocabulary::CategoryName(CurrentCategory));
        FitText(lblMin, levels[0].Name);
        // The last level, 9, names the far end of the slider.
        FitText(lblMax, levels[RatingVocabulary::kLevels - 1].Name, true);
        // A category seen before shows its stored rating again. A new one shows 0, as left by the
        // load.
        SetLevel(Ratings[CurrentCategory]);
        sldRating->setFocus();
        break;
    }
    default:
        ShowStep(QStringLiteral("Internet Ratings Configuration Complete"), true, false, true, 2);
        cmdFinish()->setFocus();
        break;
    }
    // Set after the page is shown; Next and Previous read it to choose their step.
    CurrentPage = page;
}

void frmInternetRatingsWizard::SetLevel(int level) {
    // Setting the slider calls back here with the same level, which then
    // finds nothing to change on the slider.
    if (sldRating->value() != level)
        sldRating->setValue(level);
    // Only the current category's entry changes; the other ratings stay as chosen.
    Ratings[CurrentCategory] = level;
    lblName->setText(LevelTable[CurrentCategory][level].Name);
    lblDesc->setText(LevelTable[CurrentCategory][level].Desc);
}

bool frmInternetRatingsWizard::AnyRating() const {
    // True once any category is rated above 0; the closing page needs this.
    return std::any_of(Ratings.begin(), Ratings.end(), [](int level) { return level > 0; });
}

void frmInternetRatingsWizard::cmdNext_Click() {
    if (CurrentPage == 0) {
        // Leaving the introduction always reloads and zeroes the ratings, even after coming back
        // from the rating pages.
        RatingVocabulary::LoadRatingTable(LevelTable, Ratings);
        CurrentCategory = 0;
        GoToPage(1);
    } else if (CurrentPage == 1 && CurrentCategory < RatingVocabulary::kCategories - 1) {
        ++CurrentCategory;
        GoToPage(1);
    } else if (CurrentPage == 1) {
        // At least one rating above 0 is required; otherwise the label would carry an empty
        // ratings list.
        if (AnyRating())
            GoToPage(2);
        else
            modPlugin::Warn(QStringLiteral("You have not rated your page in any category.  Please rate at "
                                           "least one category before continuing."));
    }
}

void frmInternetRatingsWizard::cmdPrevious_Click() {
    // Stepping back keeps the ratings already chosen.
    if (CurrentPage == 1 && CurrentCategory > 0) {
        --CurrentCategory;
        GoToPage(1);
    } else if (CurrentPage == 1) {
        GoToPage(0);
    } else if (CurrentPage == 2) {
        // Coming back from the closing page shows category 10 again, because CurrentCategory is
        // left there.
        GoToPage(1);
    }
}

QString frmInternetRatingsWizard::BuildPICSLabel() const {
    return RatingVocabulary::BuildPICSLabel(Ratings);
}

void frmInternetRatingsWizard::cmdFinish_Click() {
    // On failure the window stays open with the ratings kept.
    if (!HostOutput::ReplaceSelection(BuildPICSLabel())) {
        modPlugin::Warn(QStringLiteral("Please open a document that can take the text."));
        return;
    }
    Finish();
}

TQ_WIZARD_PLUGIN(frmInternetRatingsWizard)
