/*
 * Converts packed colours, red in the low byte, to and from HTML texts: "#RRGGBB" or one of
 * sixteen names. The name table serves reading in HTMLToColor and, through ColorToHTMLName,
 * writing, which prefers names only while the program-wide flag is on.
 */
#include "core/HtmlColors.h"

#include "core/Settings.h"
#include "platform/VbError.h"

#include <array>

namespace modGDI {

namespace {

// Red goes in the low byte and blue in the high: rgb(0x80, 0, 0) is 0x80, and rgb(0, 0, 0x80) is
// 0x800000.
constexpr int rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

// All sixteen values differ, so each colour has at most one name.
constexpr std::array<NamedColor, 16> kNames = {{
    {"Black", rgb(0x00, 0x00, 0x00)},
    {"Silver", rgb(0xC0, 0xC0, 0xC0)},
    {"Gray", rgb(0x80, 0x80, 0x80)},
    {"White", rgb(0xFF, 0xFF, 0xFF)},
    {"Maroon", rgb(0x80, 0x00, 0x00)},
    {"Red", rgb(0xFF, 0x00, 0x00)},
    {"Purple", rgb(0x80, 0x00, 0x80)},
    {"Fuchsia", rgb(0xFF, 0x00, 0xFF)},
    {"Green", rgb(0x00, 0x80, 0x00)},
    {"Lime", rgb(0x00, 0xFF, 0x00)},
    {"Olive", rgb(0x80, 0x80, 0x00)},
    {"Yellow", rgb(0xFF, 0xFF, 0x00)},
    {"Navy", rgb(0x00, 0x00, 0x80)},
    {"Blue", rgb(0x00, 0x00, 0xFF)},
    {"Teal", rgb(0x00, 0x80, 0x80)},
    {"Aqua", rgb(0x00, 0xFF, 0xFF)},
}};

bool g_useColorNames = false;

int hexDigit(QChar ch) {
    const char16_t u = ch.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// The value of a pair of hexadecimal digits: blanks are skipped, reading
// stops at the first other character that is no digit.
int hexPair(QStringView pair) {
    int value = 0;
    for (QChar ch : pair) {
        if (ch == u' ')
            continue;
        const int digit = hexDigit(ch);
        if (digit < 0)
            break;
        // Digits build up in base 16: "F0" gives 15*16+0 = 240, "1 2" gives 18, and "1G" stops at
        // G and gives 1.
        value = value * 16 + digit;
    }
    return value;
}

// Only spaces go, not the tabs or line breaks that QString::trimmed would drop.
QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace

QString ColorToHTML(int color) {
    if (color < 0 || color > 0xFFFFFF)
        throw platform::VbError(5, QStringLiteral("Invalid procedure call or argument"));
    const int red = color & 0xFF;
    const int green = (color >> 8) & 0xFF;
    const int blue = (color >> 16) & 0xFF;
    return QStringLiteral("#%1%2%3")
        .arg(red, 2, 16, QLatin1Char('0'))
        .arg(green, 2, 16, QLatin1Char('0'))
        .arg(blue, 2, 16, QLatin1Char('0'))
        .toUpper();
}

int HTMLToColor(const QString& text) {
    const qsizetype hash = text.indexOf(u'#');
    if (hash >= 0) {
        // Up to six characters after the first "#", wherever it stands, are read; "#F0" pads to
        // "F00000", so red is 0xF0 and the result 240.
        const QString digits = trimBlanks(text.mid(hash + 1, 6)).leftJustified(6, u'0');
        const int red = hexPair(QStringView(digits).mid(0, 2));
        const int green = hexPair(QStringView(digits).mid(2, 2));
        const int blue = hexPair(QStringView(digits).mid(4, 2));
        return blue * 65536 + green * 256 + red;
    }
    // Without a "#" the whole text must equal a name, letter case aside; blanks are not trimmed.
    const QString upper = text.toUpper();
    for (const NamedColor& named : kNames) {
        if (upper == QString::fromLatin1(named.name).toUpper())
            return named.color;
    }
    return -1;
}

QString ColorToHTMLName(int color) {
    // With the flag off, or for a colour without a name, this falls back to hex, which throws when
    // the value is out of range.
    if (g_useColorNames) {
        for (const NamedColor& named : kNames) {
            if (named.color == color)
                return QString::fromLatin1(named.name);
        }
    }
    return ColorToHTML(color);
}

bool UseColorNames() {
    return g_useColorNames;
}

void SetUseColorNames(bool on) {
    g_useColorNames = on;
}

// Only a stored "1", with any blanks around it, turns names on; a missing entry reads as "0".
void LoadColorNamesSetting() {
    g_useColorNames =
        modMain::GetRegEntry(2000, QStringLiteral("UseColorNames"), QStringLiteral("0")).trimmed() ==
        QLatin1String("1");
}

std::span<const NamedColor> HtmlColorNames() {
    return kNames;
}

} // namespace modGDI
