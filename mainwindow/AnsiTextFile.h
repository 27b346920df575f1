#pragma once

#include <QString>
#include <QStringList>

// The main window's reference files ("Tags.dat", "specchar.dat",
// "Hotkeys.dat"): Windows-1252 text read whole, lines ending in CR LF or LF.
namespace mainwindow {

// The lines of the file; none when the file is far too large to be one of
// them (the user is told). A missing file fails with run-time error 53, a
// missing folder with 76, an unreadable one with 70 (platform::VbError).
// The file is closed before this returns, whatever happens.
QStringList ReadAnsiLines(const QString& path);

// The character of a Windows-1252 code; codes that the code page leaves
// undefined, and codes outside 0 to 255, fail with run-time error 5.
QChar AnsiChar(int code);

// Whether a line holds nothing but blanks.
bool IsBlankLine(const QString& line);

} // namespace mainwindow
