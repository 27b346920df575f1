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
    // The comments before its name, each whole.
    QStringList comments;
    // The comments after the start of its name, each whole.
    QStringList inner;
    // The piece as written from its name on, its inner comments in their
    // places, trimmed.
    QString text;
};

QList<Declaration> SplitDeclarations(const QString& block);

// Hands every named declaration of the block to `setValue`, in order, so
// that a name that comes twice keeps its last value.
void ParseDeclarations(const QString& block,
                       const std::function<void(const QString&, const QString&)>& setValue);

// One row of the property grid: a property name and the value it shows
// (empty when none).
struct GridRow {
    QString name;
    QString value;
};

// The rows whose value is not the one the block gives them (the last
// declaration of that name, or none): what the user edited.
QList<GridRow> EditedRows(const QString& block, const QList<GridRow>& rows);

// The block after the grid's rows were committed, one piece a line, each
// begun by `indent` (a TAB in a sheet, nothing in one STYLE value) and
// ended by CR LF. Every declaration and comment keeps its place and its
// text; only the last declaration of a name whose row the user changed is
// written anew, "name : value" (left out when the row was emptied), after
// the comments it held. A row the block has no declaration for goes at the
// end, in the grid's order.
QString MergeGridValues(const QString& block, const QList<GridRow>& rows,
                        QStringView indent = QStringView(u"\t"));

// Whether a value typed into the grid would end its declaration or rule, or
// swallow what follows: a ";" or "}" outside strings and brackets, or an
// unclosed string, comment or bracket.
bool EndsItsDeclaration(const QString& value);

} // namespace styleeditor
