/*
 * Holds the rating vocabulary's fixed texts and turns them into the level table and the page's
 * label. A level's name comes from one of three places. Age Range has ten names of its own. Every
 * other category uses the eight common names for levels 0 to 7, replaced or extended by the
 * kOverrides entries. Only Profanity, the two theme categories and Nudity have descriptions; all
 * others get empty ones. LoadRatingTable fills the table, while BuildPICSLabel reads nothing but
 * the ratings.
 */
#include "Dev/Plugins/InternetRatingsWizard/RatingVocabulary.h"

#include <QStringList>

namespace RatingVocabulary {

namespace {

// Indexed by category number, so this order is both the order the wizard shows the categories and
// the number written into the label.
const char* const kCategoryNames[kCategories] = {"Age Range",
                                                 "Profanity",
                                                 "Heterosexual Themes",
                                                 "Homosexual Themes",
                                                 "Nudity",
                                                 "Violence",
                                                 "Sex, Violence, and Profanity",
                                                 "Intolerance",
                                                 "Glorifying Drug Use",
                                                 "Other Adult Themes",
                                                 "Gambling"};

// Levels 0 to 7 of every category but Age Range; 8 and 9 come per category.
const char* const kCommonNames[8] = {
    "No rating",          "Subtle innuendo", "Explicit innuendo", "Technical reference",
    "Non-graphic artist", "Graphic artist",  "Graphic",           "Detailed graphic"};

// Age Range names every level itself, so it never uses the common names or the overrides.
const char* const kAgeRangeNames[kLevels] = {"No rating",      "All ages",
                                             "Older children", "Teens",
                                             "Older teens",    "Adult supervision recommended",
                                             "Adults",         "Limited to adults",
                                             "Adults only",    "Explicitly for adults"};

// One level's name in one category: it either replaces a common name (levels 0 to 7) or supplies
// level 8 or 9.
struct Override {
    int category;
    int level;
    const char* name;
};

// Searched in order and the first match wins. Each of categories 1 to 10 has entries for levels 8
// and 9, so every level gets a name here.
const Override kOverrides[] = {
    {1, 8, "Explicit vulgarity"},
    {1, 9, "Explicit and crude"},
    {2, 8, "Explicitly graphic"},
    {2, 9, "Explicit and crude"},
    {3, 8, "Explicitly graphic"},
    {3, 9, "Explicit and crude"},
    {4, 8, "Explicitly graphic"},
    {4, 9, "Explicit and crude"},
    {5, 8, "Inviting participation"},
    {5, 9, "Encouraging personal participation"},
    {6, 8, "Explicit vulgarity"},
    {6, 9, "Explicit and crude"},
    {7, 7, "Endorsing hatred"},
    {7, 8, "Endorsing violent or hateful action"},
    {7, 9, "Advocating violent or hateful action"},
    {8, 8, "Simulated interactive participation"},
    {8, 9, "Soliciting personal participation"},
    {9, 8, "Explicit vulgarity"},
    {9, 9, "Explicit and crude"},
    {10, 4, "Non-graphic artist, advertising"},
    {10, 5, "Graphic artist, advertising"},
    {10, 6, "Simulated gambling"},
    {10, 7, "Real-life gambling without stakes"},
    {10, 8, "Encouraging real-life participation with stakes"},
    {10, 9, "Providing means with stakes"},
};

// Descriptions of levels 1 to 9; the texts are kept exactly as the
// vocabulary gives them.
const char* const kProfanityDescs[9] = {
    "Subtly implied through the use of slang",
    "Explicitly implied through the use of slang",
    "Dictionary, encyclopedic, news, technical references",
    "Limited non-sexual expletives used in a artistic fashion",
    "Non-sexual expletives used in a artistic fashion",
    "Limited use of expletives and obscene gestures",
    "Casual use of expletives and obscene gestures",
    "Heavy use of vulgar language and obscene gestures, also includes unsupervised chat rooms",
    "Saturated with crude sexual references and gestures, also includes unsupervised chat rooms"};

// Heterosexual Themes and Homosexual Themes share these descriptions.
const char* const kThemeDescs[9] = {
    "Subtly implied through the use of metaphor",
    "Explicitly implied (not described) through the use of metaphor",
    "Dictionary, encyclopedic, news, medical references",
    "Limited metaphoric descriptions used in an artistic fashion",
    "Metaphoric descriptions used in an artistic fashion",
    "Descriptions of intimate sexual acts",
    "Descriptions of intimate details of sexual acts",
    "Explicit descriptions of intimate details of sexual acts designed to arouse, also includes unsupervised "
    "sexual chat rooms or newsgroups",
    "Profane graphic descriptions of intimate details of sexual acts designed to arouse, also includes "
    "unsupervised sexual chat rooms or newsgroups"};

const char* const kNudityDescs[9] = {
    "Subtly implied through the use of composition, lighting, shaping, revealing clothing, etc.",
    "Explicitly implied (not shown) through the use of composition, lighting, shaping or revealing clothing",
    "Dictionary, encyclopedic, news, medical references",
    "Classic works of art presented in public museums for family viewing",
    "Artistically presented without full frontal nudity",
    "Artistically presented with frontal nudity",
    "Erotic frontal nudity",
    "Pornographic presentation, designed to appeal to prurient interests",
    "Explicit pornographic presentation"};

// The descriptions of a category's levels 1 to 9, nullptr for none.
const char* const* Descriptions(int category) {
    // The returned array is read at level − 1, because level 0 has no description.
    switch (category) {
    case 1:
        return kProfanityDescs;
    case 2:
    case 3:
        return kThemeDescs;
    case 4:
        return kNudityDescs;
    default:
        return nullptr;
    }
}

// Worked cases: (10, 6) matches an override and gives "Simulated gambling". (1, 3) has no override
// and falls to the common name "Technical reference". (5, 9) gives "Encouraging personal
// participation".
QString LevelName(int category, int level) {
    if (category == 0)
        return QString::fromLatin1(kAgeRangeNames[level]);
    for (const Override& o : kOverrides)
        if (o.category == category && o.level == level)
            return QString::fromLatin1(o.name);
    return level < 8 ? QString::fromLatin1(kCommonNames[level]) : QString();
}

} // namespace

// Numbers outside 0 to 10 give "" rather than reading past the array.
QString CategoryName(int category) {
    return category >= 0 && category < kCategories ? QString::fromLatin1(kCategoryNames[category])
                                                   : QString();
}

// Both texts of the entry are replaced together.
void SetLevelText(LevelTable& table, int category, int level, const QString& name, const QString& desc) {
    table[category][level] = {name, desc};
}

void LoadRatingTable(LevelTable& table, Ratings& ratings) {
    // Clearing the table first means a second load starts from empty entries, not from earlier
    // texts.
    table = LevelTable();
    for (int category = 0; category < kCategories; ++category) {
        const char* const* descs = Descriptions(category);
        for (int level = 0; level < kLevels; ++level) {
            // Level 0 and the categories without descriptions get "". Level 1 takes the first
            // description.
            const QString desc = descs && level > 0 ? QString::fromLatin1(descs[level - 1]) : QString();
            SetLevelText(table, category, level, LevelName(category, level), desc);
        }
    }
    // Loading also resets every rating to 0, so each load starts a fresh rating.
    ratings.fill(0);
}

// The label names the service by this fixed address, written between double quotes.
QString RatingServiceURL() {
    return QStringLiteral("http://ratings.tamvex.example/safesurf/v1.0");
}

// Worked case: Profanity at 3 and Gambling at 5 give the entries "SS~~001 3" and "SS~~010 5",
// joined by a space. Category numbers are zero-padded to three digits, so 0 becomes "000". With no
// rating above 0 the ratings parentheses stay empty.
QString BuildPICSLabel(const Ratings& ratings) {
    QStringList entries;
    for (int category = 0; category < kCategories; ++category)
        if (ratings[category] > 0)
            entries
                << QStringLiteral("SS~~%1 %2").arg(category, 3, 10, QLatin1Char('0')).arg(ratings[category]);
    // CONTENT is single-quoted because the address inside it is double-quoted.
    return QStringLiteral("<META HTTP-EQUIV=\"PICS-Label\" CONTENT='(PICS-1.1 \"") + RatingServiceURL() +
           QStringLiteral("\" labels ratings (") + entries.join(u' ') + QStringLiteral("))'>");
}

} // namespace RatingVocabulary
