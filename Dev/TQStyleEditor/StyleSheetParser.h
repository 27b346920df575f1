#pragma once

#include "Dev/TQStyleEditor/StyleSheetModel.h"

#include <QString>
#include <QStringList>

// Turning style-sheet text into the selector tree.
namespace styleeditor {

// The image of a node made by the parser, chosen by the first character of
// its text.
QString SelectorImage(const QString& part);

// Finds or makes one selector node. An empty `container` lets the first
// character of `selector` choose the container ("#" ids, "." classes, any
// other tags); otherwise it is the key of the node to stand under. On return
// `container` holds the key of the node found or made; the result is its number.
int AddSelectorNode(StyleSheetModel& model, const QString& selector, QString& container);

// The blank-separated parts of a selector. Blanks inside strings, brackets,
// parentheses and comments separate nothing.
QStringList SelectorParts(const QString& selector);

// A declaration block as a node keeps it: line ends as CR LF, blanks trimmed
// at both ends, one leading line end dropped, and a CR LF at the end of a
// block that has text.
QString NormalBlock(const QString& inside);

// Adds the rules of `text` to the model, which holds the fixed nodes only.
// Nothing of the text is dropped: comments travel with the rule after them,
// @-rules and text that is no rule are kept verbatim, a second rule for a
// selector adds its block to the first, and a block that is never closed
// runs to the end of the text. Returns the node of the last rule read
// (the root when there is none).
int ParseStyleSheet(const QString& text, StyleSheetModel& model);

} // namespace styleeditor
