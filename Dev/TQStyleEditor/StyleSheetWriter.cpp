#include "Dev/TQStyleEditor/StyleSheetWriter.h"

#include <algorithm>

namespace styleeditor {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

void writeRule(const StyleNode& node, const QString& selector, StyleSheetText& out, bool singleLine) {
    out.preview += node.comments + selector + kCrLf + u'{' + kCrLf + node.tag + u'}' + kCrLf + kCrLf;
    QString tag = node.tag;
    if (singleLine)
        tag.remove(u'\t');
    QString block = kCrLf + u'{' + kCrLf + tag;
    if (singleLine)
        block.replace(kCrLf, QStringLiteral(" "));
    out.source += node.comments + selector + block + u'}' + kCrLf;
}

void writeVerbatim(const QString& text, StyleSheetText& out) {
    out.preview += text + kCrLf + kCrLf;
    out.source += text + kCrLf;
}

} // namespace

void WriteSelectors(const StyleSheetModel& model, int node, StyleSheetText& out, int start, bool singleLine) {
    if (!model.IsNode(node) || node == StyleSheetModel::Root)
        return;
    // Depth first with a stack of its own: no recursion however deep a
    // contextual selector nests.
    const std::vector<int>& siblings = model.Node(model.Node(node).parent).children;
    std::vector<std::pair<const std::vector<int>*, size_t>> pending;
    pending.emplace_back(&siblings,
                         size_t(std::find(siblings.begin(), siblings.end(), node) - siblings.begin()));
    while (!pending.empty()) {
        auto& [list, next] = pending.back();
        if (next >= list->size()) {
            pending.pop_back();
            continue;
        }
        const StyleNode& current = model.Node((*list)[next++]);
        writeRule(current, current.key.mid(start - 1), out, singleLine);
        if (!current.children.empty())
            pending.emplace_back(&current.children, 0);
    }
}

StyleSheetText WriteStyleSheet(const StyleSheetModel& model, bool singleLine) {
    StyleSheetText out;
    for (const QString& rule : model.leadingAtRules)
        writeVerbatim(rule, out);
    for (const int container : {StyleSheetModel::Tags, StyleSheetModel::Classes, StyleSheetModel::Ids}) {
        const std::vector<int>& children = model.Node(container).children;
        if (!children.empty())
            WriteSelectors(model, children.front(), out, StyleSheetModel::SelectorStart(container),
                           singleLine);
    }
    for (const QString& rule : model.trailingAtRules)
        writeVerbatim(rule, out);
    if (!model.trailingText.isEmpty())
        writeVerbatim(model.trailingText, out);
    return out;
}

} // namespace styleeditor
