#pragma once

#include <QString>

// The decisions of the configuration wizard, apart from its window: which
// resolution a screen suggests, what is recommended for a resolution and a
// kind of user, and how its pages follow each other.
namespace options {

enum WizardPage : int {
    PageDescription = 0,
    PageSmallScreen = 1,
    PagePropertySheet = 2,
    PageTerms = 3,
    PageTabStrip = 4,
    PageBrowser = 5,
    PageComplete = 6,
};

constexpr int kResolutionCount = 6;
// "640x480" ... "1600x1200".
QString ResolutionCaption(int resolution);

// The resolution a screen of that width in pixels suggests; a bound
// belongs to the lower choice.
int PreselectResolution(int screenWidth);

struct WizardRecommendation {
    int propertySheet; // 0 in the side pane, 1 on the right of the workspace
    int tabStrip;      // 0 always shown, 1 hidden
};

// experience: 0 novice or average, 1 expert.
WizardRecommendation Recommend(int resolution, int experience);

struct WizardPageLook {
    QString title;
    bool previous;
    bool next;
    bool finish;
};

WizardPageLook PageLook(int page);

// The page after Next and after Previous; the page itself where its button
// is disabled.
int NextPage(int page, int resolution);
int PreviousPage(int page);

} // namespace options
