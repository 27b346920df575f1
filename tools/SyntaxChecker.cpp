#include "tools/SyntaxChecker.h"

#include "editor/clsTag.h"

#include <QHash>

namespace tools {

namespace {

enum Code {
    MissingEnd = 1,
    EndNotUsed = 2,
    NoStart = 4,
    Unknown = 8,
    Nesting = 16,
    // The entry takes no further part in matching.
    Marked = 32,
    // A start tag its end tag closed: no problem.
    Removed = 64,
};

// A name ends at any white space, so a tag written one attribute per line
// keeps its own name.
bool endsName(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

class Walk {
public:
    void add(const QString& name, int code, int start, int end) {
        entries.append({name, code, start, end - start + 1});
    }

    // An end tag whose start tag is required: closes the innermost open
    // entry of its name, or reports what stands in between. The open entries
    // are kept as a stack, and per name, so that each end tag costs only the
    // entries it closes or marks, whatever stands open before them.
    void match(const QString& endName, int start, int end) {
        const auto named = m_openByName.find(endName.mid(1));
        if (named == m_openByName.end() || named->isEmpty()) {
            // Marked at once: a stray end tag must not make the next
            // correct end tag look like a nesting error.
            add(endName, NoStart | Marked, start, end);
            return;
        }
        const int found = named->constLast();
        if (found == m_open.constLast()) {
            close();
            entries[found].code |= Removed;
            return;
        }
        while (m_open.constLast() != found)
            entries[close()].code |= Marked;
        close();
        entries[found].code = Nesting | Marked;
        add(endName, Nesting | Marked, start, end);
    }

    void tag(const QString& name, const clsTag* definition, int start, int end) {
        const bool isEnd = name.startsWith(u'/');
        if (!definition) {
            add(name, Unknown | Marked, start, end);
        } else if (isEnd && definition->EndTagRequired) {
            match(name, start, end);
        } else if (isEnd && !definition->EndTag) {
            add(name, EndNotUsed | Marked, start, end);
        } else if (!isEnd && definition->EndTagRequired) {
            m_open.append(int(entries.size()));
            m_openByName[name].append(int(entries.size()));
            add(name, MissingEnd, start, end);
        }
    }

    // The problems in text order: matched pairs left out, marks cleared.
    QVector<SyntaxProblem> problems() {
        QVector<SyntaxProblem> result;
        result.reserve(entries.size());
        for (SyntaxProblem& entry : entries) {
            if (entry.code & Removed)
                continue;
            entry.code &= ~Marked;
            result.append(std::move(entry));
        }
        return result;
    }

private:
    // Takes the innermost open entry off both stacks; returns its index.
    int close() {
        const int index = m_open.takeLast();
        m_openByName[entries[index].name].removeLast();
        return index;
    }

    QVector<SyntaxProblem> entries;
    QVector<int> m_open; // indexes into entries of the start tags still open
    QHash<QString, QVector<int>> m_openByName;
};

// The name also ends at a "/" after its first character, so "<br/>" is BR;
// an end tag's own leading "/" stays part of its name.
QString tagName(const QString& text, int open, int close) {
    int end = open + 1;
    if (end < close && text[end] == u'/')
        ++end;
    while (end < close && !endsName(text[end]) && text[end] != u'/')
        ++end;
    return text.mid(open + 1, end - open - 1).toUpper();
}

// An XHTML page says so by its XML declaration, its document type or the
// XHTML name space; there "<x/>" is a whole element, as in any XML.
bool isXhtml(const QString& text) {
    return QStringView(text).trimmed().startsWith(u"<?xml") ||
           text.contains(QLatin1String("//DTD XHTML"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("http://www.w3.org/1999/xhtml"), Qt::CaseInsensitive);
}

// A name with a hyphen that starts with a letter is a custom element of the
// page's own scripts; like every such element it needs its end tag.
const clsTag* customElement(const QString& name) {
    static const clsTag custom = [] {
        clsTag tag;
        tag.EndTag = true;
        tag.EndTagRequired = true;
        return tag;
    }();
    return !name.isEmpty() && name[0].isLetter() && name.contains(u'-') ? &custom : nullptr;
}

// Where a tag could start: a "<" followed by a letter, "/", "!" or "?".
// Any other "<" ("a < b", "<3", "<%") is text.
bool startsTag(const QString& text, qsizetype open) {
    if (open + 1 >= text.size())
        return false;
    const QChar next = text[open + 1];
    return isAsciiLetter(next) || next == u'/' || next == u'!' || next == u'?';
}

// Reads a page's tags once from start to end. Each search that runs ahead of
// the tag at hand remembers where it failed, so that no stretch of the text
// is searched again for what it was already found not to hold.
class TagReader {
public:
    explicit TagReader(const QString& text) : m_text(text) {}

    // The ">" that ends the tag whose "<" is at open, or -1 when the text
    // ends first. A ">" inside a value opened by "=" and a quote does not
    // count, unless that quote is never closed: then the first ">" does.
    qsizetype tagEnd(qsizetype open) {
        const qsizetype length = m_text.size();
        for (qsizetype i = open + 1; i < length; ++i) {
            const QChar c = m_text[i];
            if (c == u'>')
                return i;
            if (c != u'=')
                continue;
            qsizetype q = i + 1;
            while (q < length && endsName(m_text[q]))
                ++q;
            if (q >= length || (m_text[q] != u'"' && m_text[q] != u'\''))
                continue;
            static const QString kDouble = QStringLiteral("\""), kSingle = QStringLiteral("'");
            const qsizetype closeQuote =
                find(m_text[q] == u'"' ? kDouble : kSingle, q + 1, Qt::CaseSensitive);
            if (closeQuote < 0)
                return find(QStringLiteral(">"), open + 1, Qt::CaseSensitive);
            i = closeQuote;
        }
        return -1;
    }

    // Where the walk goes on after the start tag whose name is key ends at
    // from: script, style sheet and text-area content is text up to the end
    // tag; drawings and formulas hold markup of their own vocabularies,
    // which the tag database does not describe. Either way the walk goes on
    // at the end tag, or at `from` when there is none.
    qsizetype afterContent(const QString& key, qsizetype from) {
        static const QStringList kOwnContent = {QStringLiteral("SCRIPT"), QStringLiteral("STYLE"),
                                                QStringLiteral("TEXTAREA"), QStringLiteral("SVG"),
                                                QStringLiteral("MATH")};
        if (!kOwnContent.contains(key))
            return from;
        // The end tag found last serves every later start tag before it:
        // near misses ("</scripts>") between are not walked again.
        EndTagSearch& last = m_endTags[key];
        if (!last.done || from < last.from || (last.at >= 0 && from > last.at))
            last = {true, from, endTagFrom(key, from)};
        return last.at < 0 ? from : last.at;
    }

private:
    // indexOf that remembers, per needle, the point from which it is known
    // to be missing.
    qsizetype find(const QString& needle, qsizetype from, Qt::CaseSensitivity cs) {
        const auto missing = m_missingFrom.constFind(needle);
        if (missing != m_missingFrom.constEnd() && from >= *missing)
            return -1;
        const qsizetype at = m_text.indexOf(needle, from, cs);
        if (at < 0)
            m_missingFrom.insert(needle, from);
        return at;
    }

    // The first end tag of the element named key at or after from, or -1.
    qsizetype endTagFrom(const QString& key, qsizetype from) {
        const QString endTag = QStringLiteral("</") + key;
        for (qsizetype at = from;;) {
            at = find(endTag, at, Qt::CaseInsensitive);
            if (at < 0)
                return -1;
            const qsizetype after = at + endTag.size();
            if (after >= m_text.size() || endsName(m_text[after]) || m_text[after] == u'>' ||
                m_text[after] == u'/')
                return at;
            at = after;
        }
    }

    // Where a search for an element's end tag started and what it found.
    struct EndTagSearch {
        bool done = false;
        qsizetype from = 0;
        qsizetype at = -1;
    };

    const QString& m_text;
    QHash<QString, qsizetype> m_missingFrom;
    QHash<QString, EndTagSearch> m_endTags;
};

} // namespace

QString SyntaxProblem::description() const {
    switch (code & ~Marked) {
    case MissingEnd:
        return QStringLiteral("This tag requires an end tag, but none was found.");
    case EndNotUsed:
        return QStringLiteral("An end tag was found but this tag does not use an end tag.");
    case NoStart:
        return QStringLiteral(
            "No starting tag was found for this closing tag, or it was closed too many times.");
    case Unknown:
        return QStringLiteral("This tag is unknown.");
    case Nesting:
        return QStringLiteral("Nesting error... check for mismatched tags.");
    default:
        return {};
    }
}

QString SyntaxProblem::icon() const {
    switch (code & ~Marked) {
    case Unknown:
        return QStringLiteral("tagquestion");
    case Nesting:
        return QStringLiteral("tagexclamation");
    default:
        return QStringLiteral("webstop");
    }
}

QString SyntaxProblem::tagText() const {
    return QString::number(start) + u',' + QString::number(length);
}

QVector<SyntaxProblem> CheckSyntaxText(const QString& text, const TagLookup& lookup,
                                       const modMain::RunProgress& progress) {
    Walk walk;
    TagReader reader(text);
    const bool xhtml = isXhtml(text);
    const qsizetype length = text.size();
    qsizetype from = 0;
    modMain::ProgressSteps steps(progress, length);
    while (true) {
        const qsizetype open = text.indexOf(u'<', from);
        if (open < 0)
            break;
        if (!steps.At(open))
            return {};
        if (!startsTag(text, open)) {
            from = open + 1;
            continue;
        }
        const bool comment = QStringView(text).mid(open, 4) == u"<!--";
        const qsizetype close = comment ? text.indexOf(QStringLiteral("-->"), open + 4) : reader.tagEnd(open);
        if (close < 0)
            break;
        if (comment) {
            from = close + 3;
            continue;
        }
        from = close + 1;
        // A declaration ("<!DOCTYPE html>") or a processing instruction
        // ("<?xml ...?>") is no tag.
        if (text[open + 1] == u'!' || text[open + 1] == u'?')
            continue;
        const QString name = tagName(text, int(open), int(close));
        const bool isEnd = name.startsWith(u'/');
        const QString key = isEnd ? name.mid(1) : name;
        const bool selfClosed = !isEnd && text[close - 1] == u'/';
        if (xhtml && selfClosed)
            continue;
        const clsTag* definition = lookup(key);
        walk.tag(name, definition ? definition : customElement(key), int(open), int(close));
        if (!isEnd && !selfClosed)
            from = reader.afterContent(key, from);
    }
    return walk.problems();
}

} // namespace tools
