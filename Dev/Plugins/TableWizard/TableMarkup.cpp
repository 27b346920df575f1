/*
 * Writes the wizard's table as HTML text and checks its number fields first. The small helpers
 * each return one attribute fragment, or nothing when the trimmed value is blank or the colour is
 * off. StartTag and CellMarkup chain these fragments, and BuildTableHTML walks the grid row by
 * row, writing a TR for each row and a cell element for each position not covered by a span.
 * CheckedTableHTML runs the table check and then the cell check, and builds markup only when both
 * return no warning.
 */
#include "Dev/Plugins/TableWizard/TableMarkup.h"

#include "Dev/Plugins/TableWizard/CellGrid.h"
#include "Dev/Plugins/common/MarkupEscape.h"
#include "Dev/Plugins/common/WizardText.h"
#include "Dev/Plugins/common/modPluginGDI.h"
#include "platform/VbConvert.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QChar kTab = u'\t';

// " NAME=value" for a present value; numbers and the like stay unquoted.
QString Plain(const char* name, const QString& value) {
    const QString trimmed = platform::VbTrim(value);
    if (trimmed.isEmpty())
        return {};
    return u' ' + QLatin1String(name) + u'=' + MarkupEscape::AttributeValue(trimmed);
}

// ` NAME="value"` for a present value.
QString Quoted(const char* name, const QString& value) {
    const QString trimmed = platform::VbTrim(value);
    if (trimmed.isEmpty())
        return {};
    return u' ' + QLatin1String(name) + QStringLiteral("=\"") + MarkupEscape::QuotedValue(trimmed) + u'"';
}

QString Colour(const char* name, bool on, int color) {
    // The colour is written only when its check is on; the cell's int flag is turned into this
    // bool by the caller.
    return on ? u' ' + QLatin1String(name) + u'=' + modPluginGDI::ColorToHTMLName(color) : QString();
}

QString StartTag(const TableAttributes& t) {
    return QStringLiteral("<TABLE") + Plain("BORDER", t.Border) + Plain("WIDTH", t.Width) +
           Quoted("ALIGN", t.Align) + Plain("CELLSPACING", t.Cellspacing) +
           Plain("CELLPADDING", t.Cellpadding) + Quoted("FRAME", t.Frame) + Quoted("RULES", t.Rules) +
           Colour("BGCOLOR", t.BGColorOn, t.BGColor) + Colour("BORDERCOLOR", t.BorderColorOn, t.BorderColor) +
           u'>' + kCrLf;
}

QString CellMarkup(const TableCell& cell, int column, int row, bool sampleData) {
    // Any nonzero Header makes a header cell.
    const QString tag = cell.Header != 0 ? QStringLiteral("TH") : QStringLiteral("TD");
    QString out = kTab + u'<' + tag + Plain("WIDTH", cell.Width);
    // A span of 1 is the default and is left out; a Colspan of 3 gives " COLSPAN=3".
    if (cell.Colspan > 1)
        out += QStringLiteral(" COLSPAN=") + QString::number(cell.Colspan);
    if (cell.Rowspan > 1)
        out += QStringLiteral(" ROWSPAN=") + QString::number(cell.Rowspan);
    out += Quoted("ALIGN", cell.Align) + Quoted("VALIGN", cell.VAlign);
    if (cell.NoWrap != 0)
        out += QStringLiteral(" NOWRAP");
    out += Colour("BGCOLOR", cell.BGColorOn != 0, cell.BGColor) + u'>' + kCrLf;
    // Content is trimmed but otherwise written exactly as typed, so any markup in it reaches the
    // output.
    const QString content = platform::VbTrim(cell.Content);
    if (!content.isEmpty())
        out += kTab + content + kCrLf;
    else if (sampleData)
        out += QStringLiteral("[Cell %1, %2]").arg(row).arg(column);
    return out + kTab + QStringLiteral("</") + tag + u'>' + kCrLf;
}

} // namespace

QString BuildTableHTML(const CellGrid& Cells, const TableAttributes& Table, bool SampleData) {
    QString out = StartTag(Table);
    // Rows and columns count from 1. A row gets its TR pair even when every position in it is
    // covered.
    for (int r = 1; r <= Cells.Rows(); ++r) {
        out += QStringLiteral("<TR>") + kCrLf;
        for (int c = 1; c <= Cells.Columns(); ++c)
            if (!Cells.Cell(c, r).Covered)
                out += CellMarkup(Cells.Cell(c, r), c, r, SampleData);
        out += QStringLiteral("</TR>") + kCrLf;
    }
    return out + QStringLiteral("</TABLE>") + kCrLf;
}

CheckedMarkup CheckedTableHTML(const CellGrid& Cells, const TableAttributes& Table, bool SampleData) {
    // Only the first warning found is returned, and the cells are checked only when the table's
    // values pass.
    QString warning = CheckTableNumbers(Table);
    if (warning.isEmpty())
        warning = CheckCellNumbers(Cells);
    if (!warning.isEmpty())
        return {warning, {}};
    return {{}, BuildTableHTML(Cells, Table, SampleData)};
}

QString CheckTableNumbers(const TableAttributes& Table) {
    using WizardText::NumberKind;
    // The check runs in this order, so with both Width and Border bad, the Width warning is the
    // one returned.
    const struct {
        const QString& value;
        const char* caption;
        NumberKind kind;
    } boxes[] = {{Table.Width, "Width", NumberKind::WholeOrPercent},
                 {Table.Cellspacing, "Cell Spacing", NumberKind::Whole},
                 {Table.Cellpadding, "Cell Padding", NumberKind::Whole},
                 {Table.Border, "Border Size", NumberKind::Whole}};
    for (const auto& box : boxes)
        if (!WizardText::IsNumberValue(box.value, box.kind))
            return WizardText::NumberWarning(QLatin1String(box.caption), box.kind);
    return {};
}

QString CheckCellNumbers(const CellGrid& Cells) {
    using WizardText::NumberKind;
    // The scan goes row by row and left to right, so the warning names the first bad cell in
    // reading order. Covered positions are skipped, since their widths are never written.
    for (int r = 1; r <= Cells.Rows(); ++r)
        for (int c = 1; c <= Cells.Columns(); ++c)
            if (!Cells.Cell(c, r).Covered &&
                !WizardText::IsNumberValue(Cells.Cell(c, r).Width, NumberKind::WholeOrPercent))
                return WizardText::NumberWarning(
                    QStringLiteral("Width"), NumberKind::WholeOrPercent,
                    QStringLiteral("of the cell in row %1, column %2").arg(r).arg(c));
    return {};
}
