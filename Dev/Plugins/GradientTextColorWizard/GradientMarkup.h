#pragma once

#include <QImage>
#include <QString>

// The gradient text colour wizard's output and preview.
namespace GradientMarkup {

// The text (markup, as selected in the page's source) without blanks at
// its ends, each character in a FONT element of its own colour, running
// evenly from color1 (first character) to color2 (last character); a blank
// becomes CR LF and takes its share of the run without a tag. A character
// is what the reader sees as one: a character reference ("&eacute;",
// "&#233;") is the character it stands for, a letter with its combining
// marks, an emoji with its modifiers, a joined emoji sequence or a flag
// stays whole in one tag and counts once, however each part is written.
// Characters are written as typed. Tags and comments in the text are
// written as they stand, between the characters, taking no colour. Texts
// of fewer than two characters after trimming give "".
QString Build(const QString& text, int color1, int color2);

// The colour of position i of n (n of at least 2): each channel on the
// straight run from color1 to color2, halves to the even neighbour.
int ColorAt(int i, int n, int color1, int color2);

// The preview picture of that size: vertical lines from color1 at the left
// to color2 at the right, close enough to leave no gap.
QImage Preview(int width, int height, int color1, int color2);

} // namespace GradientMarkup
