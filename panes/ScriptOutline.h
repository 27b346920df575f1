#pragma once

#include "core/DataFiles.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QTreeWidget;
class QIcon;

// The script outline: the elements of "script.dat" (objects with their
// methods, properties and collections) as a tree whose selected element is
// inserted at the caret.
namespace panes {

struct ScriptElement {
    QString key;     // "I" and the element's number, four digits at least
    QString text;    // shown: the insert text after its last "."
    QString image;   // picture key
    QString tag;     // the insert text; empty when the element cannot be inserted
    int parent = -1; // index of the containing element, -1 at the top level
};

// The elements of the file's lines, nested by OBJ containers and /OBJ; a
// stray /OBJ is ignored and containers left open need no closing tag.
QList<ScriptElement> ParseScriptOutline(const QStringList& lines);

// Adds the elements to the tree (top-level ones expanded, the others
// collapsed) and selects the first when there are more than one. Items carry
// the key in Qt::UserRole + 1 and the insert text in Qt::UserRole.
void FillScriptTree(QTreeWidget& tree, const QList<ScriptElement>& elements,
                    const std::function<QIcon(const QString&)>& picture);

// "script.dat" as modMain::ReadDataFile reads it: damaged where it holds no
// element, ends inside a comment, or has a line outside the comments that is
// no whole OBJ or /OBJ tag, as a file cut short or written over leaves it.
modMain::DataFileKind ScriptOutlineFileKind();

// The lines of "script.dat", a damaged file read as modMain::ReadDataFile
// reads it; a file error reaches the caller as platform::VbError.
QStringList ReadScriptOutlineFile(const QString& path);

} // namespace panes
