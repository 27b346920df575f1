/*
 * Formats a moment by a named format and expands tags in a text, either in one run or in timed
 * pieces. Both expansion functions build a TQTagExpansion from the text, path, depth and
 * environment, call Step until it reports the end, then return its Result.
 */
#include "projects/PublishingTags.h"

#include "projects/TQTagExpansion.h"

namespace modMain {

QString FormatTQDateTime(const QString& Format, const QDateTime& moment, const QLocale& locale) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Format names match in any case: "long date" and "LONG DATE" both choose the month-name form.
    const QString upper = Format.toUpper();
    const QString at = QStringLiteral(" at ");
    const QString shortDate = locale.toString(date, QLocale::ShortFormat);
    const QString longDate = locale.toString(date, QStringLiteral("MMMM d, yyyy"));
    const QString dayLongDate = locale.toString(date, QStringLiteral("dddd, MMMM d, yyyy"));
    // The hour here is unpadded ("5:09:00"); the fallback below pads it ("05:09:00").
    const QString plainTime = time.toString(QStringLiteral("H:mm:ss"));
    if (upper == u"SHORT DATE AT TIME")
        return shortDate + at + plainTime;
    if (upper == u"LONG DATE AT TIME")
        return longDate + at + plainTime;
    if (upper == u"DAY, LONG DATE AT TIME")
        return dayLongDate + at + plainTime;
    if (upper == u"SHORT DATE")
        return shortDate;
    if (upper == u"LONG DATE")
        return longDate;
    if (upper == u"DAY, LONG DATE")
        return dayLongDate;
    if (upper == u"TIME")
        return plainTime;
    // Any other name, an empty one included, ends here.
    return date.toString(QStringLiteral("MM/dd/yyyy")) + u' ' + time.toString(QStringLiteral("HH:mm:ss"));
}

QString ExpandTQTags(const QString& sText, const QString& sPath, int Depth,
                     const PublishingTagsEnvironment& environment) {
    TQTagExpansion expansion(sText, sPath, Depth, environment);
    // With no deadline, the one Step runs the whole expansion.
    expansion.Step(QDeadlineTimer::Forever);
    return expansion.Result();
}

QString ExpandTQTagsInPieces(const QString& sText, const QString& sPath,
                             const std::function<bool()>& betweenPieces,
                             const PublishingTagsEnvironment& environment) {
    // A piece short enough that the window answers at once when the caller
    // lets its messages run between pieces.
    constexpr int kPieceMs = 50;
    TQTagExpansion expansion(sText, sPath, 0, environment);
    // Each Step stops after about 50 ms; a false answer from betweenPieces abandons the expansion
    // and gives an empty string.
    while (!expansion.Step(QDeadlineTimer(kPieceMs)))
        if (betweenPieces && !betweenPieces())
            return QString();
    return expansion.Result();
}

} // namespace modMain
