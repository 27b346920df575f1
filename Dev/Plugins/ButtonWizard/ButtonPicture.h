#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <array>
#include <optional>

// The button wizard's picture: the template with, for a button, one to
// three caption lines drawn on it, and the IMG tag that shows it.
namespace ButtonPicture {

enum class Align { Left = 0, Center = 1, Right = 2 };

struct Caption {
    bool isButton = true;
    int lineCount = 1;            // 1 to 3
    std::array<QString, 3> lines; // as typed, blanks included
    Align align = Align::Center;
    int color = 0; // 0x00BBGGRR
};

// Sizes above this many points are refused like a size that is no number.
constexpr double kMaxPoints = 1000;

// The size text as points: a number above 0 and not above kMaxPoints,
// blanks around it allowed; nothing otherwise.
std::optional<double> ParsePoints(const QString& text);

// The caption font: the face, the size in points as pixels at 96 dots per
// inch (so the picture does not depend on the screen), bold and italic.
QFont CaptionFont(const QString& face, double points, bool bold, bool italic);

// The top edge of each line in use for a picture height and line height.
std::array<int, 3> LineTops(int height, int textHeight, int lineCount);

// The left edge of a line of width textWidth in a picture of width `width`:
// 15 from the left, 15 from the right, or centred (rounded down).
int LeftEdge(int width, int textWidth, Align align);

// The template with the caption drawn on it (a bullet: the template alone).
// "&" marks the next character as underlined and "&&" draws one "&", in
// measuring as in drawing.
QImage Render(const QImage& templ, const QFont& font, const Caption& caption);

// The ALT text: the lines in use, each trimmed of blanks, joined by one
// blank.
QString AltText(const Caption& caption);

// The IMG tag, one line without a line end: the source address, the size,
// and for a button the ALT text.
QString ImgTag(const QString& src, int width, int height, const std::optional<QString>& alt);

} // namespace ButtonPicture
