#pragma once

#include <QString>

// What the main window's reference files ("Tags.dat", "specchar.dat",
// "Hotkeys.dat", read by modMain::ReadDataFile) share: Windows-1252
// characters and blank lines.
namespace mainwindow {

// The character of a Windows-1252 code; codes that the code page leaves
// undefined, and codes outside 0 to 255, fail with run-time error 5.
QChar AnsiChar(int code);

// Whether a line holds nothing but blanks.
bool IsBlankLine(const QString& line);

} // namespace mainwindow
