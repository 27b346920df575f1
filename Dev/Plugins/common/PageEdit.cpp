/*
 * Merges several edits of one page into a single edit, and makes an edit on a page's text.
 */
#include "Dev/Plugins/common/PageEdit.h"

#include <algorithm>

PageEdit PageEdit::Spanning(QStringView page, QList<PageEdit> edits) {
    if (edits.isEmpty())
        return {};
    // The stable sort keeps edits at one place in the order the caller gave them.
    std::stable_sort(edits.begin(), edits.end(),
                     [](const PageEdit& a, const PageEdit& b) { return a.at < b.at; });
    PageEdit span{edits.front().at, 0, {}};
    qsizetype from = span.at;
    for (const PageEdit& edit : std::as_const(edits)) {
        // Gaps between edits are copied from the page. For example, edits (2, 1, "X") and (5, 0,
        // "Y") on "abcdefg" give at 2 and text "XdeY", with from moving to 3 and then 5, so
        // removed is 3.
        span.text += page.mid(from, std::max<qsizetype>(0, edit.at - from));
        span.text += edit.text;
        from = std::max(from, edit.at + edit.removed);
    }
    span.removed = from - span.at;
    return span;
}

QString PageEdit::AppliedTo(QStringView page) const {
    QString changed;
    changed.reserve(page.size() - removed + text.size());
    changed.append(page.left(at));
    changed.append(text);
    changed.append(page.mid(at + removed));
    return changed;
}
