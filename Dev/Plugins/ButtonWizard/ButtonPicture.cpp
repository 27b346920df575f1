/*
 * Parses the size text, builds a 96-dpi caption font, places up to three caption lines on a
 * template image, and writes the IMG tag with its ALT text. Render uses LineTops and LeftEdge for
 * its positions, with line height and width measured through modGDI on the same painter.
 */
#include "Dev/Plugins/ButtonWizard/ButtonPicture.h"

#include "Dev/Plugins/common/MarkupEscape.h"
#include "core/modGDI.h"
#include "platform/VbConvert.h"

#include <QLocale>
#include <QPainter>
#include <cmath>

namespace ButtonPicture {

namespace {

constexpr int kMargin = 15;

// The result is rounded down, negatives included: -5 gives -3.
int FloorHalf(int value) {
    return int(std::floor(value / 2.0));
}

} // namespace

std::optional<double> ParsePoints(const QString& text) {
    bool ok = false;
    // The C locale makes "12.5" parse the same in every user locale. "!(points > 0)" also refuses
    // NaN.
    const double points = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !(points > 0) || points > kMaxPoints)
        return std::nullopt;
    return points;
}

QFont CaptionFont(const QString& face, double points, bool bold, bool italic) {
    QFont font(face);
    // 12 points gives 12 × 96 / 72 = 16 pixels, and a tiny size gives at least 1 pixel.
    font.setPixelSize(std::max(1, int(std::lround(points * 96.0 / 72.0))));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

std::array<int, 3> LineTops(int height, int textHeight, int lineCount) {
    switch (lineCount) {
    case 2:
        // Worked example: height 40 and line height 10 give the tops {10, 20} for two lines and
        // {5, 15, 25} for three. A caption taller than the picture starts above its top edge.
        return {FloorHalf(height - 2 * textHeight), FloorHalf(height), 0};
    case 3:
        return {FloorHalf(height - 3 * textHeight), FloorHalf(height - textHeight),
                FloorHalf(height + textHeight)};
    default:
        return {FloorHalf(height - textHeight), 0, 0};
    }
}

int LeftEdge(int width, int textWidth, Align align) {
    switch (align) {
    case Align::Left:
        return kMargin;
    case Align::Right:
        // For a width of 100 and a text width of 30, Right gives 55 and Center gives 35.
        return width - textWidth - kMargin;
    case Align::Center:
        break;
    }
    return FloorHalf(width - textWidth);
}

QImage Render(const QImage& templ, const QFont& font, const Caption& caption) {
    // The template is always converted to RGB32, so a bullet or a null template still comes back
    // in that form.
    QImage picture = templ.convertToFormat(QImage::Format_RGB32);
    if (!caption.isButton || picture.isNull())
        return picture;
    QPainter dc(&picture);
    dc.setFont(font);
    const int textHeight = modGDI::GetTextHeight(dc);
    const std::array<int, 3> tops = LineTops(picture.height(), textHeight, caption.lineCount);
    for (int line = 0; line < caption.lineCount && line < 3; ++line) {
        const QString& text = caption.lines[line];
        // An empty line keeps its slot, so the lines below it stay where LineTops put them.
        if (text.isEmpty())
            continue;
        // The caption is drawn as typed: an "&" in it is no mnemonic.
        const int width =
            modGDI::MeasureText(dc, text, 0, modGDI::DT_SINGLELINE | modGDI::DT_NOPREFIX).width();
        modGDI::DrawTextAt(dc, LeftEdge(picture.width(), width, caption.align), tops[line], text,
                           caption.color, false, modGDI::DT_NOPREFIX);
    }
    return picture;
}

QString AltText(const Caption& caption) {
    // The first line is always taken. " Go " and "Home" give "Go Home".
    QString alt = platform::VbTrim(caption.lines[0]);
    for (int line = 1; line < caption.lineCount && line < 3; ++line)
        alt += u' ' + platform::VbTrim(caption.lines[line]);
    return alt;
}

QString ImgTag(const QString& src, int width, int height, const std::optional<QString>& alt) {
    QString tag = QStringLiteral("<IMG SRC=\"") + MarkupEscape::QuotedValue(src) +
                  QStringLiteral("\" BORDER=0 WIDTH=%1 HEIGHT=%2").arg(width).arg(height);
    // Without an ALT text the attribute is left out entirely.
    if (alt)
        tag += QStringLiteral(" ALT=\"") + MarkupEscape::QuotedValue(*alt) + u'"';
    return tag + u'>';
}

} // namespace ButtonPicture
