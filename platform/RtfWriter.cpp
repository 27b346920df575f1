/*
 * Turns an RtfDocument's text and formatting runs into one RTF string. Write gathers the runs'
 * distinct colours into a table, reserves the buffer from WrittenSize and writes the header. It
 * then walks the runs in order, writing only the bold, italic and colour words that differ from
 * the previous run before AppendEscaped copies that run's slice. WrittenAs decides for each
 * character whether it goes out as itself, as an escaped symbol or as a control word. One
 * ProgressSteps serves every run, so a stop ends the whole write with no result.
 */
#include "platform/RtfWriter.h"

#include "core/HugePages.h"
#include "platform/RtfCodepage.h"

#include <unordered_map>

namespace platform {

namespace {

const char kHex[] = "0123456789abcdef";

// Braces, backslashes and semicolons are removed because the name sits unquoted in the font table,
// where each would end or break the entry.
QString FontFace(const QString& name) {
    QString face = name.isEmpty() ? QStringLiteral("Courier New") : name;
    face.remove(u'{');
    face.remove(u'}');
    face.remove(u'\\');
    face.remove(u';');
    return face;
}

// False once `steps` says to stop; `offset`: where the text stands in the
// whole text the steps count.
bool AppendEscaped(QString& out, QStringView text, modMain::ProgressSteps& steps, qsizetype offset) {
    // Unescaped characters are not appended one by one: plainStart marks where the current plain
    // stretch begins, and flush appends it whole when an escaped character or the end is reached.
    qsizetype plainStart = 0;
    auto flush = [&](qsizetype upTo) {
        if (upTo > plainStart)
            out.append(text.mid(plainStart, upTo - plainStart));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!steps.At(offset + i))
            return false;
        const char16_t c = text[i].unicode();
        const RtfWritten written = WrittenAs(c);
        if (written == RtfWritten::AsItself)
            continue;
        flush(i);
        plainStart = i + 1;
        if (c == u'\\' || c == u'{' || c == u'}') {
            out.append(u'\\');
            out.append(QChar(c));
        } else if (c == u'\n') {
            out.append(QLatin1String("\\par\r\n"));
        } else if (c == u'\t') {
            out.append(QLatin1String("\\tab "));
        } else if (written == RtfWritten::AsSymbol) {
            // The byte becomes two lowercase hex digits, e.g. 0xE9 gives "\'e9".
            const int byte = UnicodeToCp1252(c);
            out.append(QLatin1String("\\'"));
            out.append(QLatin1Char(kHex[byte >> 4]));
            out.append(QLatin1Char(kHex[byte & 15]));
        } else {
            out.append(QLatin1String("\\u"));
            out.append(QString::number(static_cast<qint16>(c)));
            out.append(u'?');
        }
    }
    flush(text.size());
    return true;
}

// An upper bound of the written size, so that the text is written into one
// buffer: a character written as a control word takes at most 8.
qsizetype WrittenSize(const RtfDocument& doc) {
    qsizetype escaped = 0;
    for (QChar ch : doc.text) {
        const char16_t c = ch.unicode();
        escaped += (c < 0x20 || c >= 0x80 || c == u'\\' || c == u'{' || c == u'}') ? 1 : 0;
    }
    // Each escaped character adds 7 to its one counted unit, each run 16 for its format words and
    // their blank, and a fixed 512 goes to the header.
    return doc.text.size() + escaped * 7 + static_cast<qsizetype>(doc.runs.size()) * 16 + 512;
}

} // namespace

RtfWritten WrittenAs(char16_t c) {
    if (c >= 0x20 && c < 0x80)
        return c == u'\\' || c == u'{' || c == u'}' ? RtfWritten::AsSymbol : RtfWritten::AsItself;
    if (c == u'\n' || c == u'\t')
        return RtfWritten::AsControlWord;
    return UnicodeToCp1252(c) >= 0 ? RtfWritten::AsSymbol : RtfWritten::AsControlWord;
}

QString RtfWriter::Write(const RtfDocument& doc, std::int32_t autoColor) {
    return *Write(doc, autoColor, {});
}

std::optional<QString> RtfWriter::Write(const RtfDocument& doc, std::int32_t autoColor,
                                        const modMain::RunProgress& live) {
    std::unordered_map<std::int32_t, int> colorIndex;
    std::vector<std::int32_t> colors;
    bool anyColor = false;
    for (const RtfRun& run : doc.runs)
        anyColor = anyColor || run.format.color != RtfCharFormat::AutoColor;
    if (anyColor) {
        for (const RtfRun& run : doc.runs) {
            const std::int32_t color =
                run.format.color == RtfCharFormat::AutoColor ? autoColor : run.format.color;
            // Automatic runs are entered as autoColor, and emplace keeps the first index of a
            // repeated colour, so indices follow first appearance: runs red, auto, red with black
            // as autoColor give red 0, black 1.
            if (colorIndex.emplace(color, static_cast<int>(colors.size())).second)
                colors.push_back(color);
        }
    }

    QString out;
    out.reserve(WrittenSize(doc));
    // A large document's text is written into pages all fresh: taken in huge
    // pages they cost a few faults instead of one at every 4 KB.
    AskHugePages(out.data(), out.data() + out.capacity());
    out.append(QLatin1String("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 "));
    out.append(FontFace(doc.fontName));
    out.append(QLatin1String(";}}\r\n"));
    if (anyColor) {
        out.append(QLatin1String("{\\colortbl "));
        for (std::int32_t color : colors) {
            // Red is the low byte, green the next, blue the third: 0x0000FF is pure red.
            const auto value = static_cast<std::uint32_t>(color);
            out.append(QStringLiteral("\\red%1\\green%2\\blue%3;")
                           .arg(value & 0xFF)
                           .arg((value >> 8) & 0xFF)
                           .arg((value >> 16) & 0xFF));
        }
        out.append(QLatin1String("}\r\n"));
    }
    out.append(QLatin1String("\\viewkind4\\uc1\\pard\\f0\\fs"));
    out.append(QString::number(doc.fontSizeHalfPoints > 0 ? doc.fontSizeHalfPoints : 20));
    out.append(u' ');

    modMain::ProgressSteps steps(live, doc.text.size());
    RtfCharFormat current;
    // -1 matches no table index, so the first run always writes a \cf when a table exists; against
    // the default-made current, only differing bold or italic is written.
    int currentColor = -1;
    qsizetype at = 0;
    for (const RtfRun& run : doc.runs) {
        const RtfCharFormat& f = run.format;
        bool wrote = false;
        if (f.bold != current.bold) {
            out.append(f.bold ? QLatin1String("\\b") : QLatin1String("\\b0"));
            wrote = true;
        }
        if (f.italic != current.italic) {
            out.append(f.italic ? QLatin1String("\\i") : QLatin1String("\\i0"));
            wrote = true;
        }
        if (anyColor) {
            // at() cannot miss: every run's colour, with automatic ones mapped to autoColor, was
            // entered above.
            const int index = colorIndex.at(f.color == RtfCharFormat::AutoColor ? autoColor : f.color);
            if (index != currentColor) {
                out.append(QLatin1String("\\cf"));
                out.append(QString::number(index));
                currentColor = index;
                wrote = true;
            }
        }
        // The blank ends the last control word, so run text starting with a letter or digit is not
        // read as part of it.
        if (wrote)
            out.append(u' ');
        current = f;
        if (!AppendEscaped(out, QStringView(doc.text).mid(at, run.length), steps, at))
            return std::nullopt;
        at += run.length;
    }
    out.append(u'}');
    return out;
}

} // namespace platform
