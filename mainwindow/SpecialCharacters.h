#pragma once

#include "core/DataFiles.h"
#include "mainwindow/LoaderSteps.h"

#include <QString>
#include <functional>

// One character of the source editor's special-character bar.
class clsSpecialCharacter {
public:
    QString ASCIICode;     // the code in decimal, as text
    QString CharacterCode; // the text the editor inserts, such as an entity
    QString Caption;       // the character itself
    QString Description;
};

namespace mainwindow {

// Receives each special character in file order (the editor's bar).
using SpecialCharacterSink = std::function<void(const clsSpecialCharacter&)>;

// "specchar.dat" as modMain::ReadDataFile reads it: damaged where a line
// that is not blank starts with no code of a character, as a file written
// over leaves it.
modMain::DataFileKind SpecialCharactersFileKind();

// Reads "specchar.dat": one character a line, "code|text to insert|
// description". Each failing step (opening the file, each line) goes to
// report; a code without a character of the code page fails its line. A
// damaged file is read as modMain::ReadDataFile reads it.
void LoadSpecialCharacters(const QString& path, const StepReporter& report, const SpecialCharacterSink& add);

// The record of one line of the file (throws platform::VbError 5 for a code
// that has no character).
clsSpecialCharacter ParseSpecialCharacter(const QString& line);

} // namespace mainwindow
