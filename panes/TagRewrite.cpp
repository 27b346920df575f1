#include "panes/TagRewrite.h"

#include "core/TagAttributes.h"
#include "core/TagText.h"

#include <algorithm>
#include <vector>

namespace panes {

namespace {

using modMain::TagAttributes;
using modMain::TagAttributeSpan;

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

// Selects in `out` the attribute of the entry that starts at `entryAt` in `wanted`'s text.
void selectEntry(RewrittenTag& out, const TagAttributes& wanted, qsizetype entryAt) {
    const auto entry = std::find_if(wanted.spans().begin(), wanted.spans().end(),
                                    [&](const TagAttributeSpan& w) { return w.nameBegin == entryAt; });
    if (entry == wanted.spans().end())
        return;
    const TagAttributes now(out.text);
    if (const TagAttributeSpan* a = now.find(wanted.name(*entry))) {
        out.selectionStart = a->nameBegin;
        out.selectionLength = a->end - a->nameBegin;
    }
}

} // namespace

RewrittenTag TagWithOutput(const QString& tag, const QString& output, int entryOffset,
                           const QStringList& rowNames) {
    // The output starts with the tag's name, read as a tag's text is.
    const QString outputTag = u'<' + output;
    const TagAttributes held(tag);
    const TagAttributes wanted(outputTag);
    const auto isRow = [&](QStringView name) {
        return std::any_of(rowNames.begin(), rowNames.end(),
                           [&](const QString& row) { return modMain::SameMarkupName(row, name); });
    };
    // The added attributes go first: where one of the tag's own attributes
    // ends at the same place, it stays before them.
    std::vector<Edit> edits{{insertionPoint(tag), 0, QString()}};
    QString added;
    for (const TagAttributeSpan& w : wanted.spans()) {
        const TagAttributeSpan* h = held.find(wanted.name(w));
        if (!h) {
            added += u' ' + outputTag.mid(w.nameBegin, w.end - w.nameBegin);
            continue;
        }
        // The value the output writes for a flag row is its presence.
        if (!w.hasValue() || (h->hasValue() && held.value(*h) == wanted.value(w)))
            continue;
        edits.push_back({h->nameEnd, h->end - h->nameEnd, outputTag.mid(w.nameEnd, w.end - w.nameEnd)});
    }
    for (const TagAttributeSpan& h : held.spans()) {
        const QStringView name = held.name(h);
        if (wanted.find(name) || &h != held.find(name) || !isRow(name))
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
    selectEntry(out, wanted, entryOffset + 1);
    return out;
}

} // namespace panes
