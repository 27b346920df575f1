/*
 * Turns the configuration wizard's choices into captions, suggestions and page order, using plain
 * functions that share no state. Resolution indices 0 to 5 run from the smallest screen to the
 * largest. PreselectResolution picks an index from a screen width, and Recommend turns that index
 * and the experience level into the two layout choices. PageLook gives each page's title and
 * enabled buttons, and NextPage and PreviousPage walk the pages. Only NextPage depends on the
 * resolution, and only when leaving the description page.
 */
#include "options/ConfigurationWizardSteps.h"

#include <array>

namespace options {

QString ResolutionCaption(int resolution) {
    static const std::array<const char*, kResolutionCount> captions = {"640x480",  "800x600",   "1024x768",
                                                                       "1152x864", "1280x1024", "1600x1200"};
    // An index outside 0 to 5 gives an empty string rather than reading past the array.
    return resolution >= 0 && resolution < kResolutionCount ? QLatin1String(captions[size_t(resolution)])
                                                            : QString();
}

int PreselectResolution(int screenWidth) {
    static const std::array<int, kResolutionCount - 1> upperBounds = {640, 800, 1024, 1152, 1280};
    // The first bound at or above the width wins. For example, a width of 1000 stops at 1024,
    // index 2 ("1024x768"), and a width of exactly 640 gives index 0.
    for (size_t i = 0; i < upperBounds.size(); ++i) {
        if (screenWidth <= upperBounds[i])
            return int(i);
    }
    // Any width above 1280 falls through to index 5, "1600x1200".
    return kResolutionCount - 1;
}

WizardRecommendation Recommend(int resolution, int experience) {
    // Only 640x480 and 800x600 put the property sheet in the side pane. There, experience 0 keeps
    // the tab strip shown and any other value hides it. Larger screens always get {1, 0}, whatever
    // the experience.
    if (resolution <= 1)
        return {0, experience == 0 ? 0 : 1};
    return {1, 0};
}

WizardPageLook PageLook(int page) {
    switch (page) {
    case PageDescription:
        return {QStringLiteral("Configuration Wizard Description"), false, true, false};
    case PageSmallScreen:
        return {QStringLiteral("640x480 Screen Resolution"), true, false, true};
    case PagePropertySheet:
        return {QStringLiteral("Attributes Property Sheet"), true, true, false};
    case PageTerms:
        return {QStringLiteral("Term Definitions"), true, true, false};
    case PageTabStrip:
        return {QStringLiteral("Editor Toolbar Tabstrip"), true, true, false};
    case PageBrowser:
        return {QStringLiteral("Netscape Configuration"), true, true, false};
    // Covers PageComplete and any unknown number. The booleans follow the struct's order:
    // previous, next, finish.
    default:
        return {QStringLiteral("Configuration Complete"), true, false, true};
    }
}

int NextPage(int page, int resolution) {
    switch (page) {
    case PageDescription:
        // Only 640x480 detours to the small-screen page. Every other resolution goes to the terms
        // page, which comes before the property sheet even though its enum value is higher.
        return resolution == 0 ? PageSmallScreen : PageTerms;
    case PageTerms:
        return PagePropertySheet;
    case PagePropertySheet:
        return PageTabStrip;
    case PageTabStrip:
        return PageBrowser;
    case PageBrowser:
        return PageComplete;
    default:
        // PageSmallScreen and PageComplete, whose Next is disabled, stay where they are, as does
        // any unknown number.
        return page;
    }
}

int PreviousPage(int page) {
    switch (page) {
    case PageSmallScreen:
    case PageTerms:
        return PageDescription;
    case PagePropertySheet:
        return PageTerms;
    case PageTabStrip:
        return PagePropertySheet;
    case PageBrowser:
        return PageTabStrip;
    case PageComplete:
        return PageBrowser;
    default:
        // PageDescription has no Previous, so it returns itself.
        return page;
    }
}

} // namespace options
