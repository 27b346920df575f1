/*
 * Draws on a QPainter with integer coordinates and packed integer colours, in the style of a
 * classic device-context API. A colour is red + 256·green + 65536·blue, and a negative value
 * selects a system colour by index from the application palette through TranslateColor and
 * ToQColor. Lines and outlines are set pixel by pixel, so end points are left out and dash
 * patterns run unbroken around a shape; solid straight lines are drawn as one-pixel-wide fills
 * instead. Text calls turn DT_ format bits into Qt alignment, wrap and elide flags and share
 * MeasureText for their sizes. Boxes, glyphs, panels and gradients are built from DrawLine,
 * DrawRectangle and FillRectColor.
 */
#include "core/modGDI.h"

#include "platform/TextLimit.h"

#include <QApplication>
#include <QBitmap>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <array>
#include <cmath>
#include <cstdlib>
#include <span>
#include <vector>

namespace modGDI {

namespace {

// A colour group and role to read from the application palette.
struct PaletteEntry {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// System colour index -> palette entry. The indexes are those stored colour
// values and designs carry; the palette keeps them in step with the desktop.
constexpr std::array<PaletteEntry, 31> kSystemColors = {{
    {QPalette::Active, QPalette::Button},          // 0 scroll bar
    {QPalette::Active, QPalette::Dark},            // 1 desktop
    {QPalette::Active, QPalette::Highlight},       // 2 active caption
    {QPalette::Inactive, QPalette::Mid},           // 3 inactive caption
    {QPalette::Active, QPalette::Window},          // 4 menu
    {QPalette::Active, QPalette::Base},            // 5 window
    {QPalette::Active, QPalette::WindowText},      // 6 window frame
    {QPalette::Active, QPalette::WindowText},      // 7 menu text
    {QPalette::Active, QPalette::Text},            // 8 window text
    {QPalette::Active, QPalette::HighlightedText}, // 9 caption text
    {QPalette::Active, QPalette::Button},          // 10 active border
    {QPalette::Inactive, QPalette::Button},        // 11 inactive border
    {QPalette::Active, QPalette::Mid},             // 12 application workspace
    {QPalette::Active, QPalette::Highlight},       // 13 highlight
    {QPalette::Active, QPalette::HighlightedText}, // 14 highlight text
    {QPalette::Active, QPalette::Button},          // 15 button face
    {QPalette::Active, QPalette::Dark},            // 16 button shadow
    {QPalette::Disabled, QPalette::Text},          // 17 grey text
    {QPalette::Active, QPalette::ButtonText},      // 18 button text
    {QPalette::Inactive, QPalette::WindowText},    // 19 inactive caption text
    {QPalette::Active, QPalette::Light},           // 20 button highlight
    {QPalette::Active, QPalette::Shadow},          // 21 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText},     // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase},     // 24 tooltip background
    {QPalette::Active, QPalette::Button},          // 25 (unused by the system)
    {QPalette::Active, QPalette::Link},            // 26 hot-tracked item
    {QPalette::Active, QPalette::Highlight},       // 27 active caption gradient
    {QPalette::Inactive, QPalette::Mid},           // 28 inactive caption gradient
    {QPalette::Active, QPalette::Highlight},       // 29 menu highlight
    {QPalette::Active, QPalette::Window},          // 30 menu bar
}};

// Dash patterns of the one-pixel pen styles, on and off runs in pixels.
constexpr std::array<int, 2> kDash = {18, 6};
constexpr std::array<int, 2> kDot = {3, 3};
constexpr std::array<int, 4> kDashDot = {9, 6, 3, 6};
constexpr std::array<int, 6> kDashDotDot = {9, 3, 3, 3, 3, 3};

// An empty span means a solid pen; DrawLine and DrawRectangle take it as the sign to use fills.
// The span views a constexpr array, so it stays valid after the call.
std::span<const int> dashPattern(int penStyle) {
    switch (penStyle) {
    case PS_DASH:
        return kDash;
    case PS_DOT:
        return kDot;
    case PS_DASHDOT:
        return kDashDot;
    case PS_DASHDOTDOT:
        return kDashDotDot;
    default:
        return {};
    }
}

// Walks the pen pattern pixel by pixel; true for pixels the pen sets.
class PenWalker {
public:
    explicit PenWalker(int penStyle) : m_pattern(dashPattern(penStyle)) {}
    // Even entries of the pattern are runs of set pixels and odd entries are gaps. With kDot {3,
    // 3}, pixels 0–2 are set, 3–5 skipped, and then it repeats. An empty pattern sets every pixel.
    bool next() {
        if (m_pattern.empty())
            return true;
        const bool on = m_index % 2 == 0;
        if (++m_run >= m_pattern[m_index]) {
            m_run = 0;
            m_index = (m_index + 1) % int(m_pattern.size());
        }
        return on;
    }

private:
    // One walker is passed along all four edges of a rectangle, so the pattern continues around
    // the corners instead of restarting.
    std::span<const int> m_pattern;
    int m_index = 0;
    int m_run = 0;
};

// Rounds a / b (b > 0) to the nearest whole number, halves upwards.
int roundedQuotient(int a, int b) {
    // Computes floor((2a + b) / 2b). The negative branch is needed because integer division
    // truncates toward zero. Example: a = 5, b = 2 gives 12 / 4 = 3, so 2.5 rounds to 3. a = −5
    // gives −((8 + 3) / 4) = −2, so −2.5 also rounds up.
    const int twice = 2 * a + b;
    const int den = 2 * b;
    return twice >= 0 ? twice / den : -((-twice + den - 1) / den);
}

// The pixels of a line from (x1, y1) towards (x2, y2), the end point left out,
// stepping along the longer axis from the start point.
void appendLinePixels(std::vector<QPoint>& out, int x1, int y1, int x2, int y2, PenWalker& pen) {
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    // Equal end points give zero steps and no pixels. Example (0,0)→(4,2): four steps, with y
    // values 0, 1, 1, 2 from rounding 0, 0.5, 1 and 1.5.
    const int steps = std::max(std::abs(dx), std::abs(dy));
    for (int i = 0; i < steps; ++i) {
        const int x = x1 + roundedQuotient(dx * i, steps);
        const int y = y1 + roundedQuotient(dy * i, steps);
        // The pen moves on for every pixel, set or not, so gaps take up length.
        if (pen.next())
            out.emplace_back(x, y);
    }
}

// The save and restore keep the pen and the antialiasing switch from leaking to the caller. A
// width-0 cosmetic pen sets exactly one pixel per point.
void plot(QPainter& dc, const std::vector<QPoint>& pixels, int color) {
    if (pixels.empty())
        return;
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.setPen(QPen(ToQColor(color), 0));
    dc.drawPoints(pixels.data(), int(pixels.size()));
    dc.restore();
}

// Both corners are inside, so the width is |x2 − x1| + 1.
QRect inclusiveRect(int x1, int y1, int x2, int y2) {
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
}

// DT_CENTER wins over DT_RIGHT. Text that is not single-line is always aligned to the top;
// vertical centring and bottom alignment apply only with DT_SINGLELINE.
Qt::Alignment alignmentOf(int format) {
    Qt::Alignment align = (format & DT_CENTER)  ? Qt::AlignHCenter
                          : (format & DT_RIGHT) ? Qt::AlignRight
                                                : Qt::AlignLeft;
    if (!(format & DT_SINGLELINE))
        return align | Qt::AlignTop;
    if (format & DT_VCENTER)
        return align | Qt::AlignVCenter;
    return align | ((format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop);
}

int qtTextFlags(int format) {
    // The & prefix marks a mnemonic unless DT_NOPREFIX is set. Word wrap applies only when the
    // text is not single-line.
    int flags = (format & DT_NOPREFIX) ? 0 : int(Qt::TextShowMnemonic);
    if (format & DT_SINGLELINE)
        flags |= Qt::TextSingleLine;
    else if (format & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    if (format & DT_EXPANDTABS)
        flags |= Qt::TextExpandTabs;
    return flags;
}

Qt::TextElideMode elideModeOf(int format) {
    if (format & DT_END_ELLIPSIS)
        return Qt::ElideRight;
    // A path ellipsis shortens the middle of the text; the end and word ellipses both cut at the
    // right.
    if (format & DT_PATH_ELLIPSIS)
        return Qt::ElideMiddle;
    if (format & DT_WORD_ELLIPSIS)
        return Qt::ElideRight;
    return Qt::ElideNone;
}

// The text as drawn in a box of the given width: an ellipsis format shortens
// a single line that does not fit.
QString fittedText(const QFontMetrics& metrics, const QString& text, int width, int format) {
    const Qt::TextElideMode mode = elideModeOf(format);
    // Text with a line break is never shortened.
    if (mode == Qt::ElideNone || text.contains(u'\n'))
        return text;
    return metrics.elidedText(text, mode, width, qtTextFlags(format));
}

// A picture's shape as a one-colour picture in the given colour.
QPixmap silhouette(const QPixmap& image, const QColor& color) {
    // SourceIn keeps the fill colour only where the image has alpha. It needs the transparent
    // start so the rest stays clear.
    QPixmap out(image.size());
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawPixmap(0, 0, image);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(out.rect(), color);
    return out;
}

} // namespace

int GetSystemColor(int index) {
    // An index outside the table gives 0, which is black.
    if (index < 0 || index >= int(kSystemColors.size()))
        return 0;
    const PaletteEntry& entry = kSystemColors[std::size_t(index)];
    return FromQColor(QApplication::palette().color(entry.group, entry.role));
}

int TranslateColor(int color) {
    // A colour −i selects system index i. INT_MIN cannot be negated as an int, so it maps to index
    // −1, which gives 0.
    return color < 0 ? GetSystemColor(color == INT_MIN ? -1 : -color) : color;
}

QColor ToQColor(int color) {
    const int rgb = TranslateColor(color);
    // The low byte is red, then green, then blue; bits above the low 24 are dropped.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

int FromQColor(const QColor& color) {
    // Example: the channels (1, 2, 3) give 1 + 512 + 196608 = 197121.
    return color.red() + 256 * color.green() + 65536 * color.blue();
}

void DrawLine(QPainter& dc, int x1, int y1, int x2, int y2, int color, int penStyle) {
    if (dashPattern(penStyle).empty() && (x1 == x2 || y1 == y2)) {
        // A solid straight line is a one-pixel-wide fill, end point left out.
        if (x1 == x2 && y1 == y2)
            return;
        // The far end is pulled in by one pixel. For (10,5)→(14,5) the fill covers x 10..13, the
        // same four pixels the pixel walk sets.
        const int xEnd = x1 == x2 ? x1 : (x2 > x1 ? x2 - 1 : x2 + 1);
        const int yEnd = y1 == y2 ? y1 : (y2 > y1 ? y2 - 1 : y2 + 1);
        dc.fillRect(inclusiveRect(x1, y1, xEnd, yEnd), ToQColor(color));
        return;
    }
    std::vector<QPoint> pixels;
    PenWalker pen(penStyle);
    appendLinePixels(pixels, x1, y1, x2, y2, pen);
    plot(dc, pixels, color);
}

void DrawRectangle(QPainter& dc, int x1, int y1, int x2, int y2, int color, int penStyle) {
    const QRect r = inclusiveRect(x1, y1, x2, y2);
    // The corners are inclusive. The brush fills only the inside, and only when at least one pixel
    // lies within the outline.
    if (dc.brush().style() != Qt::NoBrush && r.width() > 2 && r.height() > 2)
        dc.fillRect(r.adjusted(1, 1, -1, -1), dc.brush());
    if (dashPattern(penStyle).empty()) {
        // A solid outline is four one-pixel-wide fills; a rectangle two pixels wide or high is all outline.
        const QColor pen = ToQColor(color);
        // At two pixels or less there is no inside, so the whole rectangle is outline.
        if (r.width() <= 2 || r.height() <= 2) {
            dc.fillRect(r, pen);
            return;
        }
        dc.fillRect(QRect(r.left(), r.top(), r.width(), 1), pen);
        dc.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), pen);
        // The side strips cover only the rows between the top and bottom strips.
        dc.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), pen);
        dc.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), pen);
        return;
    }
    std::vector<QPoint> pixels;
    PenWalker pen(penStyle);
    // Each edge leaves out its end, which is the next edge's start, so each corner is visited once
    // by the shared pen.
    appendLinePixels(pixels, r.left(), r.top(), r.right(), r.top(), pen);
    appendLinePixels(pixels, r.right(), r.top(), r.right(), r.bottom(), pen);
    appendLinePixels(pixels, r.right(), r.bottom(), r.left(), r.bottom(), pen);
    appendLinePixels(pixels, r.left(), r.bottom(), r.left(), r.top(), pen);
    // For a single-pixel rectangle every edge has zero length, so this adds the only pixel.
    if (r.width() == 1 || r.height() == 1)
        pixels.emplace_back(r.right(), r.bottom());
    plot(dc, pixels, color);
}

void Draw3DBox(QPainter& dc, int x1, int y1, int x2, int y2, int style, bool darkShadow) {
    // Flat boxes are outlined in the button face colour. Other styles light two edges with the
    // button highlight and shade two with the shadow or the dark shadow.
    const int light = style == BoxFlat ? -COLOR_BTNFACE : -COLOR_BTNHIGHLIGHT;
    const int dark = darkShadow ? -COLOR_3DDKSHADOW : -COLOR_BTNSHADOW;
    if (style == BoxFlat) {
        DrawRectangle(dc, x1, y1, x2, y2, light);
        return;
    }
    if (style != BoxRaised && style != BoxSunken)
        return;
    // A raised box draws its bottom and right edges in the dark colour; a sunken box swaps the two
    // colours.
    const int first = style == BoxRaised ? dark : light;
    const int second = style == BoxRaised ? light : dark;
    // Ends included: each edge runs one pixel past its nominal end point.
    DrawLine(dc, x1, y2, x2 + 1, y2, first);
    DrawLine(dc, x2, y2, x2, y1 - 1, first);
    // The top edge stops at x2 − 1 and the left edge before y2, so the top-right and bottom-left
    // corners keep the first colour.
    DrawLine(dc, x2 - 1, y1, x1 - 1, y1, second);
    DrawLine(dc, x1, y1, x1, y2, second);
}

void DrawArrowGlyph(QPainter& dc, int x, int y, int color, bool small) {
    const int rows = small ? 3 : 4;
    for (int i = 0; i < rows; ++i) {
        // The large glyph has rows 7, 5, 3 and 1 pixels wide, each one pixel further right and
        // down, forming a downward triangle; the small glyph uses 5, 3 and 1.
        const int width = 2 * (rows - i) - 1;
        DrawLine(dc, x + i, y + i, x + i + width, y + i, color);
    }
}

void DrawDropButton(QPainter& dc, int x1, int y1, int x2, int y2, int state, int glyph) {
    // State 2 shifts the glyph one pixel right and down.
    const int c = state == 2 ? 1 : 0;
    if (glyph == 1) {
        // Int() rounds down, also for a box narrower than the glyph.
        const int x = int(std::floor((x2 - x1 - 6) / 2.0)) + x1 + c;
        const int y = int(std::floor((y2 - y1 - 3) / 2.0)) + y1 + c;
        DrawArrowGlyph(dc, x, y, -COLOR_BTNTEXT, false);
    } else if (glyph == 2) {
        // Three dots of 2×2 pixels, three pixels apart, six rows above the bottom.
        const int x0 = int(std::floor((x2 - x1 - 7) / 2.0)) + x1 - 1 + c;
        const int y0 = y2 - 6 + c;
        for (int i = 0; i < 3; ++i)
            DrawRectangle(dc, x0 + 3 * i, y0, x0 + 3 * i + 1, y0 + 1, -COLOR_BTNTEXT);
    }
}

void FillRectColor(QPainter& dc, int x1, int y1, int x2, int y2, int color) {
    dc.fillRect(inclusiveRect(x1, y1, x2, y2), ToQColor(color));
}

void DrawFocusBox(QPainter& dc, int x1, int y1, int x2, int y2) {
    // x2 and y2 are exclusive. An empty box draws nothing.
    const QRect r = inclusiveRect(x1, y1, x2 - 1, y2 - 1);
    if (x2 <= x1 || y2 <= y1)
        return;
    // Every other pixel of the outline, inverted: a second call restores it.
    std::vector<QPoint> pixels;
    const auto add = [&](int x, int y) {
        // Keeps pixels whose offset from the top-left corner sums to an even number. XOR with
        // white inverts them.
        if ((x - r.left() + y - r.top()) % 2 == 0)
            pixels.emplace_back(x, y);
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        add(x, r.top());
        // The checks stop a one-row or one-column box from listing a pixel twice, since two XORs
        // would cancel it.
        if (r.bottom() != r.top())
            add(x, r.bottom());
    }
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        add(r.left(), y);
        if (r.right() != r.left())
            add(r.right(), y);
    }
    dc.save();
    dc.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    dc.setPen(QPen(QColor(255, 255, 255), 0));
    dc.drawPoints(pixels.data(), int(pixels.size()));
    dc.restore();
}

int DrawCaptionPanel(QPainter& dc, int x1, int y1, int x2, int y2, const QString& caption) {
    dc.save();
    dc.setBrush(Qt::NoBrush);
    DrawRectangle(dc, x1, y1, x2, y2, -COLOR_BTNHIGHLIGHT);
    dc.restore();
    // Both paths return 0. A captioned panel gets a highlight bar h + 5 rows high with the text
    // inset by 3, then the face colour below it.
    if (caption.isEmpty()) {
        FillRectColor(dc, x1 + 1, y1 + 1, x2 - 1, y2 - 1, -COLOR_BTNFACE);
        return 0;
    }
    const int h = GetTextHeight(dc);
    FillRectColor(dc, x1 + 1, y1 + 1, x2 - 1, y1 + h + 5, -COLOR_HIGHLIGHT);
    DrawTextAt(dc, x1 + 3, y1 + 3, caption, -COLOR_HIGHLIGHTTEXT, false);
    FillRectColor(dc, x1 + 1, y1 + h + 6, x2 - 1, y2 - 1, -COLOR_BTNFACE);
    return 0;
}

void GradientFill(QPainter& dc, int x1, int y1, int x2, int y2, int color1, int color2, bool vertical,
                  int& steps) {
    // A step count of 0 is replaced by 64 and written back to the caller; a negative count draws
    // nothing.
    if (steps == 0)
        steps = 64;
    if (steps < 0)
        return;
    const auto split = [](int c) {
        // The channels are split from the packed value by division; negative system colour indexes
        // are not translated here.
        return std::array<int, 3>{(c % 65536) % 256, (c % 65536) / 256, c / 65536};
    };
    const auto a = split(color1);
    const auto b = split(color2);
    for (int i = 1; i <= steps; ++i) {
        // t runs from 0 to (steps − 1) / steps, while f places line i at fraction i / steps. With
        // steps = 4 and y from 0 to 100, lines fall at 25, 50, 75 and 100 with t = 0, .25, .5 and
        // .75.
        const double t = double(i - 1) / steps;
        std::array<int, 3> c{};
        for (std::size_t k = 0; k < 3; ++k)
            c[k] = int(std::nearbyint(a[k] + (b[k] - a[k]) * t));
        const int color = c[0] + 256 * c[1] + 65536 * c[2];
        const double f = double(i) / steps;
        if (vertical) {
            const int y = int(std::nearbyint(y1 + f * (y2 - y1)));
            DrawLine(dc, x1, y, x2, y, color);
        } else {
            const int x = int(std::nearbyint(x1 + f * (x2 - x1)));
            DrawLine(dc, x, y1, x, y2, color);
        }
    }
}

void DrawListImage(QPainter& dc, const QPixmap& image, int x, int y, int width, int height, bool disabled) {
    if (image.isNull() || width <= 0 || height <= 0)
        return;
    // The image is scaled only when its size differs, ignoring its aspect ratio.
    const QPixmap scaled = image.size() == QSize(width, height)
                               ? image
                               : image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!disabled) {
        dc.drawPixmap(x, y, scaled);
        return;
    }
    // The embossed look: the shape in the light colour one pixel down and
    // right, then in the shadow colour on top.
    dc.drawPixmap(x + 1, y + 1, silhouette(scaled, ToQColor(-COLOR_BTNHIGHLIGHT)));
    dc.drawPixmap(x, y, silhouette(scaled, ToQColor(-COLOR_BTNSHADOW)));
}

bool PointInRect(const Rect& rect, int x, int y) {
    return x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom;
}

int SetBackMode(QPainter& dc, int mode) {
    // Returns the mode in use before the call. A mode other than OPAQUE or TRANSPARENT leaves the
    // painter unchanged.
    const int previous = dc.backgroundMode() == Qt::OpaqueMode ? OPAQUE : TRANSPARENT;
    if (mode == TRANSPARENT || mode == OPAQUE)
        dc.setBackgroundMode(mode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    return previous;
}

QSize MeasureText(QPainter& dc, const QString& text, int width, int format) {
    const QFontMetrics metrics = dc.fontMetrics();
    const int flags = qtTextFlags(format);
    const QString shown = fittedText(metrics, text, width, format);
    // Empty text is one line high if single-line, otherwise zero.
    if (shown.isEmpty())
        return QSize(0, (format & DT_SINGLELINE) ? metrics.height() : 0);
    const bool wraps = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    // A near-unbounded box stops the measure from clipping. Width is limited only when wrapping,
    // and is at least 1.
    const QRect box(0, 0, wraps ? std::max(width, 1) : 0x3FFFFFFF, 0x3FFFFFFF);
    const QRect used = metrics.boundingRect(box, flags | Qt::AlignLeft | Qt::AlignTop, shown);
    // The height is never less than one line of the font.
    return QSize(used.width(), std::max(used.height(), metrics.height()));
}

int DrawTextBox(QPainter& dc, int x1, int y1, int x2, int y2, const QString& text, int color, int format) {
    SetBackMode(dc, TRANSPARENT);
    dc.setPen(ToQColor(color));
    const QRect box(x1, y1, x2 - x1, y2 - y1);
    // DT_CALCRECT only measures. Unless DT_NOCLIP is set, the clip is saved and restored around
    // the drawing.
    if (!(format & DT_CALCRECT)) {
        const QString shown = fittedText(dc.fontMetrics(), text, box.width(), format);
        if (!(format & DT_NOCLIP)) {
            dc.save();
            dc.setClipRect(box, Qt::IntersectClip);
        }
        dc.drawText(box, int(alignmentOf(format)) | qtTextFlags(format), shown);
        if (!(format & DT_NOCLIP))
            dc.restore();
    }
    // Returns the measured height plus one, measured on the text as given.
    return MeasureText(dc, text, box.width(), format).height() + 1;
}

int GetTextHeight(QPainter& dc) {
    // Single-line measuring makes this at least the font's line height.
    return MeasureText(dc, QStringLiteral("Gg"), 0, DT_SINGLELINE | DT_NOPREFIX).height();
}

int DrawTextAt(QPainter& dc, int x, int y, const QString& text, int color, bool disabled, int format) {
    SetBackMode(dc, TRANSPARENT);
    // Only DT_NOPREFIX is kept; the text is always one line, drawn at its measured size.
    format = DT_SINGLELINE | (format & DT_NOPREFIX);
    const QSize size = MeasureText(dc, text, 0, format);
    const QRect box(QPoint(x, y), size);
    const int flags = Qt::AlignLeft | Qt::AlignTop | qtTextFlags(format);
    // Disabled text is drawn embossed: the highlight colour one pixel down-right, then the shadow
    // colour over it.
    if (disabled) {
        dc.setPen(ToQColor(-COLOR_BTNHIGHLIGHT));
        dc.drawText(box.translated(1, 1), flags, text);
        dc.setPen(ToQColor(-COLOR_BTNSHADOW));
        dc.drawText(box, flags, text);
    } else {
        dc.setPen(ToQColor(color));
        dc.drawText(box, flags, text);
    }
    // Leaves the pen in the given colour either way, and returns the width plus one.
    dc.setPen(ToQColor(color));
    return size.width() + 1;
}

int DrawRotatedText(QPainter& dc, const QString& fontName, int x, int y, int width, int height, int weight,
                    const QString& text, int color) {
    SetBackMode(dc, TRANSPARENT);
    dc.setPen(ToQColor(color));
    // The font name is cut to 31 code units, and a negative height counts by its magnitude.
    QFont font(platform::TextLimit::Left(fontName, 31, platform::TextLimit::Unit::CodeUnits));
    if (height != 0)
        font.setPixelSize(std::abs(height));
    // A weight of 0 means 400; the result is clamped to Qt's 1..1000.
    font.setWeight(QFont::Weight(std::clamp(weight == 0 ? 400 : weight, 1, 1000)));
    if (width > 0) {
        // The stretch makes the average character about `width` pixels wide. Example: width 6 with
        // a natural width of 8 gives 75 percent.
        const int natural = QFontMetrics(font).averageCharWidth();
        if (natural > 0)
            font.setStretch(std::clamp(width * 100 / natural, 1, 4000));
    }
    dc.save();
    dc.setFont(font);
    dc.translate(x, y);
    // Text that runs upwards: the baseline climbs from the point, the letters
    // stand to its right.
    dc.rotate(-90);
    // A one-line box, wide enough that the text is never wrapped.
    dc.drawText(QRect(0, 0, 0x3FFFFFF, QFontMetrics(font).height()),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    dc.restore();
    return 0;
}

int GetTextWidth(QPainter& dc, const QString& text, bool useGuiFont) {
    // Measures with the application font or with the painter's current font.
    const QFontMetrics metrics = useGuiFont ? QFontMetrics(QApplication::font()) : dc.fontMetrics();
    return metrics.horizontalAdvance(text);
}

void DrawCloseGlyph(QPainter& dc, int x, int y) {
    // Each diagonal of the X is drawn twice, one pixel apart, making strokes two pixels thick;
    // each line sets 7 pixels.
    DrawLine(dc, x, y, x + 7, y + 7, -COLOR_BTNTEXT);
    DrawLine(dc, x + 1, y, x + 8, y + 7, -COLOR_BTNTEXT);
    DrawLine(dc, x + 6, y, x - 1, y + 7, -COLOR_BTNTEXT);
    DrawLine(dc, x + 7, y, x, y + 7, -COLOR_BTNTEXT);
}

} // namespace modGDI
