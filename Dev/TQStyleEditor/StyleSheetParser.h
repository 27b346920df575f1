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
// parentheses and comments, and escaped blanks, separate nothing. A selector
// with a list's comma, a combinator (">", "+", "~") or an escape is one part,
// its runs of blanks made one, so that no part is taken for a selector that
// it is not.
QStringList SelectorParts(const QString& selector);

// A declaration block as a node keeps it: line ends as CR LF, blanks trimmed
// at both ends, one leading line end dropped, and a CR LF at the end of a
// block that has text.
QString NormalBlock(const QString& inside);

struct ParseReport {
    // What the user is told: a part of the sheet that was moved.
    QStringList warnings;
    // Whether the text had faults a CSS reader recovers from (strings cut
    // off by a line end, what the text's end leaves open, stray brackets,
    // rules without a selector or a block, a misplaced @charset).
    bool syntaxErrors = false;
};

// Adds the sheet in `text` to the model, which holds the fixed nodes only.
// Each rule becomes a selector node of its own, in the sheet's order;
// comments, @-rules, text that is no rule and rules that hold a string cut
// off by a line end (which CSS drops) are kept as read, in their places.
// What the text's end leaves open is closed, so that the sheet written reads
// back the same. An @charset rule that does not begin the sheet is moved there.
ParseReport ParseStyleSheet(const QString& text, StyleSheetModel& model);

} // namespace styleeditor
