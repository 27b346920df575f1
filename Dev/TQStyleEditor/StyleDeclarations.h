#pragma once

#include <QList>
#include <QString>
#include <functional>

// Taking a declaration block apart for the property grid, and keeping what
// the grid cannot show.
namespace styleeditor {

// One piece of a block between semicolons (semicolons inside strings,
// parentheses and comments split nothing).
struct Declaration {
    // Lower case, trimmed; empty when the piece has no ":".
    QString name;
    // Trimmed, TABs and line ends as blanks.
    QString value;
    // The comments the piece holds, each whole.
    QStringList comments;
    // The piece as written, without its comments, trimmed.
    QString text;
};

QList<Declaration> SplitDeclarations(const QString& block);

// Hands every named declaration of the block to `setValue`, in order, so
// that a name that comes twice keeps its last value.
void ParseDeclarations(const QString& block,
                       const std::function<void(const QString&, const QString&)>& setValue);

// What an edit in the grid must not lose: the block's comments and the
// declarations whose name has no row (`hasRow` tells), one a line, each
// indented by a TAB and ended by CR LF. The grid's own output goes before it.
QString KeptDeclarations(const QString& block, const std::function<bool(const QString&)>& hasRow);

} // namespace styleeditor
