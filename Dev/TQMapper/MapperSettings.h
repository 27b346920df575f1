#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

// The image-map editor's own settings of section "General" that its
// settings dialog edits: the letter case of the map source and the four
// outline colours, as the settings store holds them.
namespace MapperSettings {

// The outline colours in the order they are read and written.
enum OutlineColor { Unselected, Highlighted, Selected, Drawn };
constexpr int kOutlineColors = 4;

struct ColorSetting {
    const char* name;
    qint32 fallback;
};
const std::array<ColorSetting, kOutlineColors>& ColorSettings();

// The stored colour: the number at the start of its text (0, black, when
// there is none), taken to the nearest whole number, halves to the even
// one. A number beyond 32 bits throws platform::VbError 6 (Overflow).
qint32 ReadColor(OutlineColor which);
// Writes a colour as decimal text with a sign position: one leading blank
// for 0 or more (" 255"), a minus sign otherwise. Throws platform::VbError
// 75 when the settings cannot be written.
void WriteColor(OutlineColor which, qint32 color);
QString ColorText(qint32 color);

// Whether the map source is written in upper case: only for a stored text of
// exactly "Upper" (the default).
bool ReadUpperCase();
void WriteUpperCase(bool upper);

// Where a pop-up `popupHeight` pixels high goes beside a button whose
// outer edges are `buttonTop` and `buttonBottom` (one past its last row):
// just below it when it fits above `screenBottom` (one past the screen's
// last row), else just above it.
int PopupTop(int buttonTop, int buttonBottom, int popupHeight, int screenBottom);

} // namespace MapperSettings
