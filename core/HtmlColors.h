#pragma once

#include <QString>
#include <span>

// Colour values and the texts that name them in HTML and style sheets:
// "#RRGGBB" and the 16 colour names of HTML 4.01.
namespace modGDI {

// "#" and six upper-case hexadecimal digits, red first. A value outside
// 0 to 0xFFFFFF throws platform::VbError 5: it has no six-digit form.
QString ColorToHTML(int color);

// The colour of "#RRGGBB" (short forms padded on the right with "0") or of
// one of the 16 names (any letter case); -1 for any other text.
int HTMLToColor(const QString& text);

// The colour's name when the colour-names flag is on and it has one,
// ColorToHTML otherwise.
QString ColorToHTMLName(int color);

// The program-wide colour-names flag ("Use color names instead of hex codes
// for basic colors").
bool UseColorNames();
void SetUseColorNames(bool on);
// Sets the flag from the stored option ("UseColorNames" in "General", "1"
// on), so that the choice of the settings dialog holds from the start.
void LoadColorNamesSetting();

struct NamedColor {
    const char* name;
    int color;
};

// The 16 names in the order a text is tested against them.
std::span<const NamedColor> HtmlColorNames();

} // namespace modGDI
