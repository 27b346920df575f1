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

// Appends the rules of `node`, of everything below it and of the siblings
// that follow it to both texts: the selector is the node's key from the
// character `start` (counted from 1) on.
void WriteSelectors(const StyleSheetModel& model, int node, StyleSheetText& out, int start, bool singleLine);

// The whole sheet: the leading @-rules, the rules of the tags, classes and
// unique ids containers in turn, then the other @-rules and trailing text.
StyleSheetText WriteStyleSheet(const StyleSheetModel& model, bool singleLine);

} // namespace styleeditor
