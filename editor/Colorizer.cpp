#include "editor/Colorizer.h"

#include "core/CharSearch.h"
#include "core/HugePages.h"
#include "core/PageWarmer.h"
#include "core/TagText.h"
#include "editor/SyntaxScheme.h"
#include "platform/RtfWriter.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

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

char16_t AsciiUpperChar(char16_t c) {
    return c >= u'a' && c <= u'z' ? c - 32 : c;
}

// The rules by which the scan reads its input. RtfForm reads RTF text, its
// control words and escapes as they stand. PageForm reads a page's own
// characters, each as RtfForm reads what the RTF of the page (as RtfWriter
// writes it) has in its place, so both give every character the same look.
struct RtfForm {
    // Where a tag's name ends: at a blank, tab, CR LF or ">"; in RTF also
    // where a control word (the \par of a tag that spans lines) begins, which
    // `atControl` tells: the control word is not part of the tag's head.
    static qsizetype NameEnd(QStringView tag, bool& atControl) {
        const char16_t* const t = tag.utf16();
        const qsizetype n = tag.size();
        for (qsizetype i = 1; i < n; ++i) {
            const char16_t c = t[i];
            if (c == u' ' || c == u'\t' || c == u'>' || (c == u'\r' && i + 1 < n && t[i + 1] == u'\n'))
                return i;
            if (c == u'\\' && i + 1 < n) {
                if (IsAsciiLetter(t[i + 1])) {
                    atControl = true;
                    return i;
                }
                ++i; // an escaped symbol (\\, \{, \', ...) is part of the name
            }
        }
        return n;
    }
    // What ends an end tag's name: a blank, tab, line break, "/", ">", a "<"
    // that cuts the tag short, or an RTF control word.
    static bool EndsEndTagName(char16_t c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'/' || c == u'>' || c == u'<' ||
               c == u'\\';
    }
    static bool SameWord(QStringView text, QLatin1StringView word) {
        return text.compare(word, Qt::CaseInsensitive) == 0;
    }
    static bool Contains(QStringView text, QLatin1StringView word) {
        return text.contains(word, Qt::CaseInsensitive);
    }
    // Where a sheet's last character begins, which an unclosed last value
    // leaves out: the last character of the RTF, but an escaped symbol
    // ("\\", "\'e9") whole, which a look's switch must never cut in two.
    // A control word's last character (the blank of "\tab ", the "?" of
    // "\u8490?") stands for nothing, so the character it writes stays in.
    static qsizetype LastCharStart(QStringView text) {
        const qsizetype n = text.size();
        if (n >= 4 && text[n - 3] == u'\'' && StartsEscape(text, n - 4))
            return n - 4;
        if (n >= 2 && !IsAsciiLetter(text[n - 1].unicode()) && StartsEscape(text, n - 2))
            return n - 2;
        return n - 1;
    }

private:
    // A backslash that is not itself escaped.
    static bool StartsEscape(QStringView text, qsizetype at) {
        qsizetype run = 0;
        while (at - run >= 0 && text[at - run] == u'\\')
            ++run;
        return run % 2 == 1;
    }
};

struct PageForm {
    static qsizetype NameEnd(QStringView tag, bool& atControl) {
        for (qsizetype i = 1; i < tag.size(); ++i) {
            const char16_t c = tag[i].unicode();
            if (c == u' ' || c == u'>')
                return i;
            if (platform::WrittenAs(c) == platform::RtfWritten::AsControlWord) {
                atControl = true;
                return i;
            }
        }
        return tag.size();
    }
    static bool EndsEndTagName(char16_t c) {
        return c == u' ' || c == u'/' || c == u'>' || c == u'<' ||
               platform::WrittenAs(c) != platform::RtfWritten::AsItself;
    }
    static bool SameWord(QStringView text, QLatin1StringView word) {
        return text.size() == word.size() && StartsWithWord(text, 0, word);
    }
    static bool Contains(QStringView text, QLatin1StringView word) {
        for (qsizetype i = 0; i + word.size() <= text.size(); ++i) {
            if (StartsWithWord(text, i, word))
                return true;
        }
        return false;
    }
    static qsizetype LastCharStart(QStringView text) {
        const qsizetype n = text.size();
        return n > 0 && platform::WrittenAs(text[n - 1].unicode()) == platform::RtfWritten::AsControlWord
                   ? n
                   : n - 1;
    }

private:
    // Only ASCII letters fold.
    static bool StartsWithWord(QStringView text, qsizetype at, QLatin1StringView word) {
        for (qsizetype k = 0; k < word.size(); ++k) {
            if (AsciiUpperChar(text[at + k].unicode()) !=
                AsciiUpperChar(static_cast<char16_t>(word[k].unicode())))
                return false;
        }
        return true;
    }
};

// Category(name, Qt::CaseInsensitive), with ASCII names matched by key; a
// name with other characters is left to Unicode's case folding, under which,
// for one, the long s matches "S". (A page's names hold no such character:
// PageForm ends a name where the RTF has a control word.)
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
// name in any case, then what ends a name or the end of the text.
template <class Form> bool IsEndTagOf(QStringView text, const Word& word) {
    const qsizetype n = word.text.size();
    if (text.size() < n + 2 || text[1] != u'/' || !Form::SameWord(text.mid(2, n), word.text))
        return false;
    return text.size() == n + 2 || Form::EndsEndTagName(text[n + 2].unicode());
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

constexpr QStringView kOpenComment(u"<!--");
constexpr QStringView kCloseComment(u"-->");

// Writes RTF: a look's switch before each piece, the pieces as they stand.
class RtfOut {
public:
    using Form = RtfForm;

    RtfOut() {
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

    TextBuffer& buffer() { return m_out; }
    QString take() { return m_out.take(); }
    const QString& prefix(int entry) const { return m_prefix[static_cast<std::size_t>(entry)]; }

    void Prefix(int entry) {
        const Padded& padded = m_padded[static_cast<std::size_t>(entry)];
        if (padded.size <= TextBuffer::kSlack)
            m_out.appendPadded(padded.text, padded.size);
        else
            m_out.append(m_prefix[static_cast<std::size_t>(entry)]);
    }
    void append(QStringView text) { m_out.append(text); }
    void appendInCase(QStringView text, Case mode) { AppendRtfInCase(m_out, text, mode); }
    // A piece of a style sheet, whose braces were unescaped for the scan.
    void EscapedPiece(int entry, QStringView text) {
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
    void mark(qsizetype done = 0, qsizetype total = 0) { m_out.mark(done, total); }

    // A style sheet as it is scanned: its braces unescaped (each escaped
    // again as it is written, the prefixes hold none) and the comment
    // markers' looks written into the text.
    QString SheetForScan(QStringView text, bool headComment) const {
        const bool opensComment = headComment && text.startsWith(kOpenComment);
        const QString& comment = prefix(8);
        const QString& plain = prefix(0);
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
            put(kOpenComment);
            put(plain);
            from = kOpenComment.size();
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
        if (t.endsWith(kCloseComment)) {
            t.chop(kCloseComment.size());
            t += comment;
            t += kCloseComment;
        }
        return t;
    }

private:
    // A prefix with room to be copied as one block.
    struct Padded {
        char16_t text[TextBuffer::kSlack] = {};
        qsizetype size = 0;
    };

    std::array<QString, SyntaxScheme::EntryCount> m_prefix;
    std::array<Padded, SyntaxScheme::EntryCount> m_padded;
    TextBuffer m_out;
};

// Writes the looks as runs over the page's own characters: no RTF is written
// or read, and the text is the page's own but for the tag case.
class RunOut {
public:
    using Form = PageForm;

    explicit RunOut(QString text) {
        m_doc.text = std::move(text);
        const SyntaxScheme& scheme = CurrentSyntaxScheme();
        for (int i = 0; i < SyntaxScheme::EntryCount; ++i) {
            // As the colour table gives it: red, green and blue, nothing more.
            const auto color =
                static_cast<std::int32_t>(static_cast<std::uint32_t>(scheme[i].Color) & 0xFFFFFF);
            m_looks[static_cast<std::size_t>(i)] = {scheme[i].Bold, scheme[i].Italic, color};
        }
        // Markup changes its look every few characters.
        m_doc.runs.reserve(static_cast<std::size_t>(m_doc.text.size() / 8));
    }

    platform::RtfDocument take() { return std::move(m_doc); }
    // The text the scan reads: the tag case is written into it behind the
    // scan, into letters already read.
    QStringView text() const { return m_doc.text; }

    void Prefix(int entry) {
        m_entry = entry;
        // A switch that closed the piece before has no characters left to take.
        while (!m_switches.empty() && m_switches.front().at == m_at && !m_switches.front().beforeChar)
            m_switches.erase(m_switches.begin());
    }
    void append(QStringView text) { put(text.size()); }
    // Only ASCII letters change case: in RTF every other character is an escape.
    void appendInCase(QStringView text, Case mode) {
        char16_t* p = reinterpret_cast<char16_t*>(m_doc.text.data()) + m_at;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (p[i] < 0x80)
                p[i] = ConvertChar(p[i], mode);
        }
        put(text.size());
    }
    void EscapedPiece(int entry, QStringView text) {
        Prefix(entry);
        put(text.size());
    }
    void mark(qsizetype = 0, qsizetype = 0) {}

    // A style sheet is scanned as it stands; the runs switch to the comment
    // markers' looks where RtfOut writes them into the text. The closing
    // marker is never the opening one's last characters.
    QStringView SheetForScan(QStringView text, bool headComment) {
        const qsizetype head = headComment && text.startsWith(kOpenComment) ? kOpenComment.size() : 0;
        if (head > 0) {
            SwitchAt(m_at, 8, true);
            SwitchAt(m_at + head, 0, false);
        }
        if (text.endsWith(kCloseComment) && text.size() - kCloseComment.size() >= head)
            SwitchAt(m_at + text.size() - kCloseComment.size(), 8, true);
        return text;
    }

private:
    struct Switch {
        qsizetype at;
        int entry;
        bool beforeChar;
    };

    // The look switched to `entry` at character `at` within the piece that
    // holds it, as a switch written into the piece's text would. beforeChar:
    // the switch goes with the piece that holds character `at`, else with the
    // one that holds the character before it.
    void SwitchAt(qsizetype at, int entry, bool beforeChar) { m_switches.push_back({at, entry, beforeChar}); }

    void put(qsizetype n) {
        while (!m_switches.empty() && m_switches.front().at < m_at + n) {
            const Switch next = m_switches.front();
            m_switches.erase(m_switches.begin());
            m_doc.addRun(next.at - m_at, m_looks[static_cast<std::size_t>(m_entry)]);
            n -= next.at - m_at;
            m_at = next.at;
            m_entry = next.entry;
        }
        m_doc.addRun(n, m_looks[static_cast<std::size_t>(m_entry)]);
        m_at += n;
    }

    platform::RtfDocument m_doc;
    std::array<platform::RtfCharFormat, SyntaxScheme::EntryCount> m_looks;
    int m_entry = 0;
    qsizetype m_at = 0;
    std::vector<Switch> m_switches; // in order; at most three
};

// The scan of a page, the same for both outputs: it tells `Out` each piece
// and its look, in order, every character once.
template <class Out> class Colorizer {
public:
    using Form = typename Out::Form;

    // The output is the scan's own, so its write position stays at hand.
    template <class... OutArgs>
    explicit Colorizer(Case mode, OutArgs&&... outArgs)
        : m_out(std::forward<OutArgs>(outArgs)...), m_case(mode), m_tagCase(mode) {}

    Out& out() { return m_out; }

    void Prefix(int entry) { m_out.Prefix(entry); }
    void Piece(int entry, QStringView text) {
        m_out.Prefix(entry);
        m_out.append(text);
    }
    void TagText(QStringView text) {
        if (m_tagCase == Case::AsTyped)
            m_out.append(text);
        else
            m_out.appendInCase(text, m_tagCase);
    }

    void Tag(QStringView tag, bool hasGt, bool& style, bool& vbs, bool& js);
    // headComment: whether a "<!--" at its start is the comment's, not text.
    void StyleSheet(QStringView text, bool headComment = true);
    void PerlLine(QStringView line);
    void Html(QStringView body, bool asp, ProgressReporter& progress);
    void Perl(QStringView body, ProgressReporter& progress);
    // A page's body as a document of the kind; false once the progress stopped it.
    bool Body(QStringView body, int docType, bool headComment, ProgressReporter& progress);

private:
    void StyleBlocks(QStringView t);
    void EscapedPiece(int entry, QStringView text) { m_out.EscapedPiece(entry, text); }

    Out m_out;
    Case m_case;
    Case m_tagCase; // the tag's own: none for one whose names keep their case
};

// hasGt: the tag holds a ">" (a tag of a page ends at its first one).
template <class Out> void Colorizer<Out>::Tag(QStringView tag, bool hasGt, bool& style, bool& vbs, bool& js) {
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
    bool atControl = false;
    const qsizetype e = Form::NameEnd(tag, atControl);
    QStringView name;
    if (t[1] == u'/') {
        name = tag.mid(2, std::max<qsizetype>(0, e - 2));
    } else {
        name = tag.mid(1, e - 1);
        if (IsWordIgnoringCase(name, kStyle))
            style = true;
        else if (IsWordIgnoringCase(name, kScript))
            (Form::Contains(tag, QLatin1String("vbscript")) ? vbs : js) = true;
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

// A style sheet (or a STYLE block's comment): the comment markers at either
// end take the comment look.
template <class Out> void Colorizer<Out>::StyleSheet(QStringView text, bool headComment) {
    const auto scanned = m_out.SheetForScan(text, headComment);
    StyleBlocks(scanned);
}

template <class Out> void Colorizer<Out>::StyleBlocks(QStringView text) {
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
            const qsizetype valueEnd = std::max(colon + 1, hasSemi    ? semi
                                                           : hasClose ? close
                                                                      : Form::LastCharStart(text));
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

template <class Out> void Colorizer<Out>::PerlLine(QStringView line) {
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

template <class Out> void Colorizer<Out>::Html(QStringView body, bool asp, ProgressReporter& progress) {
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
            !IsEndTagOf<Form>(body.mid(p), style ? kStyle : kScript))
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

template <class Out> void Colorizer<Out>::Perl(QStringView body, ProgressReporter& progress) {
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

template <class Out>
bool Colorizer<Out>::Body(QStringView body, int docType, bool headComment, ProgressReporter& progress) {
    Prefix(0);
    switch (docType) {
    case 0:
    case 4:
        Html(body, docType == 4, progress);
        break;
    case 2:
        Perl(body, progress);
        break;
    case 3:
        Prefix(0);
        StyleSheet(body, headComment);
        break;
    default:
        Piece(0, body);
        break;
    }
    return !progress.stopped();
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
    Colorizer<RtfOut> c(CurrentCase());
    c.Tag(TagText, TagText.contains(u'>'), StyleBlock, VBScriptBlock, JavaScriptBlock);
    return c.out().take();
}

QString ColorizeStyleSheet(QStringView Text) {
    Colorizer<RtfOut> c(CurrentCase());
    c.StyleSheet(Text);
    return c.out().take();
}

QString ColorizeVBScript(QStringView Text) {
    return CurrentSyntaxScheme()[8].RTFPrefix + Text.toString();
}

QString ColorizeJavaScript(QStringView Text) {
    return CurrentSyntaxScheme()[8].RTFPrefix + Text.toString();
}

QString ColorizePerlLine(QStringView Text) {
    Colorizer<RtfOut> c(CurrentCase());
    c.PerlLine(Text);
    return c.out().take();
}

namespace {

// The bar shown while a whole text is coloured, taken down however it ends.
class ShownProgress {
public:
    explicit ShownProgress(bool show) : m_target(ColorizeProgressTarget()), m_show(show) {}
    ~ShownProgress() {
        if (m_target)
            m_target->Reset();
    }
    void Show() {
        if (m_show && m_target)
            m_target->Show();
    }

private:
    ColorizerProgress* m_target;
    bool m_show;
};

} // namespace

QString ColorizeRTF(const QString& Text, int DocType, bool ShowProgress, bool InTagCase,
                    const RunProgress& live) {
    ShownProgress shown(ShowProgress);
    if (Text.isEmpty())
        return QString();
    shown.Show();

    const Split split = SplitRtf(Text);
    Colorizer<RtfOut> c(InTagCase ? CurrentCase() : Case::AsTyped);
    TextBuffer& buffer = c.out().buffer();
    buffer.reserve(EstimatedSize(Text), split.header.size() + split.body.size(), WarmFrom(DocType));
    buffer.append(split.header);
    buffer.append(ColorTable());
    ProgressReporter progress(split.body.size(), ShowProgress, live);
    if (!c.Body(split.body, DocType, true, progress))
        return QString();
    buffer.append(u"}");
    return c.out().take();
}

// A style sheet's "<!--" at the page's very start is text, as it is in the
// page's RTF, where the body begins with the header's last control words.
std::optional<platform::RtfDocument> ColorizeRuns(QString Text, int DocType, bool ShowProgress,
                                                  bool InTagCase, const RunProgress& live) {
    ShownProgress shown(ShowProgress);
    if (Text.isEmpty())
        return platform::RtfDocument{};
    shown.Show();
    const qsizetype size = Text.size();
    Colorizer<RunOut> c(InTagCase ? CurrentCase() : Case::AsTyped, std::move(Text));
    ProgressReporter progress(size, ShowProgress, live);
    if (!c.Body(c.out().text(), DocType, false, progress))
        return std::nullopt;
    return c.out().take();
}

} // namespace modMain
