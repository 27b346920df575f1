#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;

// Text rules the wizards share beyond those of platform/VbConvert.h (VbTrim
// trims blanks only, Val reads the number at the start, RoundHalfEven takes
// halves to the even neighbour).
namespace WizardText {

// The text with every line break (CR LF, CR or LF) written as CR LF.
QString ToCrLf(const QString& text);

// A multi-line box's text with CR LF line ends, as the wizards split it.
QString BoxText(const QPlainTextEdit* box);
// Fills a multi-line box from text with any line ends.
void SetBoxText(QPlainTextEdit* box, const QString& text);

// The number at the start of the text taken to the nearest whole number,
// halves to the even one; beyond the 32-bit range the nearest end of it.
int WholeNumber(const QString& text);

// What a box that the markup writes as a number takes: a whole number of 0
// or more (a border, a spacing, a count), or that or a percentage (a width).
enum class NumberKind { Whole, WholeOrPercent };

// Whether the typed value, trimmed of blanks, is blank (the attribute is
// left out) or a number of that kind: digits, and a "%" after them where
// a percentage is taken.
bool IsNumberValue(const QString& text, NumberKind kind);

// The warning that refuses a value of the box of that caption that is no
// number of that kind; `where` says whose box it is when the caption alone
// does not ("of the cell in row 1, column 2").
QString NumberWarning(const QString& caption, NumberKind kind, const QString& where = QString());

// True when the box holds a number of that kind or nothing; otherwise its
// warning is shown and the box takes the focus.
bool CheckNumberBox(QLineEdit* box, const QString& caption, NumberKind kind);

} // namespace WizardText
