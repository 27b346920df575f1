/*
 * Reads RTF into an RtfDocument of plain text, runs of look, one font name and one size. The
 * Parser takes one token per Step (a brace, a control word or symbol, a bare line break, or a
 * stretch of text). Each '{' saves the group state and its '}' restores it, so a look or
 * destination set inside a group ends with the group. The destination decides where text goes:
 * into the body in the current look, into the font name, into the colour table as entry ends, or
 * nowhere. Reading stops when the outermost group closes or the input ends, and a progress
 * callback can cut it short with no result.
 */
#include "platform/RtfReader.h"

#include "platform/RtfCodepage.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

// Past this depth, a '{' only counts up m_overflow and its '}' counts down: the stack stops
// growing, and the groups inside keep the state of the deepest saved one.
constexpr int kMaxGroupDepth = 1024;
// Only the name is cut to this length; every letter of a longer word is still consumed.
constexpr int kMaxWordLength = 32;
// Digits saturate here, so a long digit run cannot overflow, and a negated parameter is never
// below -0x7FFFFFFF.
constexpr std::int64_t kMaxParameter = 0x7FFFFFFF;

enum class Destination { Body, FontTable, ColorTable, Skip };

// Saved by OpenGroup and restored by CloseGroup.
struct GroupState {
    bool bold = false;
    bool italic = false;
    // -1 when no \cf is in force: the automatic colour.
    int colorIndex = -1;
    int unicodeSkip = 1;
    Destination destination = Destination::Body;
};

struct ControlWord {
    QStringView name;
    bool hasParameter = false;
    std::int64_t parameter = 0;
};

int HexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

bool IsLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool IsDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// A control word against a name, inline: a page's RTF holds millions of
// control words, and Qt's string comparison is a call each.
template <std::size_t N> bool Is(QStringView word, const char16_t (&name)[N]) {
    return word.size() == static_cast<qsizetype>(N - 1) && std::equal(name, name + N - 1, word.utf16());
}

// Destinations whose contents are dropped; a name must match one exactly.
bool IsSkippedDestination(QStringView word) {
    static const char* const kNames[] = {"stylesheet",
                                         "info",
                                         "pict",
                                         "object",
                                         "header",
                                         "headerl",
                                         "headerr",
                                         "headerf",
                                         "footer",
                                         "footerl",
                                         "footerr",
                                         "footerf",
                                         "footnote",
                                         "listtable",
                                         "rsidtbl",
                                         "generator",
                                         "themedata",
                                         "filetbl",
                                         "revtbl",
                                         "xmlnstbl",
                                         "latentstyles",
                                         "datastore",
                                         "pgdsctbl",
                                         "listoverridetable",
                                         "colorschememapping",
                                         "nonshppict",
                                         "fldinst"};
    return std::any_of(std::begin(kNames), std::end(kNames),
                       [&](const char* name) { return word == QLatin1String(name); });
}

class Parser {
public:
    // The text is never longer than the input: one reservation, no regrowth.
    explicit Parser(QStringView input) : m_in(input) { m_doc.text.reserve(input.size()); }

    // `live` gets (position, input size); false gives nullopt. With the first check at 64 Ki
    // characters and each next one 64 Ki past the position last checked, a 200 Ki input is checked
    // about three times. An empty `live` is never called, so Run then always gives a document.
    // Input that ends inside a group gives what was read so far.
    std::optional<RtfDocument> Run(const modMain::RunProgress& live = {}) {
        // The run hears from the reading this often (characters of the input).
        constexpr qsizetype kHeardEvery = 64 * 1024;
        for (qsizetype heard = kHeardEvery; m_pos < m_in.size() && !m_finished; Step()) {
            if (live && m_pos >= heard) {
                if (!live(m_pos, m_in.size()))
                    return std::nullopt;
                heard = m_pos + kHeardEvery;
            }
        }
        return std::move(m_doc);
    }

private:
    void Step() {
        const QChar c = m_in[m_pos];
        if (c == u'{') {
            ++m_pos;
            OpenGroup();
        } else if (c == u'}') {
            ++m_pos;
            CloseGroup();
        } else if (c == u'\\') {
            ++m_pos;
            ReadControl();
        } else if (c == u'\r' || c == u'\n') {
            ++m_pos;
        } else {
            ReadText();
        }
    }

    void OpenGroup() {
        m_skip = 0;
        if (m_overflow > 0 || m_stack.size() >= kMaxGroupDepth) {
            ++m_overflow;
            return;
        }
        m_stack.push_back(m_state);
    }

    void CloseGroup() {
        m_skip = 0;
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        // The group being closed is still m_state here, so a font table ending without ';' still
        // ends its font name.
        if (m_state.destination == Destination::FontTable)
            EndFontName();
        if (m_stack.empty())
            return; // a stray brace outside every group
        m_state = m_stack.back();
        m_stack.pop_back();
        // The first '{' pushed the outer state, so its '}' empties the stack and ends the read;
        // text after it is ignored.
        m_finished = m_stack.empty(); // the outermost group has closed
    }

    void ReadText() {
        qsizetype end = m_pos;
        while (end < m_in.size()) {
            const QChar c = m_in[end];
            if (c == u'\\' || c == u'{' || c == u'}' || c == u'\r' || c == u'\n')
                break;
            ++end;
        }
        qsizetype start = m_pos;
        m_pos = end;
        const qsizetype skipped = std::min<qsizetype>(m_skip, end - start);
        m_skip -= static_cast<int>(skipped);
        start += skipped;
        if (start < end)
            Emit(m_in.mid(start, end - start));
    }

    void Emit(QStringView text) {
        switch (m_state.destination) {
        case Destination::Body:
            m_doc.append(text, CurrentFormat());
            break;
        case Destination::FontTable:
            FontText(text);
            break;
        case Destination::ColorTable:
            for (QChar c : text) {
                if (c == u';')
                    EndColor();
            }
            break;
        case Destination::Skip:
            break;
        }
    }

    void EmitChar(char16_t ch) {
        // One pending fallback character is used up instead of emitted.
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        const QChar c(ch);
        Emit(QStringView(&c, 1));
    }

    RtfCharFormat CurrentFormat() const {
        RtfCharFormat format;
        format.bold = m_state.bold;
        format.italic = m_state.italic;
        // An index outside the colour table read so far, or -1, leaves the automatic colour.
        if (m_state.colorIndex >= 0 && m_state.colorIndex < static_cast<int>(m_colors.size()))
            format.color = m_colors[static_cast<std::size_t>(m_state.colorIndex)];
        return format;
    }

    // Text up to each ';' is one font's name; only the first that is not blank is kept, as
    // m_fontDone stops collecting after it.
    void FontText(QStringView text) {
        for (QChar c : text) {
            if (c == u';')
                EndFontName();
            else if (!m_fontDone)
                m_fontName.append(c);
        }
    }

    void EndFontName() {
        if (!m_fontDone && !m_fontName.trimmed().isEmpty()) {
            m_doc.fontName = m_fontName.trimmed();
            m_fontDone = true;
        }
        m_fontName.clear();
    }

    void EndColor() {
        // An entry with no component gives the automatic colour; otherwise a missing component
        // counts as 0. "\red255\blue128;" gives 255 + 65536 * 128 = 8388863.
        if (m_red < 0 && m_green < 0 && m_blue < 0)
            m_colors.push_back(RtfCharFormat::AutoColor);
        else
            m_colors.push_back(std::max(0, m_red) + 256 * std::max(0, m_green) + 65536 * std::max(0, m_blue));
        m_red = m_green = m_blue = -1;
    }

    void ReadControl() {
        if (m_pos >= m_in.size())
            return;
        // A backslash ending the input consumes nothing more.
        const QChar c = m_in[m_pos];
        if (IsLetter(c)) {
            ApplyWord(ReadWord());
            return;
        }
        ++m_pos;
        switch (c.unicode()) {
        case u'\'':
            ReadHexEscape();
            break;
        case u'\\':
        case u'{':
        case u'}':
            EmitChar(c.unicode());
            break;
        case u'*':
            // Drops the rest of the group's text; restoring the state at its '}' ends the
            // skipping.
            m_state.destination = Destination::Skip;
            break;
        case u'~':
            EmitChar(0x00A0);
            break;
        case u'_':
            EmitChar(0x2011);
            break;
        case u'\r':
        case u'\n':
            EmitChar(u'\n');
            break;
        default:
            if (m_skip > 0)
                --m_skip;
            break;
        }
    }

    // Letters, then an optional '-' only when a digit follows it, then digits, then one space
    // delimiter consumed: "\cf12 x" gives "cf", 12, with the position on 'x'.
    ControlWord ReadWord() {
        ControlWord word;
        const qsizetype start = m_pos;
        while (m_pos < m_in.size() && IsLetter(m_in[m_pos]))
            ++m_pos;
        word.name = m_in.mid(start, std::min<qsizetype>(m_pos - start, kMaxWordLength));
        bool negative = false;
        if (m_pos + 1 < m_in.size() && m_in[m_pos] == u'-' && IsDigit(m_in[m_pos + 1])) {
            negative = true;
            ++m_pos;
        }
        while (m_pos < m_in.size() && IsDigit(m_in[m_pos])) {
            word.hasParameter = true;
            word.parameter = std::min(kMaxParameter, word.parameter * 10 + (m_in[m_pos].unicode() - '0'));
            ++m_pos;
        }
        if (negative)
            word.parameter = -word.parameter;
        if (m_pos < m_in.size() && m_in[m_pos] == u' ')
            ++m_pos;
        return word;
    }

    // Without two hex digits nothing more is consumed and the characters read as text; "\'e9"
    // gives byte 0xE9 and so U+00E9.
    void ReadHexEscape() {
        if (m_pos + 1 >= m_in.size())
            return;
        const int high = HexValue(m_in[m_pos]);
        const int low = HexValue(m_in[m_pos + 1]);
        if (high < 0 || low < 0)
            return;
        m_pos += 2;
        EmitChar(Cp1252ToUnicode(static_cast<unsigned char>(high * 16 + low)));
    }

    // No parameter or a nonzero one turns a flag on: "\b" on, "\b0" off.
    static int Flag(const ControlWord& w) { return !w.hasParameter || w.parameter != 0; }

    // Every word not matched below uses up one pending fallback character, as a control symbol
    // does.
    void ApplyWord(const ControlWord& w) {
        const QStringView n = w.name;
        if (Is(n, u"par") || Is(n, u"line"))
            EmitChar(u'\n');
        else if (Is(n, u"tab"))
            EmitChar(u'\t');
        else if (Is(n, u"u"))
            ApplyUnicode(w);
        else if (ApplyFormatWord(w))
            return;
        else if (ApplyTableWord(w))
            return;
        else if (ApplySpecialCharacter(n))
            return;
        else if (Is(n, u"bin"))
            SkipBinary(w.parameter);
        else if (IsSkippedDestination(n))
            m_state.destination = Destination::Skip;
        else if (m_skip > 0)
            --m_skip;
    }

    bool ApplyFormatWord(const ControlWord& w) {
        const QStringView n = w.name;
        if (Is(n, u"b"))
            m_state.bold = Flag(w);
        else if (Is(n, u"i"))
            m_state.italic = Flag(w);
        else if (Is(n, u"cf"))
            m_state.colorIndex = static_cast<int>(std::clamp<std::int64_t>(w.parameter, -1, kMaxParameter));
        else if (Is(n, u"plain")) {
            m_state.bold = m_state.italic = false;
            m_state.colorIndex = -1;
        } else if (Is(n, u"uc"))
            m_state.unicodeSkip = static_cast<int>(std::clamp<std::int64_t>(w.parameter, 0, 16));
        else if (Is(n, u"fs")) {
            // Only the first positive size counts, capped at 3276 half-points.
            if (m_doc.fontSizeHalfPoints == 0 && w.parameter > 0)
                m_doc.fontSizeHalfPoints = static_cast<int>(std::min<std::int64_t>(w.parameter, 3276));
        } else
            return false;
        return true;
    }

    bool ApplyTableWord(const ControlWord& w) {
        const QStringView n = w.name;
        // Colour components clamp to 0 through 255.
        const int value = static_cast<int>(std::clamp<std::int64_t>(w.parameter, 0, 255));
        if (Is(n, u"fonttbl"))
            m_state.destination = Destination::FontTable;
        else if (Is(n, u"colortbl")) {
            m_state.destination = Destination::ColorTable;
            // Each table starts with no component set, so its leading empty entry gives the
            // automatic colour.
            m_red = m_green = m_blue = -1;
        } else if (Is(n, u"red"))
            m_red = value;
        else if (Is(n, u"green"))
            m_green = value;
        else if (Is(n, u"blue"))
            m_blue = value;
        else
            return false;
        return true;
    }

    // Named character words; a match emits one character, subject to a pending fallback skip.
    bool ApplySpecialCharacter(QStringView n) {
        static const struct {
            const char* name;
            char16_t ch;
        } kChars[] = {{"lquote", 0x2018},    {"rquote", 0x2019},  {"ldblquote", 0x201C},
                      {"rdblquote", 0x201D}, {"bullet", 0x2022},  {"endash", 0x2013},
                      {"emdash", 0x2014},    {"emspace", 0x2003}, {"enspace", 0x2002}};
        for (const auto& entry : kChars) {
            if (n == QLatin1String(entry.name)) {
                EmitChar(entry.ch);
                return true;
            }
        }
        return false;
    }

    void ApplyUnicode(const ControlWord& w) {
        const auto unit = static_cast<char16_t>(static_cast<std::uint32_t>(w.parameter) & 0xFFFF);
        // Cleared first so the unit itself is never dropped, then set so its fallback is.
        m_skip = 0;
        EmitChar(unit);
        m_skip = m_state.unicodeSkip;
    }

    void SkipBinary(std::int64_t count) {
        // Clamped to what is left of the input; a \bin without a parameter skips nothing.
        m_pos += static_cast<qsizetype>(std::clamp<std::int64_t>(count, 0, m_in.size() - m_pos));
    }

    QStringView m_in;
    qsizetype m_pos = 0;
    bool m_finished = false;
    GroupState m_state;
    std::vector<GroupState> m_stack;
    int m_overflow = 0;
    int m_skip = 0;
    std::vector<std::int32_t> m_colors;
    int m_red = -1;
    int m_green = -1;
    int m_blue = -1;
    QString m_fontName;
    bool m_fontDone = false;
    RtfDocument m_doc;
};

} // namespace

RtfDocument RtfReader::Read(QStringView rtf) {
    // Run without a callback never gives nullopt, so the dereference always has a document.
    return *Parser(rtf).Run();
}

std::optional<RtfDocument> RtfReader::Read(QStringView rtf, const modMain::RunProgress& live) {
    return Parser(rtf).Run(live);
}

// Skips leading spaces, tabs, CRs and LFs, then compares with "{\rtf", letter case included.
bool RtfReader::LooksLikeRtf(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\r' || text[i] == u'\n' || text[i] == u'\t'))
        ++i;
    return text.mid(i).startsWith(u"{\\rtf");
}

} // namespace platform
