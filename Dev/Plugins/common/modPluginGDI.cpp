/*
 * Converts colour values to and from the plug-ins' HTML colour texts, and supplies the colour
 * source that wizard colour buttons use. A colour value keeps red in its low byte, green in the
 * next byte and blue in the third. ColorToHTML therefore writes the bytes in reverse order, and
 * HTMLToColor rebuilds the value from RRGGBB pairs. PluginColorSource ties each HotButton to this
 * library's custom colours and to modPlugin::PickColor.
 */
#include "Dev/Plugins/common/modPluginGDI.h"

#include "Dev/Plugins/common/modPlugin.h"
#include "controls/ColorSource.h"
#include "controls/HotButton.h"
#include "core/HtmlColors.h"
#include "platform/VbConvert.h"

namespace modPluginGDI {

namespace {

// A pair of hexadecimal digits read as a number is read: blanks skipped,
// up to the first character that is no digit ("1G" is 1, "G1" is 0).
int hexPair(QStringView pair) {
    int value = 0;
    for (const QChar c : pair) {
        if (c == u' ')
            continue;
        bool isDigit = false;
        // Example: "A3" gives 10 * 16 + 3 = 163.
        const int digit = QStringView(&c, 1).toInt(&isDigit, 16);
        if (!isDigit)
            break;
        value = value * 16 + digit;
    }
    return value;
}

class PluginColorSource final : public ColorSource {
public:
    // Copies the first 16 of the 17 stored slots.
    std::array<int, 16> CustomColors() override {
        std::array<int, 16> colors{};
        for (std::size_t i = 0; i < colors.size(); ++i)
            colors[i] = modPlugin::CustomColors()[i];
        return colors;
    }
    int MixColor(QWidget* owner, int startColor) override { return modPlugin::PickColor(owner, startColor); }
    QString ColorName(int color) override { return ColorToHTMLName(color); }
    int ColorOf(const QString& text) override { return HTMLToColor(text); }
};

} // namespace

QString ColorToHTML(int color) {
    const int rgb = color & 0xFFFFFF;
    // Example: 0x0000FF, pure red, gives "#FF0000"; toUpper makes the hexadecimal letters
    // capitals.
    return QStringLiteral("#%1%2%3")
        .arg(rgb & 0xFF, 2, 16, QChar(u'0'))
        .arg((rgb >> 8) & 0xFF, 2, 16, QChar(u'0'))
        .arg((rgb >> 16) & 0xFF, 2, 16, QChar(u'0'))
        .toUpper();
}

int HTMLToColor(const QString& text) {
    const qsizetype hash = text.indexOf(u'#');
    if (hash >= 0) {
        // Example: "#F00" keeps "F00", which is padded to "000F00": red 0, green 15, blue 0, so
        // the value is 15 * 256 = 3840.
        const QString digits = platform::VbTrim(text.mid(hash + 1, 6)).rightJustified(6, u'0');
        const int red = hexPair(QStringView(digits).mid(0, 2));
        const int green = hexPair(QStringView(digits).mid(2, 2));
        const int blue = hexPair(QStringView(digits).mid(4, 2));
        return blue * 65536 + green * 256 + red;
    }
    const QString upper = text.toUpper();
    for (const modGDI::NamedColor& named : modGDI::HtmlColorNames())
        if (upper == QString::fromLatin1(named.name).toUpper())
            return named.color;
    return -1;
}

QString ColorToHTMLName(int color) {
    for (const modGDI::NamedColor& named : modGDI::HtmlColorNames())
        if (named.color == color)
            return QString::fromLatin1(named.name);
    return ColorToHTML(color);
}

ColorSource& PluginColors() {
    // A function-local static, so every button made by NewColorButton holds the address of the
    // same object.
    static PluginColorSource source;
    return source;
}

HotButton* NewColorButton(QWidget* parent, int color) {
    auto* button = new HotButton(parent);
    button->setStyle(1);
    button->setBorderColor(0);
    button->setColorSource(&PluginColors());
    button->setColor(color);
    return button;
}

} // namespace modPluginGDI
