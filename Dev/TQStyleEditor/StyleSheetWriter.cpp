#include "Dev/TQStyleEditor/StyleSheetWriter.h"

namespace styleeditor {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A block on one line: each of its lines without the blanks and TABs at its
// ends, followed by one blank. A TAB inside a line stays: taken away it
// would join two words.
QString oneLine(const QString& tag) {
    QString line;
    line.reserve(tag.size());
    for (const QStringView part : QStringView(tag).split(kCrLf)) {
        qsizetype from = 0;
        qsizetype to = part.size();
        while (from < to && (part[from] == u' ' || part[from] == u'\t'))
            ++from;
        while (to > from && (part[to - 1] == u' ' || part[to - 1] == u'\t'))
            --to;
        if (to > from) {
            line += part.mid(from, to - from);
            line += u' ';
        }
    }
    return line;
}

void writeVerbatim(const QString& text, StyleSheetText& out) {
    out.preview += text + kCrLf + kCrLf;
    out.source += text + kCrLf;
}

} // namespace

void WriteRule(const StyleSheetModel& model, int node, StyleSheetText& out, bool singleLine) {
    const QString selector = model.SelectorText(node);
    const QString& tag = model.Node(node).tag;
    for (QString* text : {&out.preview, &out.source}) {
        if (text == &out.source && singleLine)
            break;
        *text += selector;
        *text += kCrLf;
        *text += u'{';
        *text += kCrLf;
        *text += tag;
        *text += u'}';
        *text += kCrLf;
    }
    out.preview += kCrLf;
    if (!singleLine)
        return;
    out.source += selector;
    out.source += QStringLiteral(" { ");
    out.source += oneLine(tag);
    out.source += u'}';
    out.source += kCrLf;
}

StyleSheetText WriteStyleSheet(const StyleSheetModel& model, bool singleLine) {
    StyleSheetText out;
    qsizetype size = 0;
    for (const SheetItem& item : model.Items())
        size += (item.node >= 0 ? model.Node(item.node).tag.size() + 64 : item.text.size()) + 8;
    out.preview.reserve(size);
    out.source.reserve(size);
    for (const SheetItem& item : model.Items()) {
        if (item.node >= 0)
            WriteRule(model, item.node, out, singleLine);
        else
            writeVerbatim(item.text, out);
    }
    return out;
}

} // namespace styleeditor
