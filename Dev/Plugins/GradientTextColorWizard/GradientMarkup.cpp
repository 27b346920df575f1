#include "Dev/Plugins/GradientTextColorWizard/GradientMarkup.h"

#include "Dev/Plugins/common/modPluginGDI.h"
#include "documents/MarkupUnits.h"
#include "platform/TextLimit.h"
#include "platform/VbConvert.h"

#include <QPainter>
#include <algorithm>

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

// A stretch of the text: one character as the reader sees it (a reference
// is the character it stands for, a letter with its marks one, whichever
// way each is written), or a tag or comment, which takes no colour.
struct Piece {
    qsizetype begin = 0;
    qsizetype end = 0;
    bool markup = false;
};

// The characters of a run of text units, cut where the reader's characters
// end: the units' characters are put together and cut by the character
// break rules, and each cut found again in the text as written.
void addCharacters(QList<Piece>& pieces, const std::vector<design::MarkupUnit>& units, size_t from,
                   size_t to) {
    QString read;
    std::vector<size_t> unitOf;
    for (size_t u = from; u < to; ++u) {
        const auto c = char32_t(units[u].key);
        const QString character = QString::fromUcs4(&c, 1);
        read += character;
        unitOf.insert(unitOf.end(), size_t(character.size()), u);
    }
    const QList<qsizetype> starts = platform::TextLimit::CharacterStarts(read);
    for (qsizetype k = 0; k + 1 < starts.size(); ++k) {
        const size_t first = unitOf[size_t(starts[k])];
        const size_t last = unitOf[size_t(starts[k + 1] - 1)];
        pieces.append({units[first].begin, units[last].end, false});
    }
}

QList<Piece> piecesOf(const QString& s) {
    const std::vector<design::MarkupUnit> units = design::MarkupUnitsOf(s);
    QList<Piece> pieces;
    size_t run = 0;
    for (size_t u = 0; u <= units.size(); ++u) {
        if (u < units.size() && units[u].kind == design::UnitKind::Char)
            continue;
        addCharacters(pieces, units, run, u);
        if (u < units.size())
            pieces.append({units[u].begin, units[u].end, true});
        run = u + 1;
    }
    return pieces;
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
    const QList<Piece> pieces = piecesOf(s);
    const auto n =
        int(std::count_if(pieces.cbegin(), pieces.cend(), [](const Piece& p) { return !p.markup; }));
    if (n < 2)
        return QString();
    QString markup;
    int i = 0;
    for (const Piece& piece : pieces) {
        const QStringView written = QStringView(s).sliced(piece.begin, piece.end - piece.begin);
        if (piece.markup) {
            markup += written;
            continue;
        }
        const int color = ColorAt(i++, n, color1, color2);
        if (written == u" ")
            markup += QStringLiteral("\r\n");
        else
            markup += QStringLiteral("<FONT COLOR=") + modPluginGDI::ColorToHTML(color) + u'>' +
                      written.toString() + QStringLiteral("</FONT>");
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
