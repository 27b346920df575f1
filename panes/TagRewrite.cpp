#include "panes/TagRewrite.h"

#include "core/CharacterReferences.h"
#include "core/TagAttributes.h"
#include "core/TagText.h"

#include <algorithm>
#include <vector>

namespace panes {

namespace {

using modMain::TagAttributeSpan;

QStringView nameOf(QStringView text, const TagAttributeSpan& a) {
    return text.mid(a.nameBegin, a.nameEnd - a.nameBegin);
}

const TagAttributeSpan* named(QStringView text, const std::vector<TagAttributeSpan>& spans,
                              QStringView name) {
    const auto found = std::find_if(spans.begin(), spans.end(), [&](const TagAttributeSpan& a) {
        return nameOf(text, a).compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == spans.end() ? nullptr : &*found;
}

QString valueOf(QStringView text, const TagAttributeSpan& a) {
    if (a.valueBegin < 0)
        return QString();
    return modMain::DecodeCharacterReferences(text.mid(a.valueBegin, a.valueEnd - a.valueBegin), true);
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Where an added attribute goes: after the last attribute or the name,
// before the blanks and the "/" of a "/>" that end the tag.
qsizetype insertionPoint(QStringView tag) {
    qsizetype at = modMain::TagCloseAt(tag, 0);
    if (at < 0)
        at = tag.size();
    if (at > 1 && tag[at - 1] == u'/')
        --at;
    while (at > 1 && isBlank(tag[at - 1]))
        --at;
    return at;
}

struct Edit {
    qsizetype at;
    qsizetype removed;
    QString inserted;
};

} // namespace

RewrittenTag TagWithOutput(const QString& tag, const QString& output, int entryOffset,
                           const QStringList& rowNames) {
    const std::vector<TagAttributeSpan> held = modMain::TagAttributeSpans(tag);
    const std::vector<TagAttributeSpan> wanted = modMain::TagAttributeSpans(output);
    // The added attributes go first: where one of the tag's own attributes
    // ends at the same place, it stays before them.
    std::vector<Edit> edits{{insertionPoint(tag), 0, QString()}};
    QString added;
    for (const TagAttributeSpan& w : wanted) {
        const QStringView name = nameOf(output, w);
        const TagAttributeSpan* h = named(tag, held, name);
        if (!h) {
            added += u' ' + output.mid(w.nameBegin, w.end - w.nameBegin);
            continue;
        }
        // The value the output writes for a flag row is its presence.
        if (w.valueBegin < 0 || (h->valueBegin >= 0 && valueOf(tag, *h) == valueOf(output, w)))
            continue;
        edits.push_back({h->nameEnd, h->end - h->nameEnd, output.mid(w.nameEnd, w.end - w.nameEnd)});
    }
    for (const TagAttributeSpan& h : held) {
        const QStringView name = nameOf(tag, h);
        if (named(output, wanted, name) || &h != named(tag, held, name) ||
            !rowNames.contains(name.toString(), Qt::CaseInsensitive))
            continue;
        qsizetype from = h.nameBegin;
        while (from > 0 && isBlank(tag[from - 1]))
            --from;
        edits.push_back({from, h.end - from, QString()});
    }
    edits.front().inserted = added;
    // From the end backwards, so that the places of the earlier ones hold.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at > b.at; });
    RewrittenTag out{tag};
    for (const Edit& e : edits)
        out.text.replace(e.at, e.removed, e.inserted);
    if (!tag.isEmpty() && modMain::TagCloseAt(QStringView(out.text), 0) < 0)
        out.text += u'>';
    const auto entry = std::find_if(wanted.begin(), wanted.end(),
                                    [&](const TagAttributeSpan& w) { return w.nameBegin == entryOffset; });
    if (entry != wanted.end()) {
        const std::vector<TagAttributeSpan> now = modMain::TagAttributeSpans(out.text);
        if (const TagAttributeSpan* a = named(out.text, now, nameOf(output, *entry))) {
            out.selectionStart = a->nameBegin;
            out.selectionLength = a->end - a->nameBegin;
        }
    }
    return out;
}

} // namespace panes
