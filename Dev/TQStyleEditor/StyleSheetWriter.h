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

// A hash of the sheet's rules, comments and @-rules in their order, whatever
// form they are written in: two sheets that write the same text have the
// same hash. Nothing is written to make it.
size_t SheetHash(const StyleSheetModel& model);

} // namespace styleeditor
