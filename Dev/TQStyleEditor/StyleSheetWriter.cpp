#include "Dev/TQStyleEditor/StyleSheetWriter.h"

#include "Dev/TQStyleEditor/CssScan.h"

#include <QHashFunctions>

namespace styleeditor {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A block on one line: without the blanks and TABs at the ends of its
// lines, each line end a blank, followed by one blank. A TAB inside a line
// stays: taken away it would join two words. A line end that a backslash
// escapes (in a string) stays one.
void appendOneLine(const QString& tag, QString& out) {
    const QString line = OnOneLine(tag, true);
    if (!line.isEmpty()) {
        out += line;
        out += u' ';
    }
}

void writeRule(const StyleSheetModel& model, int node, SheetForm form, QString& out) {
    out += model.SelectorText(node);
    const QString& tag = model.Node(node).tag;
    if (form == SheetForm::SingleLine) {
        out += QStringLiteral(" { ");
        appendOneLine(tag, out);
        out += u'}';
        out += kCrLf;
        return;
    }
    out += kCrLf;
    out += u'{';
    out += kCrLf;
    out += tag;
    out += u'}';
    out += kCrLf;
    if (form == SheetForm::Preview)
        out += kCrLf;
}

} // namespace

QString WriteSheetText(const StyleSheetModel& model, SheetForm form) {
    qsizetype size = 0;
    for (const SheetItem& item : model.Items())
        size += (item.node >= 0 ? model.Node(item.node).tag.size() + 64 : item.text.size()) + 8;
    QString out;
    out.reserve(size);
    for (const SheetItem& item : model.Items()) {
        if (item.node >= 0) {
            writeRule(model, item.node, form, out);
            continue;
        }
        out += item.text;
        out += kCrLf;
        if (form == SheetForm::Preview)
            out += kCrLf;
    }
    return out;
}

size_t SheetHash(const StyleSheetModel& model) {
    size_t hash = 0;
    for (const SheetItem& item : model.Items()) {
        if (item.node >= 0)
            hash = qHashMulti(hash, 1, model.SelectorText(item.node), model.Node(item.node).tag);
        else
            hash = qHashMulti(hash, 2, item.text);
    }
    return hash;
}

} // namespace styleeditor
