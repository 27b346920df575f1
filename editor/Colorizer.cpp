#include "editor/Colorizer.h"

#include "core/CharSearch.h"
#include "core/HugePages.h"
#include "core/PageWarmer.h"
#include "core/TagText.h"
#include "editor/SyntaxScheme.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace modMain {

namespace {

const QString kColorTable = QStringLiteral("{\\colortbl ");

// The output text, written in place: the colouriser puts a short prefix before
// nearly every piece, so an append must cost little more than its copy. It is
// sized once from an estimate and handed over without a final copy. It keeps
// kSlack characters of room beyond what is asked, so a prefix is copied as one
// fixed-size block. A large buffer is backed by huge pages where it can be:
// its pages are all fresh, and taking them 4 KB at a time costs more than
// the colouring itself.
class TextBuffer {
public:
    static constexpr qsizetype kSlack = 16;

    // Room for `capacity` characters, of which at least `sure` will be
    // written; from `warmFrom` characters on, the pages are faulted in ahead
    // of the writer.
    void reserve(qsizetype capacity, qsizetype sure, qsizetype warmFrom) {
        if (capacity + kSlack > m_limit - m_base)
            grow(capacity - size());
        if (capacity >= warmFrom)
            m_warmer.emplace(m_base, m_base + sure, m_limit);
    }
    // Tells the page warmer how far the text is written; given that `done`
    // of the `total` characters of input are behind it, also where the text
    // ends if it goes on growing as it has.
    void mark(qsizetype done = 0, qsizetype total = 0) {
        if (!m_warmer)
            return;
        const char16_t* expected = nullptr;
        if (done > 0 && total > done) {
            const double growth = static_cast<double>(size()) / static_cast<double>(done);
            expected = m_base + std::min(static_cast<qsizetype>(growth * static_cast<double>(total)),
                                         static_cast<qsizetype>(m_limit - m_base));
        }
        m_warmer->Written(m_at, expected);
    }
    void append(const char16_t* from, qsizetype n) {
        if (m_limit - m_at < n + kSlack)
            grow(n);
        if (n <= kSlack) { // prefixes and short pieces: cheaper than a call
            for (qsizetype i = 0; i < n; ++i)
                m_at[i] = from[i];
        } else {
            std::memcpy(m_at, from, static_cast<std::size_t>(n) * sizeof(char16_t));
        }
        m_at += n;
    }
    void append(QStringView text) { append(text.utf16(), text.size()); }
    // Writes all kSlack characters of `from` and keeps the first `n`.
    void appendPadded(const char16_t (&from)[kSlack], qsizetype n) {
        if (m_limit - m_at < kSlack)
            grow(0);
        std::memcpy(m_at, from, sizeof from);
        m_at += n;
    }
    char16_t* data() { return m_base; }
    qsizetype size() const { return m_at - m_base; }
    QString take() {
        m_warmer.reset();
        m_text.truncate(size());
        m_base = m_at = m_limit = nullptr;
        return std::move(m_text);
    }

private:
    // Room for n more characters and the slack.
    void grow(qsizetype n) {
        m_warmer.reset(); // the pages it warms are about to move
        const qsizetype size = this->size();
        const qsizetype capacity =
            std::max<qsizetype>({size + n + kSlack, 2 * (m_limit - m_base), m_text.capacity()});
        m_text.resize(capacity); // keeps what was written; the rest is not initialised
        m_base = reinterpret_cast<char16_t*>(m_text.data());
        m_at = m_base + size;
        m_limit = m_base + m_text.size();
        AskHugePages(m_at, m_limit);
    }

    QString m_text;
    char16_t* m_base = nullptr;
    char16_t* m_at = nullptr;
    char16_t* m_limit = nullptr;
    std::optional<PageWarmer> m_warmer; // declared last: it stops before the text it warms goes
};

enum class Case { AsTyped, Lower, Upper };

Case CurrentCase() {
    const int mode = TagCaseMode();
    return mode == 0 ? Case::AsTyped : mode == 1 ? Case::Lower : Case::Upper;
}

inline char16_t ConvertChar(char16_t c, Case mode) {
    if (c < 0x80) {
        if (mode == Case::Lower && c >= 'A' && c <= 'Z')
            return c + 32;
        if (mode == Case::Upper && c >= 'a' && c <= 'z')
            return c - 32;
        return c;
    }
    const QChar q(c);
    return mode == Case::Lower ? q.toLower().unicode() : q.toUpper().unicode();
}

bool IsAsciiLetter(char16_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Appends RTF text in the tag-case mode. RTF control words (\par, \tab, \uN),
// hexadecimal escapes (\'hh) and escaped symbols are copied as they stand: an
// upper-case control word is not one the reader knows, and the line break or
// character it stood for would be lost.
void AppendRtfInCase(TextBuffer& out, QStringView text, Case mode) {
    if (mode == Case::AsTyped || text.isEmpty()) {
        out.append(text);
        return;
    }
    const qsizetype base = out.size();
    out.append(text);
    char16_t* p = out.data() + base;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] != u'\\') {
            p[i] = ConvertChar(p[i], mode);
            continue;
        }
        if (i + 1 >= n)
            break;
        if (p[i + 1] == u'\'') {
            i += 3; // \'hh
        } else if (IsAsciiLetter(p[i + 1])) {
            ++i;
            while (i + 1 < n && IsAsciiLetter(p[i + 1]))
                ++i;
            if (i + 1 < n && p[i + 1] == u'-')
                ++i;
            while (i + 1 < n && p[i + 1] >= u'0' && p[i + 1] <= u'9')
                ++i;
        } else {
            ++i; // \\ \{ \} and other symbols
        }
    }
}

struct CategoryName {
    const char* name;
    int entry;
};

constexpr CategoryName kCategories[] = {
    {"A", 2},     {"IMG", 3},      {"TABLE", 4},  {"TR", 4},       {"TH", 4},    {"TD", 4},   {"CAPTION", 4},
    {"THEAD", 4}, {"TBODY", 4},    {"TFOOT", 4},  {"COLGROUP", 4}, {"COL", 4},   {"UL", 5},   {"OL", 5},
    {"MENU", 5},  {"DIR", 5},      {"LI", 5},     {"DL", 5},       {"DT", 5},    {"DD", 5},   {"FORM", 6},
    {"INPUT", 6}, {"TEXTAREA", 6}, {"SELECT", 6}, {"OPTION", 6},   {"STYLE", 7}, {"SPAN", 7}, {"DIV", 7},
};

int Category(QStringView name, Qt::CaseSensitivity cs) {
    if (name.size() >= 1 && name.size() <= 8) {
        const char16_t first = QChar(name[0]).toUpper().unicode();
        for (const CategoryName& c : kCategories) {
            if (c.name[0] == first && name.compare(QLatin1String(c.name), cs) == 0)
                return c.entry;
        }
    }
    if (!name.isEmpty() && (name[0] == u'?' || name[0] == u'!'))
        return 8;
    return 1;
}

// A tag name of one to eight ASCII characters, in upper case and with its
// length, as one number, so a name is matched without a string comparison;
// kNoKey for any other name.
constexpr std::uint64_t kNoKey = 0;

template <class Char> constexpr std::uint64_t NameKey(const Char* name, qsizetype size) {
    if (size < 1 || size > 8)
        return kNoKey;
    std::uint64_t key = static_cast<std::uint64_t>(size) << 56;
    for (qsizetype i = 0; i < size; ++i) {
        const auto c = static_cast<std::uint32_t>(name[i]);
        if (c >= 0x80)
            return kNoKey;
        key |= static_cast<std::uint64_t>(c >= 'a' && c <= 'z' ? c - 32 : c) << (7 * i);
    }
    return key;
}

constexpr std::uint64_t NameKey(const char* name) {
    return NameKey(name, static_cast<qsizetype>(std::char_traits<char>::length(name)));
}

// The categories by key, in an open-addressed table: most names are found, or
// known to be none of them, at the first slot tried.
struct CategorySlot {
    std::uint64_t key = kNoKey;
    int entry = 1;
};
constexpr std::size_t kCategorySlots = 64;

constexpr std::size_t SlotOf(std::uint64_t key) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 58);
}

constexpr auto kCategoryTable = [] {
    std::array<CategorySlot, kCategorySlots> table{};
    for (const CategoryName& c : kCategories) {
        const std::uint64_t key = NameKey(c.name);
        std::size_t slot = SlotOf(key);
        while (table[slot].key != kNoKey)
            slot = (slot + 1) % kCategorySlots;
        table[slot] = {key, c.entry};
    }
    return table;
}();

// Category(name, Qt::CaseInsensitive), with ASCII names matched by key; a
// name with other characters is left to Unicode's case folding, under which,
// for one, the long s matches "S".
int CategoryIgnoringCase(QStringView name) {
    const std::uint64_t key = NameKey(name.utf16(), name.size());
    if (key == kNoKey && name.size() >= 1 && name.size() <= 8)
        return Category(name, Qt::CaseInsensitive);
    if (key != kNoKey) {
        for (std::size_t slot = SlotOf(key); kCategoryTable[slot].key != kNoKey;
             slot = (slot + 1) % kCategorySlots) {
            if (kCategoryTable[slot].key == key)
                return kCategoryTable[slot].entry;
        }
    }
    if (!name.isEmpty() && (name[0] == u'?' || name[0] == u'!'))
        return 8;
    return 1;
}

// An upper-case ASCII word a tag name is matched against in any case.
struct Word {
    QLatin1StringView text;
    std::uint64_t key;
};

constexpr Word MakeWord(const char* text) {
    return {QLatin1StringView(text, static_cast<qsizetype>(std::char_traits<char>::length(text))),
            NameKey(text)};
}

constexpr Word kStyle = MakeWord("STYLE");
constexpr Word kScript = MakeWord("SCRIPT");

// Whether `text` begins with the end tag of the element `word`: "</", the
// name in any case, then what ends a name (a blank, tab, line break, "/",
// ">", a "<" that cuts the tag short, an RTF control word, or the end of the
// text).
bool IsEndTagOf(QStringView text, const Word& word) {
    const qsizetype n = word.text.size();
    if (text.size() < n + 2 || text[1] != u'/' || text.mid(2, n).compare(word.text, Qt::CaseInsensitive) != 0)
        return false;
    if (text.size() == n + 2)
        return true;
    const char16_t after = text[n + 2].unicode();
    return after == u' ' || after == u'\t' || after == u'\r' || after == u'\n' || after == u'/' ||
           after == u'>' || after == u'<' || after == u'\\';
}

bool IsWordIgnoringCase(QStringView name, const Word& word) {
    if (name.size() != word.text.size())
        return false;
    const std::uint64_t key = NameKey(name.utf16(), name.size());
    if (key != kNoKey)
        return key == word.key;
    return name.compare(word.text, Qt::CaseInsensitive) == 0;
}

// Progress of a scan: the bar moves when the rounded percentage changes.
class ProgressReporter {
public:
    ProgressReporter(qsizetype length, bool show, const RunProgress& live)
        : m_length(length), m_target(show ? ColorizeProgressTarget() : nullptr), m_live(live, length) {}

    // False once the run the colouring is part of is to stop.
    bool operator()(qsizetype position) {
        if (!m_live.At(position)) {
            m_stopped = true;
            return false;
        }
        show(position);
        return true;
    }
    bool stopped() const { return m_stopped; }

private:
    void show(qsizetype position) {
        if (!m_target || m_length <= 0 || position < m_next)
            return;
        const int percent =
            static_cast<int>(std::nearbyint(100.0 * static_cast<double>(position) / m_length));
        if (percent != m_last) {
            m_last = percent;
            m_target->SetValue(percent);
        }
        // The percentage cannot round up to the next before this position (a
        // position early, against the rounding of the division), so the
        // positions between are not worked out at all.
        m_next = static_cast<qsizetype>((m_last + 0.5) * static_cast<double>(m_length) / 100.0) - 1;
    }

    qsizetype m_length;
    ColorizerProgress* m_target;
    ProgressSteps m_live;
    bool m_stopped = false;
    int m_last = 0;
    qsizetype m_next = 0;
};

// SVG and MathML elements that HTML has none of: their names and their
// attributes' names (viewBox, linearGradient) are read in the case they are
// written, so no tag case applies to them.
bool KeepsCase(QStringView name) {
    static const QSet<QString> names = [] {
        const QString all = QStringLiteral(
            "svg animate animatemotion animatetransform animatecolor circle clippath defs desc "
            "ellipse feblend fecolormatrix fecomponenttransfer fecomposite feconvolvematrix "
            "fediffuselighting fedisplacementmap fedistantlight fedropshadow feflood fefunca fefuncb "
            "fefuncg fefuncr fegaussianblur feimage femerge femergenode femorphology feoffset "
            "fepointlight fespecularlighting fespotlight fetile feturbulence filter foreignobject g "
            "glyphref image line lineargradient marker mask metadata mpath path pattern polygon "
            "polyline radialgradient rect set stop switch symbol text textpath tspan use view math "
            "maction maligngroup malignmark menclose merror mfenced mfrac mglyph mi mlabeledtr "
            "mmultiscripts mn mo mover mpadded mphantom mprescripts mroot mrow ms mspace msqrt "
            "mstyle msub msubsup msup mtable mtd mtext mtr munder munderover semantics annotation "
            "annotation-xml");
        const QStringList list = all.split(u' ', Qt::SkipEmptyParts);
        return QSet<QString>(list.begin(), list.end());
    }();
    return names.contains(AsciiLower(name));
}

class Colorizer {
public:
    explicit Colorizer(Case mode = CurrentCase()) : m_case(mode), m_tagCase(mode) {
        const SyntaxScheme& scheme = CurrentSyntaxScheme();
        for (int i = 0; i < SyntaxScheme::EntryCount; ++i) {
            const QString& prefix = scheme[i].RTFPrefix;
            Padded& padded = m_padded[static_cast<std::size_t>(i)];
            m_prefix[static_cast<std::size_t>(i)] = prefix;
            padded.size = prefix.size();
            std::copy_n(reinterpret_cast<const char16_t*>(prefix.utf16()),
                        std::min(prefix.size(), TextBuffer::kSlack), padded.text);
        }
    }

    TextBuffer& out() { return m_out; }
    QString result() { return m_out.take(); }

    void Prefix(int entry) {
        const Padded& padded = m_padded[static_cast<std::size_t>(entry)];
        if (padded.size <= TextBuffer::kSlack)
            m_out.appendPadded(padded.text, padded.size);
        else
            m_out.append(m_prefix[static_cast<std::size_t>(entry)]);
    }
    void Piece(int entry, QStringView text) {
        Prefix(entry);
        m_out.append(text);
    }
    void TagText(QStringView text) {
        if (m_tagCase == Case::AsTyped)
            m_out.append(text);
        else
            AppendRtfInCase(m_out, text, m_tagCase);
    }

    void Tag(QStringView tag, bool hasGt, bool& style, bool& vbs, bool& js);
    void StyleSheet(QStringView text);
    void PerlLine(QStringView line);
    void Html(QStringView body, bool asp, ProgressReporter& progress);
    void Perl(QStringView body, ProgressReporter& progress);

private:
    // A prefix with room to be copied as one block.
    struct Padded {
        char16_t text[TextBuffer::kSlack] = {};
        qsizetype size = 0;
    };

    void StyleBlocks(QStringView t);
    void EscapedPiece(int entry, QStringView text);

    Case m_case;
    Case m_tagCase; // the tag's own: none for one whose names keep their case
    std::array<QString, SyntaxScheme::EntryCount> m_prefix;
    std::array<Padded, SyntaxScheme::EntryCount> m_padded;
    TextBuffer m_out;
};

// hasGt: the tag holds a ">" (a tag of a page ends at its first one).
void Colorizer::Tag(QStringView tag, bool hasGt, bool& style, bool& vbs, bool& js) {
    const char16_t* const t = tag.utf16();
    const qsizetype n = tag.size();
    if (n <= 1) {
        Piece(1, tag);
        return;
    }
    if (t[1] == u'!' || t[1] == u'?') {
        Piece(8, tag);
        return;
    }
    // The name ends at a blank, tab, CR LF or ">"; in RTF also where a control
    // word (the \par of a tag that spans lines) begins.
    qsizetype e = n;
    bool atControl = false;
    for (qsizetype i = 1; i < n; ++i) {
        const char16_t c = t[i];
        if (c == u' ' || c == u'\t' || c == u'>' || (c == u'\r' && i + 1 < n && t[i + 1] == u'\n')) {
            e = i;
            break;
        }
        if (c == u'\\' && i + 1 < n) {
            if (IsAsciiLetter(t[i + 1])) {
                e = i;
                atControl = true;
                break;
            }
            ++i; // an escaped symbol (\\, \{, \', ...) is part of the name
        }
    }
    QStringView name;
    if (t[1] == u'/') {
        name = tag.mid(2, std::max<qsizetype>(0, e - 2));
    } else {
        name = tag.mid(1, e - 1);
        if (IsWordIgnoringCase(name, kStyle))
            style = true;
        else if (IsWordIgnoringCase(name, kScript))
            (tag.contains(QLatin1String("vbscript"), Qt::CaseInsensitive) ? vbs : js) = true;
    }
    const int category = CategoryIgnoringCase(name);
    m_tagCase = m_case != Case::AsTyped && KeepsCase(name) ? Case::AsTyped : m_case;
    const qsizetype headEnd = atControl || e == n ? e : e + 1;
    Prefix(category);
    TagText(tag.left(headEnd));

    qsizetype stop = headEnd;
    while (true) {
        const qsizetype open = FindChar(t + stop, t + n, u'"') - t;
        if (open == n)
            break;
        Prefix(category);
        TagText(tag.mid(stop, open - stop));
        const qsizetype close = FindChar(t + open + 1, t + n, u'"') - t;
        if (close == n) {
            const qsizetype end = std::max(open, hasGt ? n - 1 : n);
            Piece(0, tag.mid(open, end - open));
            stop = end;
            break;
        }
        Piece(0, tag.mid(open, close + 1 - open));
        stop = close + 1;
    }
    Prefix(category);
    TagText(tag.mid(stop));
}

// A style sheet (or a STYLE block's comment): its braces are unescaped for the
// scan, the comment markers at either end take the comment look, and each
// brace is escaped again as it is written (the prefixes hold none).
void Colorizer::StyleSheet(QStringView text) {
    const QStringView open(u"<!--");
    const bool opensComment = text.startsWith(open);
    const QString& comment = m_prefix[8];
    const QString& plain = m_prefix[0];
    QString t(text.size() + (opensComment ? comment.size() + plain.size() : 0) + comment.size(),
              Qt::Uninitialized);
    auto* to = reinterpret_cast<char16_t*>(t.data());
    const auto put = [&to](QStringView piece) {
        std::copy_n(piece.utf16(), piece.size(), to);
        to += piece.size();
    };
    qsizetype from = 0;
    if (opensComment) {
        put(comment);
        put(open);
        put(plain);
        from = open.size();
    }
    const char16_t* const in = text.utf16();
    const char16_t* const inEnd = in + text.size();
    for (const char16_t* at = in + from; at < inEnd;) {
        const char16_t* slash = FindChar(at, inEnd, u'\\');
        if (slash + 1 < inEnd && (slash[1] == u'{' || slash[1] == u'}')) {
            put(QStringView(at, slash));
            *to++ = slash[1];
            at = slash + 2;
        } else {
            const char16_t* next = std::min(slash + 1, inEnd);
            put(QStringView(at, next));
            at = next;
        }
    }
    t.truncate(to - reinterpret_cast<const char16_t*>(t.constData()));
    const QStringView close(u"-->");
    if (t.endsWith(close)) {
        t.chop(close.size());
        t += comment;
        t += close;
    }
    StyleBlocks(t);
}

void Colorizer::EscapedPiece(int entry, QStringView text) {
    Prefix(entry);
    const char16_t* at = text.utf16();
    const char16_t* const end = at + text.size();
    while (true) {
        const char16_t* brace = FindEither(at, end, u'{', u'}');
        m_out.append(at, brace - at);
        if (brace == end)
            break;
        const char16_t escaped[2] = {u'\\', *brace};
        m_out.append(escaped, 2);
        at = brace + 1;
    }
}

void Colorizer::StyleBlocks(QStringView text) {
    const char16_t* const t = text.utf16();
    const qsizetype n = text.size();
    const auto find = [t](char16_t c, qsizetype from, qsizetype end) {
        return FindChar(t + from, t + end, c) - t;
    };
    qsizetype done = 0;
    while (true) {
        m_out.mark();
        const qsizetype open = find(u'{', done, n);
        if (open == n)
            break;
        const qsizetype close = find(u'}', open + 1, n);
        const bool hasClose = close < n;
        const qsizetype blockEnd = close; // one past the declarations; searches stay inside the block
        EscapedPiece(0, text.mid(done, open - done));
        EscapedPiece(9, u"{");
        qsizetype d = open; // the last character taken
        // The next ":" and ";" after d, or blockEnd; kept while still ahead of d.
        qsizetype colon = -1;
        qsizetype semi = -1;
        while (true) {
            if (colon <= d)
                colon = find(u':', d + 1, blockEnd);
            if (colon == blockEnd)
                break;
            if (semi <= d)
                semi = find(u';', d + 1, blockEnd);
            const bool hasSemi = semi < blockEnd;
            if (hasSemi && semi < colon) {
                // "a;" before the next ":": no declaration, copied in the plain look.
                EscapedPiece(0, text.mid(d + 1, semi + 1 - (d + 1)));
                d = semi;
                continue;
            }
            const qsizetype valueEnd = std::max(colon + 1, hasSemi ? semi : hasClose ? close : n - 1);
            EscapedPiece(10, text.mid(d + 1, colon - (d + 1)));
            EscapedPiece(0, u":");
            EscapedPiece(11, text.mid(colon + 1, valueEnd - (colon + 1)));
            if (hasSemi) {
                EscapedPiece(0, u";");
                d = semi;
            } else {
                d = valueEnd - 1;
            }
        }
        if (hasClose) {
            EscapedPiece(0, text.mid(d + 1, close - (d + 1)));
            EscapedPiece(9, u"}");
            done = close + 1;
        } else {
            EscapedPiece(0, text.mid(d + 1));
            done = n;
        }
    }
    EscapedPiece(0, text.mid(done));
}

void Colorizer::PerlLine(QStringView line) {
    bool inString = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'"') {
            inString = !inString;
        } else if (c == u'#' && !inString) {
            m_out.append(line.left(i));
            Piece(8, line.mid(i));
            Prefix(0);
            return;
        }
    }
    m_out.append(line);
}

void Colorizer::Html(QStringView body, bool asp, ProgressReporter& progress) {
    const char16_t* const b = body.utf16();
    const qsizetype n = body.size();
    const qsizetype lastGt = body.lastIndexOf(u'>');
    qsizetype done = 0;
    bool style = false;
    bool vbs = false;
    bool js = false;
    qsizetype from =
        0; // where the next "<" is looked for: in a block's content, past those that begin no tag
    while (progress(done)) {
        m_out.mark(done, n);
        const qsizetype p = FindChar(b + from, b + n, u'<') - b;
        if (p == n)
            break;
        from = p + 1;
        // Script and style content is not markup: a "<" there ("i < n")
        // begins nothing but a comment, a server-script block or the end
        // tag of the block.
        const bool opensComment = n - p >= 4 && b[p + 1] == u'!' && b[p + 2] == u'-' && b[p + 3] == u'-';
        const bool opensServerScript = asp && p + 1 < n && b[p + 1] == u'%';
        if ((style || vbs || js) && !opensComment && !opensServerScript &&
            !IsEndTagOf(body.mid(p), style ? kStyle : kScript))
            continue;
        Piece(0, body.mid(done, p - done));
        if (opensServerScript) {
            const qsizetype end = body.indexOf(u"%>", p + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            Piece(12, body.mid(p, stop - p));
            done = from = stop;
            if (end < 0)
                break;
            continue;
        }
        if (opensComment) {
            const qsizetype end = body.indexOf(u"-->", p + 4);
            const qsizetype stop = end < 0 ? n : end + 3;
            const QStringView comment = body.mid(p, stop - p);
            if (style)
                StyleSheet(comment);
            else
                Piece(8, comment); // comments of script blocks take entry 8 as well
            done = from = stop;
            if (end < 0)
                break;
            continue;
        }
        // The tag ends at the first ">" or before the first "<", whichever
        // comes first.
        const qsizetype limit = FindEither(b + p + 1, b + n, u'<', u'>') - b;
        const bool hasGt = limit < n && b[limit] == u'>';
        style = vbs = js = false;
        const qsizetype stop = hasGt ? limit + 1 : limit;
        Tag(body.mid(p, stop - p), hasGt, style, vbs, js);
        done = from = stop;
        if (!hasGt && lastGt < p)
            break; // no ">" anywhere after the tag
    }
    Piece(0, body.mid(done));
}

void Colorizer::Perl(QStringView body, ProgressReporter& progress) {
    qsizetype pos = 0;
    qsizetype lastFeed = 0;
    while (progress(lastFeed)) {
        m_out.mark(lastFeed, body.size());
        const qsizetype lf = pos < body.size() ? body.indexOf(u'\n', pos) : -1;
        if (lf < 0)
            break;
        PerlLine(body.mid(pos, lf + 1 - pos));
        pos = lf + 1;
        lastFeed = lf + 1;
    }
    Piece(0, body.mid(pos));
}

QString ColorTable() {
    QString table = QStringLiteral("{\\colortbl");
    const SyntaxScheme& scheme = CurrentSyntaxScheme();
    for (int i = 0; i < SyntaxScheme::EntryCount; ++i) {
        const auto value = static_cast<std::uint32_t>(scheme[i].Color);
        table += QStringLiteral("\\red%1\\green%2\\blue%3;")
                     .arg(value & 0xFF)
                     .arg((value >> 8) & 0xFF)
                     .arg((value >> 16) & 0xFF);
    }
    return table + u'}';
}

// Room for the coloured text: tag-dense HTML grows to about three times its
// size; room never written costs no memory.
qsizetype EstimatedSize(QStringView text) {
    return text.size() * 4 + 4096;
}

// From what size of output buffer (four times the input's) its pages are
// faulted in ahead of the writer. Markup gets a prefix every few characters,
// so its writer is slow beside the kernel and a page warmed on the side is
// time saved from half a million characters of input on. A text that is
// copied nearly whole is written as fast as pages can be faulted in, and both
// then queue for the same page tables: the warming pays only from two
// million characters.
qsizetype WarmFrom(int docType) {
    const bool markup = docType == 0 || docType == 3 || docType == 4;
    return markup ? qsizetype(2) << 20 : qsizetype(8) << 20;
}

struct Split {
    QStringView header;
    QStringView body;
};

Split SplitRtf(QStringView text) {
    qsizetype bodyStart = 0;
    QStringView header;
    const qsizetype table = text.indexOf(kColorTable);
    const qsizetype tableEnd = table >= 0 ? text.indexOf(u'}', table) : -1;
    if (tableEnd >= 0) {
        header = text.left(table);
        bodyStart = tableEnd + 1;
    } else if (const qsizetype fonts = text.indexOf(u"}}"); fonts >= 0) {
        header = text.left(fonts + 2);
        bodyStart = fonts + 2;
    }
    // Text with neither table is all body, so none of it is lost.
    qsizetype bodyEnd = text.lastIndexOf(u'}');
    if (bodyEnd < bodyStart)
        bodyEnd = table >= 0 || header.size() > 0 ? bodyStart : text.size();
    return {header, text.mid(bodyStart, bodyEnd - bodyStart)};
}

} // namespace

int TagCategory(QStringView TagName) {
    return Category(TagName, Qt::CaseSensitive);
}

QString ApplyTagCase(const QString& Text) {
    const Case mode = CurrentCase();
    if (mode == Case::AsTyped)
        return Text;
    return mode == Case::Lower ? Text.toLower() : Text.toUpper();
}

QString ColorizeTag(QStringView TagText, bool& StyleBlock, bool& VBScriptBlock, bool& JavaScriptBlock) {
    Colorizer c;
    c.Tag(TagText, TagText.contains(u'>'), StyleBlock, VBScriptBlock, JavaScriptBlock);
    return c.result();
}

QString ColorizeStyleSheet(QStringView Text) {
    Colorizer c;
    c.StyleSheet(Text);
    return c.result();
}

QString ColorizeVBScript(QStringView Text) {
    return CurrentSyntaxScheme()[8].RTFPrefix + Text.toString();
}

QString ColorizeJavaScript(QStringView Text) {
    return CurrentSyntaxScheme()[8].RTFPrefix + Text.toString();
}

QString ColorizePerlLine(QStringView Text) {
    Colorizer c;
    c.PerlLine(Text);
    return c.result();
}

QString ColorizeRTF(const QString& Text, int DocType, bool ShowProgress, bool InTagCase,
                    const RunProgress& live) {
    ColorizerProgress* target = ColorizeProgressTarget();
    struct Finish {
        ColorizerProgress* target;
        ~Finish() {
            if (target)
                target->Reset();
        }
    } finish{target};
    if (Text.isEmpty())
        return QString();
    if (ShowProgress && target)
        target->Show();

    const Split split = SplitRtf(Text);
    Colorizer c(InTagCase ? CurrentCase() : Case::AsTyped);
    TextBuffer& out = c.out();
    out.reserve(EstimatedSize(Text), split.header.size() + split.body.size(), WarmFrom(DocType));
    out.append(split.header);
    out.append(ColorTable());
    c.Prefix(0);
    ProgressReporter progress(split.body.size(), ShowProgress, live);
    switch (DocType) {
    case 0:
    case 4:
        c.Html(split.body, DocType == 4, progress);
        break;
    case 2:
        c.Perl(split.body, progress);
        break;
    case 3:
        c.Prefix(0);
        c.StyleSheet(split.body);
        break;
    default:
        c.Piece(0, split.body);
        break;
    }
    if (progress.stopped())
        return QString();
    out.append(u"}");
    return c.result();
}

} // namespace modMain
