/*
 * Builds the markup of an empty HTML table for the table picker, styled by three "General"
 * settings. FromSettings reads and trims each setting, and QuickTableMarkup then writes one tag
 * per line through a helper that adds the indent and CR LF.
 */
#include "tools/QuickTableMarkup.h"

#include "core/Settings.h"

namespace tools {

QuickTableStyle QuickTableStyle::FromSettings() {
    const QString general = QStringLiteral("General");
    QuickTableStyle style;
    style.tableAttributes =
        modMain::GetRegEntry(general, QStringLiteral("QuickTableTableAttributes"), style.tableAttributes)
            .trimmed();
    style.cellAttributes = modMain::GetRegEntry(general, QStringLiteral("QuickTableTDAttributes")).trimmed();
    // Comments are on only when the stored text reads as the number 1: "1" or "1.0" count, but "0"
    // or "yes" turn them off.
    style.comments =
        modMain::GetRegEntry(general, QStringLiteral("QuickTableInsertComments"), QStringLiteral("1"))
            .trimmed()
            .toDouble() == 1.0;
    return style;
}

namespace {

QString withAttributes(const QString& tag, const QString& attributes) {
    // Empty attributes give a bare tag with no trailing blank, such as "<TD>".
    return attributes.isEmpty() ? u'<' + tag + u'>' : u'<' + tag + u' ' + attributes + u'>';
}

} // namespace

QString QuickTableMarkup(int rows, int columns, const QuickTableStyle& style, int indent) {
    // A negative indent counts as zero tabs.
    const QString tabs(qMax(indent, 0), u'\t');
    QString markup;
    const auto line = [&](const QString& text) { markup += tabs + text + QStringLiteral("\r\n"); };
    line(withAttributes(QStringLiteral("TABLE"), style.tableAttributes));
    // With rows 1 and columns 2 this writes eight lines: TABLE, TR, TD, /TD, TD, /TD, /TR, /TABLE.
    // Zero rows leave only the TABLE pair.
    for (int row = 1; row <= rows; ++row) {
        line(QStringLiteral("<TR>") +
             (style.comments ? QStringLiteral("<!-- Row %1 -->").arg(row) : QString()));
        for (int column = 1; column <= columns; ++column) {
            line(u'\t' + withAttributes(QStringLiteral("TD"), style.cellAttributes) +
                 (style.comments ? QStringLiteral("<!-- Column %1 -->").arg(column) : QString()));
            line(QStringLiteral("\t</TD>"));
        }
        line(QStringLiteral("</TR>"));
    }
    line(QStringLiteral("</TABLE>"));
    return markup;
}

} // namespace tools
