/*
 * Builds the Document Summary printout as one string: a heading, creation time, file name and base
 * URL, then content counts, weights, download times and a numbered dependency list. Counts go
 * through the grouped-number helper. Weights and times are taken from the summary record as
 * already-formatted text. The links and scripting lines come from WorkspacePainter.
 */
#include "documents/DocumentSummaryReport.h"

#include "core/TextHelpers.h"
#include "panes/DocumentSummary.h"
#include "panes/WorkspacePainter.h"

#include <QStringList>

namespace DocumentSummaryReport {

namespace {

const QString kIndent = QStringLiteral("   ");
const QString kSeparator = QString(91, u'-');

// The date and time as the locale writes both in short, with seconds.
QString generalDate(const QDateTime& moment, const QLocale& locale) {
    // The long format is used for its seconds; dropping every 't' removes the time-zone field, and
    // trimming removes the space it leaves, so "h:mm:ss t" becomes "h:mm:ss".
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(QLatin1Char('t'));
    return locale.toString(moment.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(moment.time(), timeFormat.trimmed());
}

} // namespace

QString Text(const DocumentSummary& s, const Sources& in) {
    const auto count = [](qint64 value) { return modMain::GroupedNumber(value); };
    // "Other dependencies" is the total less images and sounds, worked in qint64: 10 total, 3
    // images and 2 sounds give 5.
    QStringList lines = {
        QStringLiteral("TAMVEX DOCUMENT SUMMARY"),
        QStringLiteral("Created on: ") + generalDate(in.createdOn, in.locale),
        kSeparator,
        QStringLiteral("Filename: ") + in.fileName,
        QStringLiteral("Base URL: ") + in.baseURL,
        kSeparator,
        QStringLiteral("Contents:"),
        kIndent + count(in.LineCount) + QStringLiteral(" lines, ") + count(in.TextLen) +
            QStringLiteral(" characters"),
        kIndent + count(s.TagCount) + QStringLiteral(" tags, ") + count(s.CommentCount) +
            QStringLiteral(" comments"),
        kIndent + WorkspacePainter::LinksLine(s),
        kIndent + count(s.ImageCount) + QStringLiteral(" images"),
        kIndent + count(s.SoundCount) + QStringLiteral(" sound files"),
        kIndent + count(qint64(s.DependencyCount) - s.ImageCount - s.SoundCount) +
            QStringLiteral(" other dependencies"),
        kIndent + count(s.DependencyCount) + QStringLiteral(" total dependencies"),
        kIndent + WorkspacePainter::ScriptingLine(s),
        kSeparator,
        QStringLiteral("Weight Summary:"),
        kIndent + QStringLiteral("    Document: ") + s.DocumentWeight,
        kIndent + QStringLiteral("Dependencies: ") + s.DependencyWeight,
        kIndent + QStringLiteral("Total Weight: ") + s.TotalWeight,
        kSeparator,
        QStringLiteral("Download Times (Approximate):"),
        kIndent + QStringLiteral("       14.4kbs: ") + s.DownloadTime14400,
        kIndent + QStringLiteral("       28.8kbs: ") + s.DownloadTime28800,
        kIndent + QStringLiteral("         56kbs: ") + s.DownloadTime56000,
        kIndent + QStringLiteral(" 64kbs (ISDN1): ") + s.DownloadTime64000,
        kIndent + QStringLiteral("128kbs (ISDN2): ") + s.DownloadTime128000,
        kSeparator,
        QStringLiteral("Dependencies:"),
    };
    // Rows are numbered from 1, as the pre-increment gives 1 to the first row.
    int number = 0;
    for (const Dependency& row : in.dependencies) {
        lines << kIndent + QString::number(++number) + QStringLiteral(") ") + row.name;
        // Each dependency takes two lines, its size and status on the second, deeper-indented one.
        lines << QStringLiteral("      Size: ") + row.size + QStringLiteral(", Status: ") + row.status;
    }
    // The trailing CR LF ends the last line too; with no dependencies the report ends at
    // "Dependencies:".
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace DocumentSummaryReport
