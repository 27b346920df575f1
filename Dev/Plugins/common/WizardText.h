#pragma once

#include <QString>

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

} // namespace WizardText
