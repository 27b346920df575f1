#include "Dev/Plugins/GradientTextColorWizard/GradientMarkup.h"

#include "Dev/Plugins/common/modPluginGDI.h"
#include "platform/TextLimit.h"
#include "platform/VbConvert.h"

#include <QPainter>

namespace GradientMarkup {

namespace {

struct Channels {
    int red, green, blue;
};

Channels channelsOf(int color) {
    const int low = color % 65536;
    return {low % 256, low / 256, color / 65536};
}

int between(int from, int to, double t) {
    return int(platform::RoundHalfEven(from + (to - from) * t));
}

} // namespace

int ColorAt(int i, int n, int color1, int color2) {
    const double t = double(i) / (n - 1);
    const Channels a = channelsOf(color1);
    const Channels b = channelsOf(color2);
    return between(a.red, b.red, t) + 256 * between(a.green, b.green, t) + 65536 * between(a.blue, b.blue, t);
}

QString Build(const QString& text, int color1, int color2) {
    const QString s = platform::VbTrim(text);
    // One colour a character as the reader sees it: a pair, a letter with
    // its marks or a joined emoji cut apart would show as broken glyphs.
    const QList<qsizetype> starts = platform::TextLimit::CharacterStarts(s);
    const int n = int(starts.size() - 1);
    if (n < 2)
        return QString();
    QString markup;
    for (int i = 0; i < n; ++i) {
        const QStringView character = QStringView(s).sliced(starts[i], starts[i + 1] - starts[i]);
        if (character == u" ") {
            markup += QStringLiteral("\r\n");
            continue;
        }
        markup += QStringLiteral("<FONT COLOR=") + modPluginGDI::ColorToHTML(ColorAt(i, n, color1, color2)) +
                  u'>' + character.toString() + QStringLiteral("</FONT>");
    }
    return markup;
}

QImage Preview(int width, int height, int color1, int color2) {
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Two more lines than pixels, starting one pixel to the left, so the
    // lines lie less than a pixel apart and cover the box.
    int steps = width + 2;
    modPluginGDI::GradientFill(painter, -1, 0, width, height, color1, color2, false, steps);
    return image;
}

} // namespace GradientMarkup
