#include "tools/SyntaxChecker.h"

#include "core/TagText.h"
#include "editor/clsTag.h"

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
};

// A name ends at any white space, so a tag written one attribute per line
// keeps its own name.
bool endsName(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

class Walk {
public:
    QVector<SyntaxProblem> entries;

    void add(const QString& name, int code, int start, int end) {
        entries.append({name, code, start, end - start + 1});
    }

    // An end tag whose start tag is required: closes the innermost open
    // entry of its name, or reports what stands in between.
    void match(const QString& endName, int start, int end) {
        const QString name = endName.mid(1);
        int innermost = -1;
        int found = -1;
        for (int i = entries.size() - 1; i >= 0; --i) {
            if (entries[i].code & Marked)
                continue;
            if (innermost < 0)
                innermost = i;
            if (entries[i].name == name) {
                found = i;
                break;
            }
        }
        if (found < 0) {
            // Marked at once: a stray end tag must not make the next
            // correct end tag look like a nesting error.
            add(endName, NoStart | Marked, start, end);
            return;
        }
        for (int i = found + 1; i < entries.size(); ++i)
            entries[i].code |= Marked;
        if (found == innermost) {
            entries.removeAt(found);
            return;
        }
        entries[found].code = Nesting | Marked;
        add(endName, Nesting | Marked, start, end);
    }

    void tag(const QString& name, const clsTag* definition, int start, int end) {
        const bool isEnd = name.startsWith(u'/');
        if (!definition)
            add(name, Unknown | Marked, start, end);
        else if (isEnd && definition->EndTagRequired)
            match(name, start, end);
        else if (isEnd && !definition->EndTag)
            add(name, EndNotUsed | Marked, start, end);
        else if (!isEnd && definition->EndTagRequired)
            add(name, MissingEnd, start, end);
    }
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

// Drawings and formulas written in the page hold markup of their own
// vocabularies, which the tag database does not describe: the walk goes on
// at their end tag. Returns where to go on, or `from` when there is none.
qsizetype afterForeignContent(const QString& text, const QString& name, qsizetype from) {
    if (name != QLatin1String("SVG") && name != QLatin1String("MATH"))
        return from;
    const qsizetype end = text.indexOf(QStringLiteral("</") + name, from, Qt::CaseInsensitive);
    return end < 0 ? from : end;
}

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
                                       const SyntaxProgress& progress) {
    Walk walk;
    const bool xhtml = isXhtml(text);
    const qsizetype length = text.size();
    qsizetype from = 0;
    while (true) {
        const qsizetype open = text.indexOf(u'<', from);
        if (open < 0)
            break;
        const bool comment = QStringView(text).mid(open, 4) == u"<!--";
        if (progress)
            progress(int((open + 1) * 100 / length));
        qsizetype close = comment ? text.indexOf(QStringLiteral("-->"), open + 4)
                                  : modMain::TagCloseAt(QStringView(text), open);
        if (close < 0)
            break;
        if (comment) {
            from = close + 3;
            continue;
        }
        from = close + 1;
        // A declaration ("<!DOCTYPE html>") or a processing instruction
        // ("<?xml ...?>") is no tag.
        if (open + 1 < length && (text[open + 1] == u'!' || text[open + 1] == u'?'))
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
            from = afterForeignContent(text, key, from);
    }
    for (SyntaxProblem& entry : walk.entries)
        entry.code &= ~Marked;
    return walk.entries;
}

} // namespace tools
