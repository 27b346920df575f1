#pragma once

#include "core/modGDI.h"

#include <QString>

class ColorSource;
class HotButton;
class QWidget;

// The plug-ins' drawing module. The drawing operations are the program's
// drawing toolkit (the same raster rules: one-pixel pens, lines without
// their end point, rectangles with both corners; negative colours are
// system colours); the colour texts are the plug-ins' own, which always use
// the sixteen names and pad short "#" forms on the left.
namespace modPluginGDI {

using modGDI::Draw3DBox;
using modGDI::DrawArrowGlyph;
using modGDI::DrawFocusBox;
using modGDI::DrawLine;
using modGDI::DrawRectangle;
using modGDI::DrawTextBox;
using modGDI::FillRectColor;
using modGDI::GetSystemColor;
using modGDI::GradientFill;
using modGDI::PointInRect;
using modGDI::TranslateColor;

// "#RRGGBB" of a colour value; only its low three bytes count.
QString ColorToHTML(int color);
// A "#" text: at most six characters after the first "#", trimmed of blanks
// and padded on the left with "0", read as RRGGBB pairs (each pair as far as
// it holds hexadecimal digits). Otherwise one of the sixteen names in any
// letter case. Anything else: -1.
int HTMLToColor(const QString& text);
// The colour's name when it is exactly one of the sixteen, ColorToHTML
// otherwise.
QString ColorToHTMLName(int color);

// The colour source of this plug-in library: its own custom colours, Mix
// through modPlugin::PickColor, and the texts above.
ColorSource& PluginColors();

// A colour button as the wizards carry them: colour style, black frame, the
// given colour and this library's colour source.
HotButton* NewColorButton(QWidget* parent, int color);

} // namespace modPluginGDI
