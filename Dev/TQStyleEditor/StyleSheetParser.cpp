#include "Dev/TQStyleEditor/StyleSheetParser.h"

#include "Dev/TQStyleEditor/CssScan.h"

#include <algorithm>

namespace styleeditor {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool isSpace(QChar ch) {
    return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n';
}

// Every line end as CR LF: the tree keeps one kind, whatever the file had.
QString crLfLines(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / 32);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == u'\r') {
            out += kCrLf;
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (ch == u'\n') {
            out += kCrLf;
        } else {
            out += ch;
        }
    }
    return out;
}

// Comments and the markers "<!--" and "-->" (allowed around a sheet kept
// in a page) are no rules; they go with the rule that follows.
qsizetype noteEnd(const QString& text, qsizetype at) {
    if (text[at] == u'/' && at + 1 < text.size() && text[at + 1] == u'*')
        return CommentEnd(text, at);
    if (QStringView(text).mid(at).startsWith(u"<!--"))
        return at + 4;
    if (QStringView(text).mid(at).startsWith(u"-->"))
        return at + 3;
    return -1;
}

bool isLeadingAtRule(const QString& rule) {
    for (const char* name : {"@charset", "@import", "@namespace"}) {
        if (rule.startsWith(QLatin1String(name), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The end of the @-rule at `at`: after its ";" or after the "}" of its block.
qsizetype atRuleEnd(const QString& text, qsizetype at) {
    const qsizetype stop = FindOutside(text, at, u";{");
    if (stop < 0)
        return text.size();
    if (text[stop] == u';')
        return stop + 1;
    const qsizetype close = BlockEnd(text, stop);
    return close < 0 ? text.size() : close + 1;
}

// Whether the block's last declaration is closed, so that another block can
// follow it: its last character outside trailing comments and blanks is a
// ";" (or a brace), or it has no declaration at all.
bool endsWithSeparator(const QString& block) {
    QStringView rest(block);
    for (;;) {
        rest = rest.trimmed();
        if (!rest.endsWith(u"*/"))
            break;
        const qsizetype open = rest.lastIndexOf(u"/*");
        if (open < 0)
            break;
        rest = rest.left(open);
    }
    return rest.isEmpty() || rest.endsWith(u';') || rest.endsWith(u'}') || rest.endsWith(u'{');
}

class Parser {
public:
    Parser(const QString& text, StyleSheetModel& model) : m_text(crLfLines(text)), m_model(model) {}

    int run() {
        qsizetype i = 0;
        while (i < m_text.size()) {
            const QChar ch = m_text[i];
            if (isSpace(ch)) {
                ++i;
            } else if (const qsizetype end = noteEnd(m_text, i); end >= 0) {
                keepNote(i, end);
                i = end;
            } else if (ch == u'@') {
                i = atRule(i);
            } else if (ch == u'}' || ch == u';') {
                keepNote(i, i + 1);
                ++i;
            } else {
                i = rule(i);
            }
        }
        m_model.trailingText = m_pending;
        return m_last;
    }

private:
    void keepNote(qsizetype from, qsizetype to) {
        while (to > from && isSpace(m_text[to - 1]))
            --to;
        if (!m_pending.isEmpty())
            m_pending += kCrLf;
        m_pending += QStringView(m_text).mid(from, to - from);
    }

    QString takePending() {
        QString pending = m_pending;
        m_pending.clear();
        return pending;
    }

    qsizetype atRule(qsizetype at) {
        const qsizetype end = atRuleEnd(m_text, at);
        QString rule = m_text.mid(at, end - at).trimmed();
        const QString pending = takePending();
        if (!pending.isEmpty())
            rule.prepend(pending + kCrLf);
        (isLeadingAtRule(m_text.mid(at, 16)) ? m_model.leadingAtRules : m_model.trailingAtRules).append(rule);
        return end;
    }

    qsizetype rule(qsizetype at) {
        const qsizetype open = FindOutside(m_text, at, u"{");
        if (open < 0) {
            keepNote(at, m_text.size());
            return m_text.size();
        }
        const qsizetype close = BlockEnd(m_text, open);
        const qsizetype end = close < 0 ? m_text.size() : close;
        const QStringList parts = SelectorParts(m_text.mid(at, open - at));
        if (parts.isEmpty()) {
            keepUnnamedRule(at, close < 0 ? m_text.size() : close + 1);
        } else {
            // A block the text never closes is closed where the text ends,
            // blocks nested in it too, so that the sheet written reads back
            // the same.
            QString inside = m_text.mid(open + 1, end - open - 1);
            if (close < 0) {
                if (EndsInOpenComment(m_text, open))
                    inside += QStringLiteral("*/");
                // On a line of their own: a string left open ends at the line end.
                if (const int nested = OpenBlocksAtEnd(m_text, open) - 1; nested > 0)
                    inside += kCrLf + QString(nested, u'}');
            }
            addRule(parts, inside);
        }
        return close < 0 ? m_text.size() : close + 1;
    }

    void keepUnnamedRule(qsizetype at, qsizetype end) {
        QString rule = m_text.mid(at, end - at).trimmed();
        const QString pending = takePending();
        if (!pending.isEmpty())
            rule.prepend(pending + kCrLf);
        m_model.trailingAtRules.append(rule);
    }

    void addRule(const QStringList& parts, const QString& inside) {
        QString container;
        int node = -1;
        for (const QString& part : parts)
            node = AddSelectorNode(m_model, part, container);
        StyleNode& target = m_model.Node(node);
        const QString pending = takePending();
        if (!pending.isEmpty())
            target.comments += pending + kCrLf;
        const QString block = NormalBlock(inside);
        if (!block.isEmpty() && !endsWithSeparator(target.tag))
            target.tag.insert(target.tag.size() - 2, u';');
        target.tag += block;
        m_last = node;
    }

    const QString m_text;
    StyleSheetModel& m_model;
    QString m_pending;
    int m_last = StyleSheetModel::Root;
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
    if (container.isEmpty()) {
        if (selector.startsWith(u'#'))
            container = QStringLiteral("ids");
        else if (selector.startsWith(u'.'))
            container = QStringLiteral("classes");
        else
            container = QStringLiteral("tags");
    }
    const QString key = container + u' ' + selector;
    int node = model.Find(key);
    if (node < 0) {
        const int parent = model.Find(container);
        if (parent < 0)
            return -1;
        node = model.Add(parent, selector, SelectorImage(selector));
    }
    container = key;
    return node;
}

QStringList SelectorParts(const QString& selector) {
    QStringList parts;
    // Each part is a node a level deeper, keyed by all the parts before it:
    // the parts past the last level stay together in one node, so that a
    // selector of thousands of parts costs no more than its own length.
    constexpr qsizetype kMaxLevels = 16;
    qsizetype i = 0;
    int depth = 0;
    QString part;
    auto flush = [&] {
        while (part.endsWith(u' '))
            part.chop(1);
        if (!part.isEmpty())
            parts.append(part);
        part.clear();
    };
    while (i < selector.size()) {
        const QChar ch = selector[i];
        if (ch == u'/' && i + 1 < selector.size() && selector[i + 1] == u'*') {
            const qsizetype end = CommentEnd(selector, i);
            part += QStringView(selector).mid(i, end - i);
            i = end;
            continue;
        }
        if (ch == u'"' || ch == u'\'') {
            const qsizetype end = StringEnd(selector, i);
            part += QStringView(selector).mid(i, end - i);
            i = end;
            continue;
        }
        if (ch == u'(' || ch == u'[')
            ++depth;
        else if ((ch == u')' || ch == u']') && depth > 0)
            --depth;
        const bool separator = isSpace(ch) && depth == 0;
        if (!separator)
            part += isSpace(ch) ? u' ' : ch;
        else if (parts.size() < kMaxLevels - 1)
            flush();
        else if (!part.isEmpty() && !part.endsWith(u' '))
            part += u' ';
        ++i;
    }
    flush();
    return parts;
}

QString NormalBlock(const QString& inside) {
    // Blanks (not TABs or line ends) off both ends.
    const QString lines = crLfLines(inside);
    const auto notBlank = [](QChar ch) { return ch != u' '; };
    const auto first = std::find_if(lines.cbegin(), lines.cend(), notBlank);
    const auto last = std::find_if(lines.crbegin(), lines.crend(), notBlank).base();
    QString block = first < last ? QString(first, last - first) : QString();
    if (block.startsWith(kCrLf))
        block.remove(0, 2);
    if (!block.isEmpty() && !block.endsWith(kCrLf))
        block += kCrLf;
    return block;
}

int ParseStyleSheet(const QString& text, StyleSheetModel& model) {
    return Parser(text, model).run();
}

} // namespace styleeditor
