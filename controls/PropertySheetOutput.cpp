/*
 * Turns the grid's rows into the text the host receives: a tag name followed by attribute entries,
 * or one style-sheet line per row that has a value. BuildPropertySheetOutput walks the rows once
 * and records where the selected row's entry lies. For each row, attributeEntry chooses a bare
 * flag, an unquoted value, a single-quoted value or a double-quoted value, with unquotedKind and
 * needsQuotes deciding when quotes can be left out.
 */
#include "controls/PropertySheetOutput.h"

#include "core/CharacterReferences.h"

namespace {

// True when any character would end an unquoted value or be read as markup, as in "10 px" or
// "a=b".
bool needsQuotes(const QString& value) {
    for (const QChar c : value)
        if (c.isSpace() || c == u'"' || c == u'\'' || c == u'<' || c == u'>' || c == u'=' || c == u'&')
            return true;
    return false;
}

// Numbers may always go bare, but colours only when they begin with '#' and QuotedColors is off.
bool unquotedKind(const clsPropertyItem& row, bool quotedColors) {
    switch (row.PropertyType) {
    case ptNumber:
    case ptNumberSuggest:
        return true;
    case ptColor:
        return row.Value.startsWith(u'#') && !quotedColors;
    default:
        return false;
    }
}

QString attributeEntry(const clsPropertyItem& row, bool quotedColors) {
    // A flag is written as its caption alone, with no value.
    if (row.PropertyType == ptFlag)
        return row.Caption;
    if (unquotedKind(row, quotedColors) && !needsQuotes(row.Value))
        return row.Caption + u'=' + row.Value;
    // A value with double quotes and no single ones goes in single quotes,
    // as a STYLE value naming a font in quotes is written by hand.
    if (row.Value.contains(u'"') && !row.Value.contains(u'\''))
        return row.Caption + QStringLiteral("='") + modMain::EscapeAttributeValue(row.Value, u'\'') + u'\'';
    return row.Caption + QStringLiteral("=\"") + modMain::EscapeAttributeValue(row.Value) + u'"';
}

} // namespace

PropertySheetOutput BuildPropertySheetOutput(const std::vector<clsPropertyItem>& rows, int selectedRow,
                                             const PropertySheetOutputOptions& options) {
    PropertySheetOutput out;
    // Every style other than 1 counts as attribute style, and only attribute style begins with the
    // tag name.
    const bool attributeStyle = options.OutputStyle != 1;
    if (attributeStyle)
        out.Output = options.TagName;
    for (size_t i = 0; i < rows.size(); ++i) {
        const clsPropertyItem& row = rows[i];
        // An empty value writes no entry at all, rather than Caption="".
        if (row.isCategory() || row.Value.isEmpty())
            continue;
        // selectedRow is 1-based, so index 0 matches selected row 1.
        const bool selected = int(i) + 1 == selectedRow;
        const int before = int(out.Output.size());
        if (attributeStyle) {
            const QString entry = attributeEntry(row, options.QuotedColors);
            out.Output += u' ' + entry;
            if (selected) {
                out.Offset = before + 1;
                out.OffsetLength = int(entry.size());
            }
            continue;
        }
        out.Output += options.StyleLineIndent + row.Caption + QStringLiteral(" : ") + row.Value +
                      QStringLiteral(" ;\r\n");
        if (selected) {
            out.Offset = before + 1;
            // The length covers "Caption : Value" without the indent or " ;". For example, "color"
            // and "red" give 5 + 3 + 3 = 11.
            out.OffsetLength = int(row.Caption.size() + row.Value.size()) + 3;
        }
    }
    return out;
}
