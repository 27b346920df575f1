#include "Dev/TQStyleEditor/StyleSheetParser.h"

#include "Dev/TQStyleEditor/CssScan.h"
#include "core/CssTokens.h"

#include <algorithm>

namespace styleeditor {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool isSpace(QChar ch) {
    return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n' || ch == u'\f';
}

// An @charset rule ended by its ";" (one that the end of the text ends
// stays last, or it would take in what follows it).
bool isCharset(const SheetItem& item) {
    return item.node < 0 && item.text.startsWith(QLatin1String("@charset"), Qt::CaseInsensitive) &&
           item.text.endsWith(u';');
}

// Whether a backslash escapes the character at `at`.
bool escapedAt(QStringView text, qsizetype at) {
    qsizetype backslashes = 0;
    while (backslashes < at && text[at - 1 - backslashes] == u'\\')
        ++backslashes;
    return backslashes % 2 == 1;
}

// Whether the text ends in a blank that no backslash escapes ("\ " is part
// of a name).
bool endsInBlank(QStringView text) {
    return text.endsWith(u' ') && !escapedAt(text, text.size() - 1);
}

// Comments and the markers "<!--" and "-->" (allowed around a sheet kept
// in a page) are no rules; they are kept in their places.
qsizetype noteEnd(const QString& text, qsizetype at) {
    if (const qsizetype end = CommentAt(text, at); end >= 0)
        return end;
    if (QStringView(text).mid(at).startsWith(u"<!--"))
        return at + 4;
    if (QStringView(text).mid(at).startsWith(u"-->"))
        return at + 3;
    return -1;
}

int containerFor(const QString& part) {
    if (part.startsWith(u'#'))
        return StyleSheetModel::Ids;
    if (part.startsWith(u'.'))
        return StyleSheetModel::Classes;
    return StyleSheetModel::Tags;
}

class Parser {
public:
    Parser(const QString& text, StyleSheetModel& model, ParseReport& report)
        : m_text(ReadableText(text, report.syntaxErrors)), m_model(model), m_report(report) {}

    void run() {
        qsizetype i = 0;
        while (i < m_text.size()) {
            const QChar ch = m_text[i];
            if (isSpace(ch)) {
                ++i;
            } else if (const qsizetype end = noteEnd(m_text, i); end >= 0) {
                keep(i, end);
                i = end;
            } else if (ch == u'@') {
                i = atRule(i);
            } else if (ch == u'}' || ch == u';') {
                keepFault(i, i + 1);
                ++i;
            } else {
                i = rule(i);
            }
        }
        moveCharsetFirst();
    }

private:
    // Without the blanks after its last token: a line end that a string
    // holds stays.
    void keep(qsizetype from, qsizetype to) {
        qsizetype end = from;
        CssTokens tokens(QStringView(m_text).first(to), from);
        for (CssToken token; tokens.next(token);) {
            if (token.kind == CssToken::Kind::Blank)
                continue;
            end = token.end;
            // The blank or line end that closes an escape ("\31 "): the
            // line end written after the text closes it as well.
            while (token.kind == CssToken::Kind::Word && isSpace(m_text[end - 1]) &&
                   !escapedAt(m_text, end - 1))
                --end;
        }
        m_model.AppendText(m_text.mid(from, end - from));
    }

    // Text a CSS reader skips: kept, and the sheet marked as faulty.
    void keepFault(qsizetype from, qsizetype to) {
        keep(from, to);
        m_report.syntaxErrors = true;
    }

    // An @-rule ends after its ";" or after the "}" of its block.
    qsizetype atRule(qsizetype at) {
        const qsizetype stop = FindOutside(m_text, at, u";{");
        qsizetype end = m_text.size();
        if (stop >= 0 && m_text[stop] == u';')
            end = stop + 1;
        else if (const qsizetype close = stop < 0 ? -1 : BlockEnd(m_text, stop); close >= 0)
            end = close + 1;
        // An @-rule that the end of the text ends is one CSS drops.
        m_report.syntaxErrors = m_report.syntaxErrors || stop < 0;
        keep(at, end);
        return end;
    }

    qsizetype rule(qsizetype at) {
        const qsizetype open = FindOutside(m_text, at, u"{");
        if (open < 0) {
            keepFault(at, m_text.size());
            return m_text.size();
        }
        qsizetype close = BlockEnd(m_text, open);
        if (close < 0)
            close = m_text.size();
        const QStringList parts = SelectorParts(m_text.mid(at, open - at));
        // A rule that holds a bad string is one CSS drops, in whole or in
        // part: kept as written, it reads the same to every reader.
        if (parts.isEmpty() || HoldsBadString(m_text, at, close))
            keepFault(at, std::min(close + 1, m_text.size()));
        else
            addRule(parts, m_text.mid(open + 1, close - open - 1));
        return std::min(close + 1, m_text.size());
    }

    // Each part a node a level below the one before; the last part is the
    // rule's node, a new one when that selector already has a rule.
    void addRule(const QStringList& parts, const QString& inside) {
        int node = containerFor(parts.front());
        for (qsizetype k = 0; k < parts.size(); ++k) {
            int child = m_model.Child(node, parts[k]);
            if (child < 0 || (k == parts.size() - 1 && m_model.Node(child).rule))
                child = m_model.Add(node, parts[k], SelectorImage(parts[k]));
            node = child;
        }
        m_model.Node(node).tag = NormalBlock(inside);
        m_model.AppendRule(node);
    }

    // CSS reads @charset only at the very start: one that stands later
    // moves there, after any that already stand there.
    void moveCharsetFirst() {
        const std::vector<SheetItem>& items = m_model.Items();
        size_t leading = 0;
        while (leading < items.size() && isCharset(items[leading]))
            ++leading;
        for (size_t i = leading + 1; i < items.size(); ++i) {
            if (!isCharset(items[i]))
                continue;
            m_model.MoveItem(i, leading++);
            m_report.syntaxErrors = true;
            if (m_report.warnings.isEmpty())
                m_report.warnings.append(
                    QStringLiteral("The @charset rule did not stand at the start of the style sheet, where "
                                   "it must be: it has been moved there."));
        }
    }

    const QString m_text;
    StyleSheetModel& m_model;
    ParseReport& m_report;
};

} // namespace

QString SelectorImage(const QString& part) {
    if (part.startsWith(u'#'))
        return QStringLiteral("reddiamond");
    if (part.startsWith(u'.'))
        return QStringLiteral("greendiamond");
    return QStringLiteral("aquadiamond");
}

int AddSelectorNode(StyleSheetModel& model, const QString& selector, QString& container) {
    const int parent = container.isEmpty() ? containerFor(selector) : model.Find(container);
    if (parent < 0)
        return -1;
    int node = model.Child(parent, selector);
    if (node < 0)
        node = model.Add(parent, selector, SelectorImage(selector));
    container = model.Key(node);
    return node;
}

namespace {

// Whether the selector is compound selectors joined by blanks alone: only
// then does each part stand for a selector of its own ("h1," of a list, a
// ">" or the digits after an escape do not).
bool joinedByBlanksOnly(const QString& selector) {
    return !selector.contains(u'\\') && FindOutside(selector, 0, u",>+~") < 0;
}

// Appends a word with the blank, TAB or line end that closes an escape in
// it ("\31 ") as one blank, as the selector's other blanks are.
void appendWord(QString& part, QStringView word) {
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (!isSpace(word[i]))
            part += word[i];
        else if (word[i] != u'\r' || i + 1 >= word.size() || word[i + 1] != u'\n')
            part += u' ';
    }
}

} // namespace

QStringList SelectorParts(const QString& selector) {
    QStringList parts;
    const bool split = joinedByBlanksOnly(selector);
    // Each part is a node a level deeper, keyed by all the parts before it:
    // the parts past the last level stay together in one node, so that a
    // selector of thousands of parts costs no more than its own length.
    constexpr qsizetype kMaxLevels = 16;
    int depth = 0;
    QString part;
    // Whether the part ends in the blank that stands for a run of blanks
    // (not the one that closes an escape, which the run comes after).
    bool separated = false;
    const auto flush = [&] {
        while (endsInBlank(part))
            part.chop(1);
        if (!part.isEmpty())
            parts.append(part);
        part.clear();
    };
    bool afterBackslash = false;
    CssTokens tokens(selector);
    for (CssToken token; tokens.next(token);) {
        QStringView text = QStringView(selector).sliced(token.begin, token.size());
        if (afterBackslash && token.kind == CssToken::Kind::Blank) {
            // A blank in place of the line end after a backslash would be
            // an escaped blank, a part of a name.
            const qsizetype lineEnd = text.startsWith(kCrLf) ? 2 : 1;
            part += text.first(lineEnd);
            text = text.sliced(lineEnd);
            separated = false;
        }
        afterBackslash = token.is(u'\\');
        if (text.isEmpty())
            continue;
        if (token.kind == CssToken::Kind::Blank) {
            if (depth > 0)
                part += QString(text.size(), u' ');
            else if (split && parts.size() < kMaxLevels - 1)
                flush();
            else if (!part.isEmpty() && !separated)
                part += u' ';
            separated = depth == 0 && !part.isEmpty();
            continue;
        }
        if (token.is(u'(') || token.is(u'['))
            ++depth;
        else if ((token.is(u')') || token.is(u']')) && depth > 0)
            --depth;
        if (token.kind == CssToken::Kind::Word)
            appendWord(part, text);
        else
            part += text;
        separated = false;
    }
    flush();
    return parts;
}

QString NormalBlock(const QString& inside) {
    // Blanks (not TABs or line ends) off both ends.
    QStringView kept(inside);
    while (kept.startsWith(u' '))
        kept = kept.sliced(1);
    while (endsInBlank(kept))
        kept.chop(1);
    QString block = kept.toString();
    if (block.startsWith(kCrLf))
        block.remove(0, 2);
    if (!block.isEmpty() && !block.endsWith(kCrLf))
        block += kCrLf;
    return block;
}

ParseReport ParseStyleSheet(const QString& text, StyleSheetModel& model) {
    ParseReport report;
    Parser(text, model, report).run();
    return report;
}

} // namespace styleeditor
