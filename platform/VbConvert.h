#pragma once

#include <QString>
#include <QStringView>

namespace platform {

// The number at the start of a text, read as the programs' Val read it:
// blanks, tabs and line feeds anywhere are skipped; an optional sign,
// digits, one decimal point and an exponent ("E" or "D") are taken up to
// the first character that does not fit; "&H" and "&O" read hexadecimal and
// octal whole numbers (up to four hexadecimal digits as a signed 16-bit
// value, "&HFFFF" is -1; longer ones as a signed 32-bit value). No number
// gives 0. Never fails.
double Val(QStringView text);

// Rounds to the nearest whole number, halves to the even neighbour
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0).
double RoundHalfEven(double value);

// Conversions with range checks: a value outside the target range throws
// VbError 6 (Overflow); a text that is not a number throws VbError 13
// (Type mismatch). Texts are read whole, blanks at both ends allowed, with
// "," between digit groups, a decimal point, an exponent, or "&H"/"&O".
qint32 CLng(double value);
qint32 CLng(QStringView text);
qint16 CInt(double value);
qint16 CInt(QStringView text);
double CDbl(QStringView text);

// Whether CDbl would read the text.
bool IsNumeric(QStringView text);

// The text with the blanks (spaces only, as the programs trim) at both ends
// removed.
QString VbTrim(QStringView text);

// The largest whole number not above the value (Int), and the value with
// its fraction dropped (Fix).
double VbInt(double value);
double VbFix(double value);

} // namespace platform
