#pragma once

#include <QString>
#include <array>

// The content-rating vocabulary the ratings wizard rates a page on: eleven
// categories of ten levels each (0 "No rating" to 9), the name and
// description of every level, and the label that carries a page's ratings.
namespace RatingVocabulary {

constexpr int kCategories = 11;
constexpr int kLevels = 10;

struct RatingLevel {
    QString Name;
    QString Desc;
};

using LevelTable = std::array<std::array<RatingLevel, kLevels>, kCategories>;
// The level chosen in each category; 0 is "No rating".
using Ratings = std::array<int, kCategories>;

// The name of category 0 to 10 ("Age Range" ... "Gambling"); "" outside.
QString CategoryName(int category);

// Stores one level's texts.
void SetLevelText(LevelTable& table, int category, int level, const QString& name, const QString& desc);

// Fills the table with every level's texts and puts every rating back to 0.
void LoadRatingTable(LevelTable& table, Ratings& ratings);

// The address that names the rating service in the label.
QString RatingServiceURL();

// The META tag of the ratings: one "SS~~" entry, the category as three
// digits and its level, for each category above 0 in category order. One
// line, no line end.
QString BuildPICSLabel(const Ratings& ratings);

} // namespace RatingVocabulary
