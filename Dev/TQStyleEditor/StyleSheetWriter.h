#pragma once

#include "Dev/TQStyleEditor/StyleSheetModel.h"

#include <QString>

// Turning the selector tree back into style-sheet text.
namespace styleeditor {

struct StyleSheetText {
    // Always the multi-line form, with an empty line after every rule: what
    // the preview page embeds.
    QString preview;
    // The multi-line form, or one line a rule when singleLine is set: what
    // the source view shows and Save writes.
    QString source;
};

// Appends the rule of one selector node to both texts.
void WriteRule(const StyleSheetModel& model, int node, StyleSheetText& out, bool singleLine);

// The whole sheet: its rules, comments and @-rules in the sheet's order.
StyleSheetText WriteStyleSheet(const StyleSheetModel& model, bool singleLine);

} // namespace styleeditor
