/*
 * Builds the month calendar's HTML as text. The size picks the table width, cell width, filler and
 * weekday-name length. BuildCalendarHTML writes the title and weekday rows, then walks day numbers
 * from before the 1st to past the last day. It opens a row at every seventh cell, closes it after
 * the seventh, and lets BuildDayCell make each cell.
 */
#include "Dev/Plugins/CalendarWizard/CalendarMarkup.h"

namespace CalendarMarkup {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

struct SizeText {
    const char* tableWidth;
    const char* cellWidth;
    const char* filler;
    bool shortNames;
};

// Indexed by the enum's value, so the rows must stay in Large, Medium, Small order; tableWidth
// ends in '>' because it closes the TABLE tag.
const SizeText& TextOf(Size size) {
    static const SizeText sizes[] = {{"630>", " WIDTH=90", "<BR><BR><BR><BR>", false},
                                     {"420>", " WIDTH=60", "<BR><BR><BR>", false},
                                     {"210>", " WIDTH=30", "&nbsp;", true}};
    return sizes[int(size)];
}

// QDate counts Monday = 1 to Sunday = 7; the calendar starts on Sunday.
int SundayFirst(const QDate& date) {
    // Sunday 7 gives 7 % 7 + 1 = 1, Monday 1 gives 2, and Saturday 6 gives 7.
    return date.dayOfWeek() % 7 + 1;
}

QString WeekdayHeader(bool shortNames) {
    static const char* const names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    QString row = QStringLiteral("<TR>");
    // Small calendars keep only the first letter, so Tuesday and Thursday both show "T".
    for (const char* name : names)
        row += QStringLiteral("\t<TH BGCOLOR=#EEEEEE ALIGN=\"Center\">") +
               QString::fromLatin1(name, shortNames ? 1 : 3) + QStringLiteral("</TH>") + kLineEnd;
    return row + QStringLiteral("</TR>") + kLineEnd;
}

} // namespace

QStringList MonthNames() {
    return {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
            QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
            QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
            QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
}

QList<int> YearList(const QDate& today) {
    QList<int> years;
    for (int year = today.year() - 3; year <= today.year() + 20; ++year)
        years << year;
    return years;
}

int FirstWeekday(int month, int year) {
    return SundayFirst(QDate(year, month, 1));
}

QString BuildCalendarHTML(const Choice& choice) {
    const SizeText& size = TextOf(choice.size);
    const QDate first(choice.year, choice.month, 1);
    const int days = first.daysInMonth();
    // The grey cells that complete the last week, e.g. a month ending on a Wednesday (4) needs 3.
    const int blanksAfter = 7 - SundayFirst(first.addMonths(1).addDays(-1));
    const QString width = choice.fixWidths ? QString::fromLatin1(size.cellWidth) : QString();
    const QString filler = QString::fromLatin1(size.filler);

    QString html = QStringLiteral("<TABLE BORDER=1 WIDTH=") + QString::fromLatin1(size.tableWidth) + kLineEnd;
    html += QStringLiteral("<TR><TH BGCOLOR=#EEEEEE ALIGN=\"Center\" COLSPAN=7><FONT SIZE=+2>") +
            MonthNames().value(choice.month - 1) + u' ' + QString::number(choice.year) +
            QStringLiteral("</FONT></TH></TR>") + kLineEnd;
    html += WeekdayHeader(size.shortNames);
    int cell = 0;
    // Starts at 2 - FirstWeekday so the leading cells get day numbers of 0 or less, which
    // BuildDayCell draws grey; a month starting on a Tuesday (3) starts at -1, giving two blanks.
    // Days past the end are passed as 0.
    for (int day = 2 - FirstWeekday(choice.month, choice.year); day <= days + blanksAfter; ++day, ++cell) {
        if (cell % 7 == 0)
            html += QStringLiteral("<TR>") + kLineEnd;
        html += BuildDayCell(day <= days ? day : 0, width, filler);
        if (cell % 7 == 6)
            html += QStringLiteral("</TR>") + kLineEnd;
    }
    return html + QStringLiteral("</TABLE>");
}

QString BuildDayCell(int Day, const QString& Width, const QString& Filler) {
    QString cell = QStringLiteral("\t<TD VALIGN=\"top\"") + Width;
    if (Day <= 0)
        cell += QStringLiteral(" BGCOLOR=#EEEEEE>");
    else
        cell += QStringLiteral("><B>") + QString::number(Day) + QStringLiteral("</B>");
    return cell + Filler + QStringLiteral("</TD>") + kLineEnd;
}

} // namespace CalendarMarkup
