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

qsizetype SheetSizeHint(const StyleSheetModel& model) {
    qsizetype size = 0;
    for (const SheetItem& item : model.Items())
        size += (item.node >= 0 ? model.Node(item.node).tag.size() + 64 : item.text.size()) + 8;
    return size;
}

QString WriteSheetText(const StyleSheetModel& model, SheetForm form) {
    QString out;
    out.reserve(SheetSizeHint(model));
    for (const SheetItem& item : model.Items())
        WriteSheetItem(model, item, form, out);
    return out;
}

void WriteSheetItem(const StyleSheetModel& model, const SheetItem& item, SheetForm form, QString& out) {
    if (item.node >= 0) {
        writeRule(model, item.node, form, out);
        return;
    }
    out += item.text;
    out += kCrLf;
    if (form == SheetForm::Preview)
        out += kCrLf;
}

size_t ItemHash(const StyleSheetModel& model, const SheetItem& item) {
    if (item.node >= 0)
        return qHashMulti(1, model.SelectorText(item.node), model.Node(item.node).tag);
    return qHashMulti(2, item.text);
}

size_t SheetHashOf(const std::vector<size_t>& itemHashes) {
    size_t hash = 0;
    for (const size_t item : itemHashes)
        hash = qHashMulti(hash, item);
    return hash;
}

size_t SheetHash(const StyleSheetModel& model) {
    std::vector<size_t> hashes;
    hashes.reserve(model.Items().size());
    for (const SheetItem& item : model.Items())
        hashes.push_back(ItemHash(model, item));
    return SheetHashOf(hashes);
}

} // namespace styleeditor
