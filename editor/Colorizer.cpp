#include "editor/Colorizer.h"

#include "editor/SyntaxScheme.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

namespace modMain {

namespace {

const QString kColorTable = QStringLiteral("{\\colortbl ");

// The output text, written in place: the colouriser puts a short prefix before
// nearly every piece, so an append must cost little more than its copy. It is
// sized once from an estimate and handed over without a final copy.
class TextBuffer {
public:
    void reserve(qsizetype capacity) { grow(capacity); }
    void append(QStringView text) {
        const qsizetype n = text.size();
        if (m_size + n > m_capacity)
            grow(std::max(m_size + n, m_capacity * 2));
        char16_t* to = m_data + m_size;
        const char16_t* from = text.utf16();
        if (n <= 16) { // prefixes and short pieces: cheaper than a call
            for (qsizetype i = 0; i < n; ++i)
                to[i] = from[i];
        } else {
            std::memcpy(to, from, static_cast<std::size_t>(n) * sizeof(char16_t));
        }
        m_size += n;
    }
    void append(const QString& text) { append(QStringView(text)); }
    char16_t* data() { return m_data; }
    qsizetype size() const { return m_size; }
    void truncate(qsizetype size) { m_size = std::min(m_size, size); }
    QString take() {
        m_text.truncate(m_size);
        m_data = nullptr;
        m_size = m_capacity = 0;
        return std::move(m_text);
    }

private:
    void grow(qsizetype capacity) {
        if (capacity <= m_capacity)
            return;
        m_text.resize(
            std::max(capacity, m_text.capacity())); // keeps what was written; the rest is not initialised
        m_data = reinterpret_cast<char16_t*>(m_text.data());
        m_capacity = m_text.size();
    }

    QString m_text;
    char16_t* m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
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

class Colorizer {
public:
    Colorizer() : m_case(CurrentCase()) {
        const SyntaxScheme& scheme = CurrentSyntaxScheme();
        for (int i = 0; i < SyntaxScheme::EntryCount; ++i)
            m_prefix[static_cast<std::size_t>(i)] = scheme[i].RTFPrefix;
    }

    TextBuffer& out() { return m_out; }
    QString result() { return m_out.take(); }

    void Prefix(int entry) { m_out.append(m_prefix[static_cast<std::size_t>(entry)]); }
    void Piece(int entry, QStringView text) {
        Prefix(entry);
        m_out.append(text);
    }

    void Tag(QStringView tag, bool& style, bool& vbs, bool& js);
    void StyleSheet(QStringView text);
    void PerlLine(QStringView line);
    void Html(QStringView body, bool asp, const std::function<void(qsizetype)>& progress);
    void Perl(QStringView body, const std::function<void(qsizetype)>& progress);

private:
    void StyleBlocks(QStringView t);

    Case m_case;
    std::array<QString, SyntaxScheme::EntryCount> m_prefix;
    TextBuffer m_out;
};

void Colorizer::Tag(QStringView tag, bool& style, bool& vbs, bool& js) {
    const qsizetype n = tag.size();
    if (n <= 1) {
        Piece(1, tag);
        return;
    }
    // The name ends at a blank, tab, CR LF or ">"; in RTF also where a control
    // word (the \par of a tag that spans lines) begins.
    qsizetype e = n;
    bool atControl = false;
    for (qsizetype i = 1; i < n; ++i) {
        const QChar c = tag[i];
        if (c == u' ' || c == u'\t' || c == u'>' || (c == u'\r' && i + 1 < n && tag[i + 1] == u'\n')) {
            e = i;
            break;
        }
        if (c == u'\\' && i + 1 < n) {
            if (IsAsciiLetter(tag[i + 1].unicode())) {
                e = i;
                atControl = true;
                break;
            }
            ++i; // an escaped symbol (\\, \{, \', ...) is part of the name
        }
    }
    const bool hasGt = tag.contains(u'>');
    QStringView name;
    if (tag[1] == u'/') {
        name = tag.mid(2, std::max<qsizetype>(0, e - 2));
    } else if (tag[1] == u'!' || tag[1] == u'?') {
        Piece(8, tag);
        return;
    } else {
        name = tag.mid(1, e - 1);
        if (name.compare(QLatin1String("STYLE"), Qt::CaseInsensitive) == 0)
            style = true;
        else if (name.compare(QLatin1String("SCRIPT"), Qt::CaseInsensitive) == 0)
            (tag.contains(QLatin1String("vbscript"), Qt::CaseInsensitive) ? vbs : js) = true;
    }
    const int category = Category(name, Qt::CaseInsensitive);
    const qsizetype headEnd = atControl || e == n ? e : e + 1;
    Prefix(category);
    AppendRtfInCase(m_out, tag.left(headEnd), m_case);

    qsizetype stop = headEnd;
    while (true) {
        const qsizetype open = tag.indexOf(u'"', stop);
        if (open < 0)
            break;
        Prefix(category);
        AppendRtfInCase(m_out, tag.mid(stop, open - stop), m_case);
        const qsizetype close = tag.indexOf(u'"', open + 1);
        if (close < 0) {
            const qsizetype end = std::max(open, hasGt ? n - 1 : n);
            Piece(0, tag.mid(open, end - open));
            stop = end;
            break;
        }
        Piece(0, tag.mid(open, close + 1 - open));
        stop = close + 1;
    }
    Prefix(category);
    AppendRtfInCase(m_out, tag.mid(stop), m_case);
}

void Colorizer::StyleSheet(QStringView text) {
    QString t = text.toString();
    t.replace(QLatin1String("\\{"), QLatin1String("{"));
    t.replace(QLatin1String("\\}"), QLatin1String("}"));
    if (t.startsWith(QLatin1String("<!--")))
        t.replace(0, 4, m_prefix[8] + QLatin1String("<!--") + m_prefix[0]);
    if (t.endsWith(QLatin1String("-->")))
        t.replace(t.size() - 3, 3, m_prefix[8] + QLatin1String("-->"));
    const qsizetype from = m_out.size();
    StyleBlocks(t);
    // Braces of the text are escaped again; the prefixes hold none.
    const QString written = QString(reinterpret_cast<const QChar*>(m_out.data() + from), m_out.size() - from);
    m_out.truncate(from);
    qsizetype plain = 0;
    for (qsizetype i = 0; i < written.size(); ++i) {
        if (written[i] == u'{' || written[i] == u'}') {
            m_out.append(QStringView(written).mid(plain, i - plain));
            m_out.append(written[i] == u'{' ? QStringView(u"\\{") : QStringView(u"\\}"));
            plain = i + 1;
        }
    }
    m_out.append(QStringView(written).mid(plain));
}

void Colorizer::StyleBlocks(QStringView t) {
    const qsizetype n = t.size();
    qsizetype done = 0;
    while (true) {
        const qsizetype open = t.indexOf(u'{', done);
        if (open < 0)
            break;
        const qsizetype close = t.indexOf(u'}', open + 1);
        const bool hasClose = close >= 0;
        const qsizetype blockEnd = hasClose ? close : n; // one past the declarations
        Piece(0, t.mid(done, open - done));
        Piece(9, u"{");
        qsizetype d = open; // the last character taken
        while (true) {
            const QStringView block = t.left(blockEnd); // searches stay inside the block
            const qsizetype colon = block.indexOf(u':', d + 1);
            if (colon < 0)
                break;
            const qsizetype semi = block.indexOf(u';', d + 1);
            const bool hasSemi = semi >= 0;
            if (hasSemi && semi < colon) {
                // "a;" before the next ":": no declaration, copied in the plain look.
                Piece(0, t.mid(d + 1, semi + 1 - (d + 1)));
                d = semi;
                continue;
            }
            const qsizetype valueEnd = std::max(colon + 1, hasSemi ? semi : hasClose ? close : n - 1);
            Piece(10, t.mid(d + 1, colon - (d + 1)));
            Piece(0, u":");
            Piece(11, t.mid(colon + 1, valueEnd - (colon + 1)));
            if (hasSemi) {
                Piece(0, u";");
                d = semi;
            } else {
                d = valueEnd - 1;
            }
        }
        if (hasClose) {
            Piece(0, t.mid(d + 1, close - (d + 1)));
            Piece(9, u"}");
            done = close + 1;
        } else {
            Piece(0, t.mid(d + 1));
            done = n;
        }
    }
    Piece(0, t.mid(done));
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

void Colorizer::Html(QStringView body, bool asp, const std::function<void(qsizetype)>& progress) {
    const qsizetype n = body.size();
    const qsizetype lastGt = body.lastIndexOf(u'>');
    qsizetype done = 0;
    bool style = false;
    bool vbs = false;
    bool js = false;
    while (true) {
        progress(done);
        const qsizetype p = body.indexOf(u'<', done);
        if (p < 0)
            break;
        Piece(0, body.mid(done, p - done));
        if (asp && p + 1 < n && body[p + 1] == u'%') {
            const qsizetype end = body.indexOf(u"%>", p + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            Piece(12, body.mid(p, stop - p));
            done = stop;
            if (end < 0)
                break;
            continue;
        }
        if (body.mid(p, 4) == u"<!--") {
            const qsizetype end = body.indexOf(u"-->", p + 4);
            const qsizetype stop = end < 0 ? n : end + 3;
            const QStringView comment = body.mid(p, stop - p);
            if (style)
                StyleSheet(comment);
            else
                Piece(8, comment); // comments of script blocks take entry 8 as well
            done = stop;
            if (end < 0)
                break;
            continue;
        }
        // The tag ends at the first ">" or before the first "<", whichever comes
        // first; each search stops at the other, so no stretch is read twice.
        const qsizetype lt = body.indexOf(u'<', p + 1);
        const qsizetype limit = lt < 0 ? n : lt;
        const qsizetype gt = body.mid(p + 1, limit - (p + 1)).indexOf(u'>');
        style = vbs = js = false;
        const qsizetype stop = gt >= 0 ? p + 1 + gt + 1 : limit;
        Tag(body.mid(p, stop - p), style, vbs, js);
        done = stop;
        if (gt < 0 && lastGt < p)
            break; // no ">" anywhere after the tag
    }
    Piece(0, body.mid(done));
}

void Colorizer::Perl(QStringView body, const std::function<void(qsizetype)>& progress) {
    qsizetype pos = 0;
    qsizetype lastFeed = 0;
    while (true) {
        progress(lastFeed);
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

// Progress of a scan: the bar moves when the rounded percentage changes.
class ProgressReporter {
public:
    ProgressReporter(qsizetype length, bool show)
        : m_length(length), m_target(show ? ColorizeProgressTarget() : nullptr) {}

    void operator()(qsizetype position) {
        if (!m_target || m_length <= 0)
            return;
        const int percent =
            static_cast<int>(std::nearbyint(100.0 * static_cast<double>(position) / m_length));
        if (percent != m_last) {
            m_last = percent;
            m_target->SetValue(percent);
        }
    }

private:
    qsizetype m_length;
    ColorizerProgress* m_target;
    int m_last = 0;
};

// Room for the coloured text: tag-dense HTML grows to about three times its
// size; room never written costs no memory.
qsizetype EstimatedSize(QStringView text) {
    return text.size() * 4 + 4096;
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
    c.Tag(TagText, StyleBlock, VBScriptBlock, JavaScriptBlock);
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

QString ColorizeRTF(const QString& Text, int DocType, bool ShowProgress) {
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
    Colorizer c;
    TextBuffer& out = c.out();
    out.reserve(EstimatedSize(Text));
    out.append(split.header);
    out.append(ColorTable());
    c.Prefix(0);
    ProgressReporter progress(split.body.size(), ShowProgress);
    const auto report = [&progress](qsizetype position) { progress(position); };
    switch (DocType) {
    case 0:
    case 4:
        c.Html(split.body, DocType == 4, report);
        break;
    case 2:
        c.Perl(split.body, report);
        break;
    case 3:
        c.Prefix(0);
        c.StyleSheet(split.body);
        break;
    default:
        c.Piece(0, split.body);
        break;
    }
    out.append(u"}");
    return c.result();
}

} // namespace modMain
