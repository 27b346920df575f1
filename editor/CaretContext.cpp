#include "editor/CaretContext.h"

#include "core/TagText.h"

#include <QChar>
#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

namespace editor {

namespace {

// Searches over the document with the 1-based positions the results use. A
// backward search only ever needs to reach back as far as the construct it
// decides about, so each takes a floor below which it stops looking; that
// keeps a keystroke in a large document from walking all the text before it.
class Scanner {
public:
    explicit Scanner(const platform::SplitText& text) : t(text), len(static_cast<int>(text.size())) {}

    int length() const { return len; }
    const platform::SplitText& text() const { return t; }

    // 1-based position of the last `pat` lying wholly within the first
    // `limit` characters and starting after position `floor`; 0 if none.
    // Only the places of its first character are tried: with no floor near,
    // a page without the pattern before the caret is otherwise walked a
    // character at a time.
    int lastBefore(std::u16string_view pat, int limit, int floor = 0) const {
        const int n = static_cast<int>(pat.size());
        for (int s = lastIndexOf(pat[0], std::min(limit, len) - n); s >= floor && s >= 0;
             s = lastIndexOf(pat[0], s - 1)) {
            if (matchesAt(pat, s))
                return s + 1;
        }
        return 0;
    }

    // The later of the last `a` and the last `b` within the first `limit`
    // characters: which one it was, and its 1-based position (0 for none).
    struct Either {
        bool isA = false;
        int pos = 0;
    };
    Either lastOfEither(std::u16string_view a, std::u16string_view b, int limit) const {
        const std::size_t shared = a.find_first_of(b);
        if (shared == std::u16string_view::npos)
            return lastOfEitherEachPosition(a, b, limit);
        // Every match holds the shared character, so only the places of that
        // character are tried: before a caret in a large page with no
        // comment, the search otherwise walks every character before it.
        const char16_t key = a[shared];
        const int top = std::min(limit, len);
        Either best{false, -1};
        const auto tryAt = [&](std::u16string_view pat, bool isA, int p) {
            for (std::size_t k = pat.find(key); k != std::u16string_view::npos; k = pat.find(key, k + 1)) {
                const int s = p - static_cast<int>(k);
                if (s > best.pos && s >= 0 && s + static_cast<int>(pat.size()) <= top && matchesAt(pat, s))
                    best = {isA, s};
            }
        };
        // A match found from a later place starts after every match a place
        // before it can give, once that place lies before the match.
        for (int p = lastIndexOf(key, top - 1); p > best.pos; p = lastIndexOf(key, p - 1)) {
            tryAt(a, true, p);
            tryAt(b, false, p);
        }
        return best.pos < 0 ? Either{} : Either{best.isA, best.pos + 1};
    }

    // 1-based position of the first `pat` starting at position `from` or
    // later and, when `stop` is given, before position `stop`; 0 if none. A
    // search from position 0 or below cannot run and finds nothing.
    int firstFrom(std::u16string_view pat, int from, int stop = -1) const {
        if (from < 1)
            return 0;
        const int n = static_cast<int>(pat.size());
        const int last = stop < 0 ? len - n : std::min(stop - 2, len - n);
        for (int s = from - 1; s <= last; ++s) {
            if (matchesAt(pat, s))
                return s + 1;
        }
        return 0;
    }

    bool startsAt(std::u16string_view pat, int pos) const { return pos >= 1 && matchesAt(pat, pos - 1); }

    // The character at 1-based position `pos` (within the text).
    char16_t at(int pos) const { return t[static_cast<std::size_t>(pos - 1)]; }

    // The characters from position `from` to position `to`, both included.
    QString mid(int from, int to) const {
        from = std::max(from, 1);
        to = std::min(to, len);
        if (to < from)
            return {};
        return QString::fromStdU16String(
            t.copy(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to)));
    }

private:
    Either lastOfEitherEachPosition(std::u16string_view a, std::u16string_view b, int limit) const {
        const int start = std::min(limit, len) - static_cast<int>(std::min(a.size(), b.size()));
        for (int s = start; s >= 0; --s) {
            const char16_t ch = t[s];
            if (ch == a[0] && s + static_cast<int>(a.size()) <= limit && matchesAt(a, s))
                return {true, s + 1};
            if (ch == b[0] && s + static_cast<int>(b.size()) <= limit && matchesAt(b, s))
                return {false, s + 1};
        }
        return {};
    }

    bool matchesAt(std::u16string_view pat, int s) const {
        return s >= 0 && t.matches(static_cast<std::size_t>(s), pat);
    }

    // 0-based index of the last `c` at or before index `from`; -1 if none.
    int lastIndexOf(char16_t c, int from) const {
        if (from < 0)
            return -1;
        const std::size_t hit = t.lastIndexOf(c, static_cast<std::size_t>(from));
        return hit == std::u16string_view::npos ? -1 : static_cast<int>(hit);
    }

    platform::SplitText t;
    int len;
};

// Blanks only: the trimming the stored tag names expect.
QString trimBlanks(const QString& s) {
    int a = 0;
    int b = s.size();
    while (a < b && s[a] == u' ')
        ++a;
    while (b > a && s[b - 1] == u' ')
        --b;
    return s.mid(a, b - a);
}

int minFound(std::initializer_list<int> positions, int fallback) {
    int best = fallback;
    for (int p : positions) {
        if (p > 0 && p < best)
            best = p;
    }
    return best;
}

// Property or value inside braces, over the first k characters of `text`.
int styleSubContext(const Scanner& sc, int k) {
    const Scanner::Either brace = sc.lastOfEither(u"{", u"}", k);
    if (!brace.isA || brace.pos == 0)
        return SubNone;
    const int bo = brace.pos;
    const int colon = sc.lastBefore(u":", k, bo);
    if (colon == 0)
        return SubStyleProperty;
    const int semi = sc.lastBefore(u";", k, colon);
    return semi < colon ? SubStyleValue : SubStyleProperty;
}

class HtmlAnalysis {
public:
    HtmlAnalysis(const platform::SplitText& text, int caret, bool asp, const platform::TextMarks* comments,
                 const platform::TextMarks* blocks)
        : sc(text), c(caret), asp(asp), comments(comments), blocks(blocks) {}

    CaretContext run() {
        CaretContext r;
        if (asp && serverScript(r))
            return r;
        const int lt = markupOpenerBefore();
        const bool ltOpensComment = sc.startsAt(u"<!--", lt);
        // A tag ends at its first ">" outside a quoted value; a comment at any ">".
        const int close = lt == 0 || ltOpensComment ? 0 : tagClose(lt);
        const int gt = lt == 0                   ? 0
                       : ltOpensComment          ? sc.lastBefore(u">", c, lt - 1)
                       : close > 0 && close <= c ? close
                                                 : 0;
        const Scanner::Either comment = lastComment(c);
        const int co = comment.isA ? comment.pos : 0;
        const int cc = comment.isA ? 0 : comment.pos;
        if (lt == 0 || (gt > 0 && gt >= lt)) {
            if (cc < co)
                commentRule(r, co, false);
            else
                r.blockContent = blockAt(c);
            return r;
        }
        if (!ltOpensComment && co < lt && cc < lt && co <= cc) {
            // In script or style content a "<" begins no tag but the block's end tag.
            const int block = blockAt(lt - 1);
            if (block != 0 && !endTagAt(lt, block))
                r.blockContent = block;
            else
                tagRule(r, lt, close);
        } else if (ltOpensComment || cc < co) {
            commentRule(r, ltOpensComment ? lt : co, true);
        }
        return r;
    }

private:
    // The 1-based position of the ">" that ends the tag at `lt`; 0 when the
    // text ends first.
    int tagClose(int lt) const { return static_cast<int>(modMain::TagCloseAt(sc.text(), lt - 1)) + 1; }

    // The last "<!--" or "-->" within the first `limit` characters.
    Scanner::Either lastComment(int limit) const {
        if (!comments)
            return sc.lastOfEither(u"<!--", u"-->", limit);
        const auto mark = comments->lastWithin(static_cast<std::size_t>(std::min(limit, sc.length())));
        return mark ? Scanner::Either{mark->pattern == 0, static_cast<int>(mark->position) + 1}
                    : Scanner::Either{};
    }

    const platform::TextMarks& blockMarks() const {
        if (blocks)
            return *blocks;
        if (!ownBlocks) {
            ownBlocks.emplace(BlockMarkers());
            ownBlocks->rebuild(sc.text().copy(0, sc.text().size()));
        }
        return *ownBlocks;
    }

    // Whether a start or end tag of a block's element begins at the 0-based
    // index `at` with a name `nameLength` long: what follows the name ends it
    // (a "<" too, which cuts a tag short).
    bool wholeName(std::size_t at, std::size_t length) const {
        const platform::SplitText& text = sc.text();
        return at + length >= text.size() ||
               std::u16string_view(u" \t\r\n/><").find(text[at + length]) != std::u16string_view::npos;
    }

    // Whether position `p` begins the end tag of the block (CtxScriptBlock or CtxStyleBlock).
    bool endTagAt(int p, int block) const {
        const std::u16string& closer = BlockMarkers()[block == CtxScriptBlock ? 1 : 3];
        const platform::SplitText& text = sc.text();
        const auto at = static_cast<std::size_t>(p - 1);
        if (at + closer.size() > text.size())
            return false;
        for (std::size_t i = 0; i < closer.size(); ++i) {
            if (QChar(text[at + i]).toLower() != QChar(closer[i]))
                return false;
        }
        return wholeName(at, closer.size());
    }

    // The block (CtxScriptBlock, CtxStyleBlock) whose content holds the
    // point after the first `before` characters, or 0: the last start tag of
    // a SCRIPT or STYLE element before the point, outside comments, closed
    // by its ">" before the point and not ended by its end tag since.
    int blockAt(int before) const {
        const platform::TextMarks& marks = blockMarks();
        bool ended[2] = {false, false}; // script, style
        for (auto mark = marks.lastWithin(static_cast<std::size_t>(before)); mark;
             mark = marks.lastWithin(mark->position)) {
            const std::size_t length = marks.patterns()[static_cast<std::size_t>(mark->pattern)].size();
            const int kind = mark->pattern / 2;
            if (!wholeName(mark->position, length) || inComment(static_cast<int>(mark->position)))
                continue;
            if (mark->pattern % 2 == 1) {
                ended[kind] = true;
                continue;
            }
            if (ended[kind])
                return 0;
            const int from = static_cast<int>(mark->position + length) + 1;
            return sc.firstFrom(u">", from, before + 1) > 0 ? (kind == 0 ? CtxScriptBlock : CtxStyleBlock)
                                                            : 0;
        }
        return 0;
    }

    // Whether the 0-based index `at` lies in a comment.
    bool inComment(int at) const {
        const Scanner::Either comment = lastComment(at);
        return comment.isA && comment.pos > 0;
    }

    // The last "<" before the caret that opens markup: one followed by
    // anything but a letter, "/", "!", "?" or "%" ("Price <5 EUR", "a < b")
    // is text, as a browser reads it, and starts no tag that the lines
    // after it would stand in. A "<" just before the caret opens what is
    // being typed.
    int markupOpenerBefore() const {
        int lt = sc.lastBefore(u"<", c);
        while (lt > 0 && lt < c) {
            const char16_t next = sc.at(lt + 1);
            const bool opens = (next >= u'a' && next <= u'z') || (next >= u'A' && next <= u'Z') ||
                               next == u'/' || next == u'!' || next == u'?' || next == u'%';
            if (opens)
                break;
            lt = sc.lastBefore(u"<", lt - 1);
        }
        return lt;
    }

    bool serverScript(CaretContext& r) const {
        const Scanner::Either block = sc.lastOfEither(u"<%", u"%>", c);
        if (!block.isA || block.pos == 0)
            return false;
        r.currentTagComplete = true;
        r.context = CtxServerScript;
        r.tagStart = block.pos;
        const int close = sc.firstFrom(u"%>", block.pos);
        r.tagEnd = close + 1;
        if (close == 0) {
            r.tagEnd = sc.length();
            r.currentTagComplete = false;
        }
        return true;
    }

    void commentRule(CaretContext& r, int s, bool inside) const {
        r.currentTagComplete = true;
        r.context = CtxComment;
        r.tagStart = s;
        const int close = sc.firstFrom(u"-->", s);
        r.tagEnd = close + 2;
        if (close == 0) {
            r.tagEnd = sc.length() + 1;
            r.currentTagComplete = false;
        }
        const int p = sc.lastBefore(u"<", s - 1);
        if (p == 0)
            return;
        const int end = minFound({sc.firstFrom(u">", p, s), sc.firstFrom(u" ", p, s),
                                  sc.firstFrom(u"\r\n", p, s), sc.firstFrom(u"\t", p, s)},
                                 s);
        const QString name = trimBlanks(sc.mid(p + 1, end - 1)).toUpper();
        if (name == u"STYLE") {
            r.context = CtxStyleBlock;
            if (inside)
                r.tagStart = p;
            r.currentTag = sc.mid(r.tagStart + 1, r.tagEnd - 1);
            const int k = std::clamp(c - r.tagStart, 0, static_cast<int>(r.currentTag.size()));
            const std::u16string_view tag(reinterpret_cast<const char16_t*>(r.currentTag.utf16()),
                                          r.currentTag.size());
            r.subContext = styleSubContext(Scanner(tag), k);
        } else if (name == u"SCRIPT") {
            r.context = CtxScriptBlock;
        }
    }

    void tagRule(CaretContext& r, int lt, int g) const {
        tagExtent(r, lt, g);
        r.currentTagName = tagName(r.currentTag);
        r.context = (r.currentTagName.startsWith(u'!') || r.currentTagName.startsWith(u'?')) ? CtxDeclaration
                                                                                             : CtxTag;
        attribute(r, lt);
    }

    // `g` is the position of the tag's ">", 0 for none.
    void tagExtent(CaretContext& r, int lt, int g) const {
        const int n = sc.firstFrom(u"<", c + 1);
        r.tagStart = lt;
        if (g > 0 && !(n > 0 && n < g)) {
            r.currentTag = sc.mid(lt + 1, g - 1);
            r.tagEnd = g;
            r.currentTagComplete = true;
        } else if (n > 0) {
            r.currentTag = sc.mid(lt + 1, n - 1);
            r.tagEnd = n - 1;
            r.currentTagComplete = false;
        } else {
            r.currentTag = sc.mid(lt + 1, sc.length());
            r.tagEnd = sc.length();
            r.currentTagComplete = false;
        }
    }

    static QString tagName(const QString& tag) {
        int end = tag.size();
        for (int i = 0; i < tag.size(); ++i) {
            const QChar ch = tag[i];
            if (ch == u' ' || ch == u'\t' || ch == u'<' ||
                (ch == u'\r' && i + 1 < tag.size() && tag[i + 1] == u'\n')) {
                end = i;
                break;
            }
        }
        return trimBlanks(tag.left(end)).toUpper();
    }

    // Whether the caret stands in a quoted value, given `e`, the last "="
    // before the caret. With no "=" before the caret at all it does not.
    bool inQuotedValue(int e) const {
        const int a = c + 1;
        const int q1 = sc.firstFrom(u"\"", e);
        const int q2 = q1 > 0 ? sc.firstFrom(u"\"", q1 + 1) : 0;
        return !(q1 >= a || q1 < 1 || (q2 > 0 && q2 < a));
    }

    // Just after the last blank, Tab or line break within the first `limit`
    // characters and after `lt`; 0 when there is none.
    int attributeStart(int limit, int lt) const {
        const int blank = sc.lastBefore(u" ", limit, lt);
        const int tab = sc.lastBefore(u"\t", limit, lt);
        const int crlf = sc.lastBefore(u"\r\n", limit, lt);
        const int sep = std::max({blank, tab, crlf});
        if (sep == 0)
            return 0;
        return sep == crlf ? sep + 2 : sep + 1;
    }

    void attribute(CaretContext& r, int lt) const {
        r.subContext = SubNone;
        r.currentAttrName.clear();
        const int a = c + 1;
        // The last "=" matters only once a quote stands in this tag before
        // the caret, so the backward search for it waits until then.
        const bool quoteInTag = sc.lastBefore(u"\"", c, lt) > lt;
        const int e = quoteInTag ? sc.lastBefore(u"=", c) : 0;
        const bool quoted = quoteInTag && inQuotedValue(e);
        const int start = attributeStart(quoted ? e - 1 : c, lt);
        if (start <= r.tagStart + r.currentTagName.size())
            return;
        const int tagLimit = static_cast<int>(r.currentTag.size()) + r.tagStart + 1;
        const int end = minFound({sc.firstFrom(u" ", start, tagLimit), sc.firstFrom(u"\r\n", start, tagLimit),
                                  sc.firstFrom(u"\t", start, tagLimit), sc.firstFrom(u"=", start, tagLimit)},
                                 tagLimit);
        r.currentAttrName = sc.mid(start, end - 1).toUpper();
        if (trimBlanks(r.currentAttrName).isEmpty())
            return;
        const int f = sc.firstFrom(u"=", start);
        if (f > 0 && f < a && f == end)
            r.subContext = quoted ? SubQuotedValue : SubUnquotedValue;
        else
            r.subContext = SubAttrName;
    }

    Scanner sc;
    int c;
    bool asp;
    const platform::TextMarks* comments;
    const platform::TextMarks* blocks;
    mutable std::optional<platform::TextMarks> ownBlocks; // when the caller keeps none
};

// A "#" with an even number of double quotes before it in the line starts a
// comment; returns its 1-based place in the line, 0 when there is none.
int perlCommentPlace(std::u16string_view line) {
    int quotes = 0;
    for (int i = 0; i < static_cast<int>(line.size()); ++i) {
        if (line[i] == u'"')
            ++quotes;
        else if (line[i] == u'#' && quotes % 2 == 0)
            return i + 1;
    }
    return 0;
}

CaretContext perlAnalysis(const platform::SplitText& text, int c, bool previousComplete) {
    CaretContext r;
    r.currentTagComplete = previousComplete;
    // The caret's line runs from after the last line feed before the caret
    // to the next carriage return.
    int lineBegin = c;
    while (lineBegin > 0 && text[lineBegin - 1] != u'\n')
        --lineBegin;
    int lineEnd = lineBegin;
    while (lineEnd < static_cast<int>(text.size()) && text[lineEnd] != u'\r')
        ++lineEnd;
    const std::u16string line =
        text.copy(static_cast<std::size_t>(lineBegin), static_cast<std::size_t>(lineEnd));
    r.currentTag = QString::fromStdU16String(line);
    const int L = lineBegin + 1;
    const int h = perlCommentPlace(line);
    if (h > 0 && c + 1 >= L + h) {
        r.context = CtxComment;
        r.tagStart = L + h;
    }
    return r;
}

CaretContext styleSheetAnalysis(const platform::SplitText& text, int c, bool previousComplete) {
    CaretContext r;
    r.currentTagComplete = previousComplete;
    r.context = CtxStyleBlock;
    r.subContext = styleSubContext(Scanner(text), c);
    return r;
}

} // namespace

const std::vector<std::u16string>& CommentMarkers() {
    static const std::vector<std::u16string> markers = {u"<!--", u"-->"};
    return markers;
}

const std::vector<std::u16string>& BlockMarkers() {
    static const std::vector<std::u16string> markers = {u"<script", u"</script", u"<style", u"</style"};
    return markers;
}

CaretContext AnalyseCaret(const platform::SplitText& text, int caret, int docKind, bool previousComplete,
                          const platform::TextMarks* comments, const platform::TextMarks* blocks) {
    const int c = std::clamp(caret, 0, static_cast<int>(text.size()));
    switch (docKind) {
    case DocHtml:
    case DocAsp:
        return HtmlAnalysis(text, c, docKind == DocAsp, comments, blocks).run();
    case DocPerl:
        return perlAnalysis(text, c, previousComplete);
    case DocStyleSheet:
        return styleSheetAnalysis(text, c, previousComplete);
    default: {
        CaretContext r;
        r.currentTagComplete = previousComplete;
        return r;
    }
    }
}

} // namespace editor
