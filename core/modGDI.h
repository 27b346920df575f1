#pragma once

#include <QColor>
#include <QString>

class QPainter;
class QPixmap;
class QSize;

// The program's small drawing toolkit. Every owner-drawn control paints
// through these procedures on a painter it holds for one paint, normally one
// on the control's persistent QImage. The rules are those of a pixel raster:
// no antialiasing, one-pixel pens, a line leaves out its end point, and a
// rectangle or fill includes both of its corners.
//
// Colours are 32-bit colour values: 0 to 0xFFFFFF is red + 256 * green +
// 65536 * blue; a negative value -n names system colour n, looked up in the
// application palette at the moment of drawing.
namespace modGDI {

// System colour indexes the controls use.
enum SystemColor : int {
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
};

// Pen styles (every pen is one pixel wide).
enum PenStyle : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4 };

// Frame styles of Draw3DBox.
enum BoxStyle : int { BoxFlat = 0, BoxRaised = 1, BoxSunken = 2 };

// Background modes of SetBackMode.
enum BackMode : int { TRANSPARENT = 1, OPAQUE = 2 };

// Text-drawing flags of DrawTextBox.
enum TextFormat : int {
    DT_TOP = 0x0,
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_EXPANDTABS = 0x40,
    DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
    DT_PATH_ELLIPSIS = 0x4000,
    DT_END_ELLIPSIS = 0x8000,
    DT_WORD_ELLIPSIS = 0x40000,
};

// A rectangle by its edges, right and bottom outside (PointInRect).
struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// The colour value to draw with: a system colour's current RGB value for a
// negative value, the value itself otherwise.
int TranslateColor(int color);
// The RGB colour value of a system colour; black for an unknown index.
int GetSystemColor(int index);
// A colour value (system colours translated) as a QColor.
QColor ToQColor(int color);
// A QColor as an RGB colour value.
int FromQColor(const QColor& color);

void Draw3DBox(QPainter& dc, int x1, int y1, int x2, int y2, int style, bool darkShadow);
void DrawDropButton(QPainter& dc, int x1, int y1, int x2, int y2, int state, int glyph);
void DrawArrowGlyph(QPainter& dc, int x, int y, int color, bool small);
void FillRectColor(QPainter& dc, int x1, int y1, int x2, int y2, int color);
void DrawFocusBox(QPainter& dc, int x1, int y1, int x2, int y2);
int DrawCaptionPanel(QPainter& dc, int x1, int y1, int x2, int y2, const QString& caption);
// Steps 0 becomes 64, also in the caller's variable.
void GradientFill(QPainter& dc, int x1, int y1, int x2, int y2, int color1, int color2, bool vertical,
                  int& steps);
void DrawListImage(QPainter& dc, const QPixmap& image, int x, int y, int width, int height, bool disabled);
void DrawLine(QPainter& dc, int x1, int y1, int x2, int y2, int color, int penStyle = PS_SOLID);
void DrawRectangle(QPainter& dc, int x1, int y1, int x2, int y2, int color, int penStyle = PS_SOLID);
bool PointInRect(const Rect& rect, int x, int y);
int SetBackMode(QPainter& dc, int mode);
int DrawTextBox(QPainter& dc, int x1, int y1, int x2, int y2, const QString& text, int color, int format);
int GetTextHeight(QPainter& dc);
// With DT_NOPREFIX in `format` the text is drawn as typed; without it an
// "&" marks the next character as the mnemonic of a menu or button caption
// (drawn underlined) and "&&" draws one "&".
int DrawTextAt(QPainter& dc, int x, int y, const QString& text, int color, bool disabled, int format = 0);
int DrawRotatedText(QPainter& dc, const QString& fontName, int x, int y, int width, int height, int weight,
                    const QString& text, int color);
int GetTextWidth(QPainter& dc, const QString& text, bool useGuiFont);
void DrawCloseGlyph(QPainter& dc, int x, int y);

// The size of Text as the formatted text drawing lays it out in a box of the
// given width ("&" prefixes processed unless DT_NOPREFIX): what drawing with
// DT_CALCRECT measures.
QSize MeasureText(QPainter& dc, const QString& text, int width, int format);

} // namespace modGDI
