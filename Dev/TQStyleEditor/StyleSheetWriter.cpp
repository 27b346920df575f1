#include "Dev/TQStyleEditor/StyleSheetWriter.h"

namespace styleeditor {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A block on one line: each line's indenting TABs and blanks go, each line
// end becomes a blank. A TAB inside a line stays: taken away it would join
// two words.
QString oneLine(const QString& tag) {
    QString line;
    line.reserve(tag.size());
    bool lineStart = true;
    for (qsizetype i = 0; i < tag.size(); ++i) {
        const QChar ch = tag[i];
        if ((ch == u'\t' || ch == u' ') && lineStart)
            continue;
        lineStart = false;
        if (ch == u'\r' && i + 1 < tag.size() && tag[i + 1] == u'\n') {
            line += u' ';
            ++i;
            lineStart = true;
        } else {
            line += ch;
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
    out.preview += selector + kCrLf + u'{' + kCrLf + tag + u'}' + kCrLf + kCrLf;
    if (!singleLine) {
        out.source += selector + kCrLf + u'{' + kCrLf + tag + u'}' + kCrLf;
        return;
    }
    out.source += selector + QStringLiteral(" { ") + oneLine(tag) + u'}' + kCrLf;
}

StyleSheetText WriteStyleSheet(const StyleSheetModel& model, bool singleLine) {
    StyleSheetText out;
    for (const SheetItem& item : model.Items()) {
        if (item.node >= 0)
            WriteRule(model, item.node, out, singleLine);
        else
            writeVerbatim(item.text, out);
    }
    return out;
}

} // namespace styleeditor
