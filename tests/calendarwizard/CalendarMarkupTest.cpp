// The calendar's markup from fixed months: the week grid of each month,
// the three sizes, fixed and free day widths, the cell and the year list.
#include "Dev/Plugins/CalendarWizard/CalendarMarkup.h"

#include "tests/support/TidyCheck.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace {

using CalendarMarkup::Size;
using Week = std::array<int, 7>; // day numbers, 0 for a blank cell

// The names row for Medium and Large: three-letter names from Sunday, a tab after <TR>, and CRLF
// after each cell.
const QString kLongNames = "<TR>\t<TH BGCOLOR=#EEEEEE ALIGN=\"Center\">Sun</TH>\r\n"
                           "\t<TH BGCOLOR=#EEEEEE ALIGN=\"Center\">Mon</TH>\r\n"
                           "\t<TH BGCOLOR=#EEEEEE ALIGN=\"Center\">Tue</TH>\r\n"
                           "\t<TH BGCOLOR=#EEEEEE ALIGN=\"Center\">Wed</TH>\r\n"
                           "\t<TH BGCOLOR=#EEEEEE ALIGN=\"Center\">Thu</TH>\r\n"
                           "\t<TH BGCOLOR=#EEEEEE ALIGN=\"Center\">Fri</TH>\r\n"
                           "\t<TH BGCOLOR=#EEEEEE ALIGN=\"Center\">Sat</TH>\r\n"
                           "</TR>\r\n";
// Small uses one-letter names in the same layout.
const QString kShortNames = "<TR>\t<TH BGCOLOR=#EEEEEE ALIGN=\"Center\">S</TH>\r\n"
                            "\t<TH BGCOLOR=#EEEEEE ALIGN=\"Center\">M</TH>\r\n"
                            "\t<TH BGCOLOR=#EEEEEE ALIGN=\"Center\">T</TH>\r\n"
                            "\t<TH BGCOLOR=#EEEEEE ALIGN=\"Center\">W</TH>\r\n"
                            "\t<TH BGCOLOR=#EEEEEE ALIGN=\"Center\">T</TH>\r\n"
                            "\t<TH BGCOLOR=#EEEEEE ALIGN=\"Center\">F</TH>\r\n"
                            "\t<TH BGCOLOR=#EEEEEE ALIGN=\"Center\">S</TH>\r\n"
                            "</TR>\r\n";

// One expected calendar: the choice handed to the markup builder, and the literal pieces Expected
// joins into the table.
struct Case {
    const char* name;
    CalendarMarkup::Choice choice;
    const char* table; // the TABLE line
    const char* title; // the month and year as the title row shows them
    QString names;
    // Includes the WIDTH attribute only when widths are fixed.
    const char* cellStart; // a day cell up to its ">" or " BGCOLOR"
    // The spacer after a day number, and the whole content of a blank cell.
    const char* filler;
    // Seven cells per week from Sunday to Saturday.
    std::vector<Week> weeks;
};

// The fixture written out: the cells in the literal forms the case names.
QString Expected(const Case& c) {
    // The title row spans all seven columns. Day 0 gives a grey cell holding only the filler,
    // other days a bold number then the filler, and the table closes with no trailing CRLF.
    QString html = QString::fromLatin1(c.table) + "\r\n" +
                   "<TR><TH BGCOLOR=#EEEEEE ALIGN=\"Center\" COLSPAN=7><FONT SIZE=+2>" + c.title +
                   "</FONT></TH></TR>\r\n" + c.names;
    for (const Week& week : c.weeks) {
        html += "<TR>\r\n";
        for (int day : week)
            html += QString::fromLatin1(c.cellStart) +
                    (day == 0 ? QString(" BGCOLOR=#EEEEEE>") : QString("><B>%1</B>").arg(day)) + c.filler +
                    "</TD>\r\n";
        html += "</TR>\r\n";
    }
    return html + "</TABLE>";
}

// The table is seven cells wide whether or not widths are fixed: 7 × 30 = 210, 7 × 60 = 420, 7 ×
// 90 = 630. The filler grows with size, from &nbsp; to three and then four <BR>.
const std::vector<Case> kCases = {
    {"February 2026 starts on a Sunday and fills four whole weeks",
     {2, 2026, Size::Medium, true},
     "<TABLE BORDER=1 WIDTH=420>",
     "February 2026",
     kLongNames,
     "\t<TD VALIGN=\"top\" WIDTH=60",
     "<BR><BR><BR>",
     {{1, 2, 3, 4, 5, 6, 7},
      {8, 9, 10, 11, 12, 13, 14},
      {15, 16, 17, 18, 19, 20, 21},
      {22, 23, 24, 25, 26, 27, 28}}},
    {"May 2026 starts on a Friday and takes six weeks",
     {5, 2026, Size::Large, true},
     "<TABLE BORDER=1 WIDTH=630>",
     "May 2026",
     kLongNames,
     "\t<TD VALIGN=\"top\" WIDTH=90",
     "<BR><BR><BR><BR>",
     {{0, 0, 0, 0, 0, 1, 2},
      {3, 4, 5, 6, 7, 8, 9},
      {10, 11, 12, 13, 14, 15, 16},
      {17, 18, 19, 20, 21, 22, 23},
      {24, 25, 26, 27, 28, 29, 30},
      {31, 0, 0, 0, 0, 0, 0}}},
    {"August 2026 starts on a Saturday: six blanks before, five after",
     {8, 2026, Size::Small, true},
     "<TABLE BORDER=1 WIDTH=210>",
     "August 2026",
     kShortNames,
     "\t<TD VALIGN=\"top\" WIDTH=30",
     "&nbsp;",
     {{0, 0, 0, 0, 0, 0, 1},
      {2, 3, 4, 5, 6, 7, 8},
      {9, 10, 11, 12, 13, 14, 15},
      {16, 17, 18, 19, 20, 21, 22},
      {23, 24, 25, 26, 27, 28, 29},
      {30, 31, 0, 0, 0, 0, 0}}},
    {"February 2024 has 29 days from a Thursday, small without widths",
     {2, 2024, Size::Small, false},
     "<TABLE BORDER=1 WIDTH=210>",
     "February 2024",
     kShortNames,
     "\t<TD VALIGN=\"top\"",
     "&nbsp;",
     {{0, 0, 0, 0, 1, 2, 3},
      {4, 5, 6, 7, 8, 9, 10},
      {11, 12, 13, 14, 15, 16, 17},
      {18, 19, 20, 21, 22, 23, 24},
      {25, 26, 27, 28, 29, 0, 0}}},
    {"Large without widths keeps the table's width",
     {2, 2026, Size::Large, false},
     "<TABLE BORDER=1 WIDTH=630>",
     "February 2026",
     kLongNames,
     "\t<TD VALIGN=\"top\"",
     "<BR><BR><BR><BR>",
     {{1, 2, 3, 4, 5, 6, 7},
      {8, 9, 10, 11, 12, 13, 14},
      {15, 16, 17, 18, 19, 20, 21},
      {22, 23, 24, 25, 26, 27, 28}}},
    {"December ends the year on a Thursday",
     {12, 2026, Size::Medium, false},
     "<TABLE BORDER=1 WIDTH=420>",
     "December 2026",
     kLongNames,
     "\t<TD VALIGN=\"top\"",
     "<BR><BR><BR>",
     {{0, 0, 1, 2, 3, 4, 5},
      {6, 7, 8, 9, 10, 11, 12},
      {13, 14, 15, 16, 17, 18, 19},
      {20, 21, 22, 23, 24, 25, 26},
      {27, 28, 29, 30, 31, 0, 0}}},
};

// Tidy's advice that a table carry a summary, for which there is no field.
QString TidyFaults(const QString& markup) {
    // Drops only the summary advice, so any other Tidy message fails the test.
    QStringList faults = testenv::TidyMessages(markup).split(u'\n', Qt::SkipEmptyParts);
    faults.removeIf([](const QString& line) { return line.contains("lacks \"summary\""); });
    return faults.join(u'\n');
}

} // namespace

TEST(CalendarMarkupTest, MonthsAndSizesGiveTheirExactTables) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString html = CalendarMarkup::BuildCalendarHTML(c.choice);
        EXPECT_EQ(html.toStdString(), Expected(c).toStdString());
        EXPECT_FALSE(html.endsWith("\r\n"));
        EXPECT_EQ(TidyFaults(html).toStdString(), "");
    }
}

TEST(CalendarMarkupTest, AMonthFromATuesdayOpensWithTwoBlanksThenTheFirst) {
    // September 2026 starts on a Tuesday, so its first week row follows the names row directly
    // with two grey blanks before day 1.
    const QString html = CalendarMarkup::BuildCalendarHTML({9, 2026, Size::Medium, true});
    EXPECT_TRUE(html.contains("</TR>\r\n<TR>\r\n"
                              "\t<TD VALIGN=\"top\" WIDTH=60 BGCOLOR=#EEEEEE><BR><BR><BR></TD>\r\n"
                              "\t<TD VALIGN=\"top\" WIDTH=60 BGCOLOR=#EEEEEE><BR><BR><BR></TD>\r\n"
                              "\t<TD VALIGN=\"top\" WIDTH=60><B>1</B><BR><BR><BR></TD>\r\n"))
        << html.toStdString();
}

TEST(CalendarMarkupTest, DayCells) {
    struct Row {
        int day;
        const char* width;
        const char* filler;
        const char* cell;
    };
    // Any day of zero or below, -5 included, gives a blank grey cell, and an empty width string
    // leaves out the attribute.
    const Row rows[] = {
        {1, " WIDTH=60", "<BR><BR><BR>", "\t<TD VALIGN=\"top\" WIDTH=60><B>1</B><BR><BR><BR></TD>\r\n"},
        {31, "", "&nbsp;", "\t<TD VALIGN=\"top\"><B>31</B>&nbsp;</TD>\r\n"},
        {0, " WIDTH=30", "&nbsp;", "\t<TD VALIGN=\"top\" WIDTH=30 BGCOLOR=#EEEEEE>&nbsp;</TD>\r\n"},
        {-5, "", "<BR>", "\t<TD VALIGN=\"top\" BGCOLOR=#EEEEEE><BR></TD>\r\n"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CalendarMarkup::BuildDayCell(row.day, row.width, row.filler), row.cell) << row.day;
}

TEST(CalendarMarkupTest, FirstWeekdayCountsFromSunday) {
    // Sunday is 1 and Saturday 7, so the blanks before day 1 number FirstWeekday - 1, e.g. August
    // 2026: 7 - 1 = 6.
    EXPECT_EQ(CalendarMarkup::FirstWeekday(2, 2026), 1); // Sunday
    EXPECT_EQ(CalendarMarkup::FirstWeekday(8, 2026), 7); // Saturday
    EXPECT_EQ(CalendarMarkup::FirstWeekday(2, 2024), 5); // Thursday
}

TEST(CalendarMarkupTest, YearListRunsFromThreeBackToTwentyAhead) {
    // For 2026 the list runs from 2026 - 3 = 2023 to 2026 + 20 = 2046, one year apart, 24 entries.
    const QList<int> years = CalendarMarkup::YearList(QDate(2026, 1, 1));
    ASSERT_EQ(years.size(), 24);
    EXPECT_EQ(years.front(), 2023);
    EXPECT_EQ(years.back(), 2046);
    for (qsizetype i = 1; i < years.size(); ++i)
        EXPECT_EQ(years[i], years[i - 1] + 1);
}
