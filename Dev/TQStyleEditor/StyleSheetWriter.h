#pragma once

#include "Dev/TQStyleEditor/StyleSheetModel.h"

#include <QString>

// Turning the selector tree back into style-sheet text.
namespace styleeditor {

enum class SheetForm {
    // Each rule over several lines: the selector, "{", the block and "}".
    MultiLine,
    // One line a rule.
    SingleLine,
    // The multi-line form with an empty line after every rule: what the
    // preview page embeds.
    Preview,
};

// The form the source view shows and Save writes.
inline SheetForm SourceForm(bool singleLine) {
    return singleLine ? SheetForm::SingleLine : SheetForm::MultiLine;
}

// The whole sheet in one form: its rules, comments and @-rules in the
// sheet's order.
QString WriteSheetText(const StyleSheetModel& model, SheetForm form);
// About as long as the sheet's text will be, or a little longer.
qsizetype SheetSizeHint(const StyleSheetModel& model);
// One of the sheet's items, as the whole sheet's text holds it.
void WriteSheetItem(const StyleSheetModel& model, const SheetItem& item, SheetForm form, QString& out);

// A hash of the sheet's rules, comments and @-rules in their order, whatever
// form they are written in: two sheets that write the same text have the
// same hash. Nothing is written to make it.
size_t SheetHash(const StyleSheetModel& model);
// The sheet's hash made of its items' own, in the sheet's order.
size_t ItemHash(const StyleSheetModel& model, const SheetItem& item);
size_t SheetHashOf(const std::vector<size_t>& itemHashes);

} // namespace styleeditor
