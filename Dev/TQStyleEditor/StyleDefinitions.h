#pragma once

#include "core/DataFiles.h"

#include <QList>
#include <QString>
#include <QStringList>

class PropertySheet;

// The CSS property table "style.dat": one STYLEDEF tag a line naming a
// property, its category, its kind of editor, its keyword choices and a help
// line. It decides the grid's rows and the order of every edited block.
namespace styleeditor {

struct StyleDefinition {
    int propertyType = 0;
    QString name;
    QString category;
    QString defaults;
    QString description;
};

// The rows the lines define, in file order. Lines that are no STYLEDEF tag,
// and tags whose STYLE is none of "Text", "URL", "Color", "Font" (exact
// case), are passed over.
QList<StyleDefinition> ReadStyleDefinitions(const QStringList& lines);

// "style.dat" as modMain::ReadDataFile reads it: damaged where a line that is
// not blank is no whole STYLEDEF tag with a NAME, as a file cut short or
// written over leaves it.
modMain::DataFileKind StyleDefinitionsFileKind();

// Where the table is: ProgramPath, the data folder, "style.dat".
QString StyleDefinitionsPath();

// Reads the table into the grid (rows added after whatever it holds). A
// file that cannot be read goes to the error reporter ("File not found."
// for a missing one) and adds nothing; false then. A damaged file is read
// as modMain::ReadDataFile reads it.
bool LoadStyleDefinitions(PropertySheet& sheet);

} // namespace styleeditor
