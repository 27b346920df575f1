#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The month calendar as a TABLE: a title row, the weekday names from Sunday
// and one row per week, in one of three sizes. Windowless, so the wizard's
// window and the tests build the same text.
namespace CalendarMarkup {

enum class Size { Large = 0, Medium = 1, Small = 2 };

struct Choice {
    int month = 1; // 1 to 12
    int year = 2000;
    Size size = Size::Medium;
    bool fixWidths = true;
};

// The English month names, January first, as the month list shows them.
QStringList MonthNames();

// The years the year list offers around `today`'s: three back to twenty
// ahead, ascending.
QList<int> YearList(const QDate& today);

// Weekday of the month's first day, Sunday = 1 to Saturday = 7.
int FirstWeekday(int month, int year);

// The whole calendar; ends with "</TABLE>" and no line end.
QString BuildCalendarHTML(const Choice& choice);

// One day cell with its line end: a day of the month for Day >= 1, a grey
// blank cell otherwise. Width is the width attribute or empty.
QString BuildDayCell(int Day, const QString& Width, const QString& Filler);

} // namespace CalendarMarkup
