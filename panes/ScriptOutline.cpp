/*
 * Turns the script outline file's lines into a flat element list, and that list into a tree. The
 * parse keeps a stack of open OBJ containers, so each element's parent index points to an earlier
 * element, and FillScriptTree relies on that order. The file kind pairs its name with
 * outlineDamage, which rejects unclosed comments and any other line that is not a whole OBJ or
 * /OBJ tag.
 */
#include "panes/ScriptOutline.h"

#include "core/TagText.h"

#include <QIcon>
#include <QTreeWidget>
#include <vector>

namespace panes {

namespace {

// Number 7 gives the key "I0007", and 12345 gives "I12345" because the width only pads. VALUE
// "Doc.Save" with IMAGE "method" shows as "Save()" and inserts "Doc.Save()". Without a dot,
// lastIndexOf returns -1 and the whole text is shown.
ScriptElement elementOf(QString attributes, int number, int parent) {
    ScriptElement e;
    e.key = QStringLiteral("I%1").arg(number, 4, 10, QLatin1Char('0'));
    e.image = modMain::GetAttributeValue(QStringLiteral("IMAGE"), attributes, 0);
    QString insert = modMain::GetAttributeValue(QStringLiteral("VALUE"), attributes, 0);
    if (e.image == u"method")
        insert += QStringLiteral("()");
    e.text = insert.mid(insert.lastIndexOf(u'.') + 1);
    // NOINSERT is read as a flag: any non-empty result blanks the tag, while the shown text stays
    // as it was.
    const bool noInsert =
        !modMain::GetAttributeValue(QStringLiteral("NOINSERT"), attributes, modMain::AttrStyleFlag).isEmpty();
    e.tag = noInsert ? QString() : insert;
    e.parent = parent;
    return e;
}

} // namespace

QList<ScriptElement> ParseScriptOutline(const QStringList& lines) {
    QList<ScriptElement> elements;
    // The open containers, innermost last: any depth and any number of elements nest right.
    std::vector<int> open;
    for (const QString& line : lines) {
        QString text = line.trimmed();
        if (text.isEmpty() || !text.contains(u'<'))
            continue;
        QString name;
        QString attributes;
        bool container = true;
        modMain::SplitTag(text, name, attributes, container);
        if (name == u"OBJ") {
            // The number is the element's 1-based position, and the parent is the innermost open
            // container, which always comes earlier in the list.
            elements << elementOf(attributes, int(elements.size()) + 1, open.empty() ? -1 : open.back());
            if (container)
                open.push_back(int(elements.size()) - 1);
        } else if (name == u"/OBJ" && !open.empty()) {
            open.pop_back();
        }
    }
    return elements;
}

void FillScriptTree(QTreeWidget& tree, const QList<ScriptElement>& elements,
                    const std::function<QIcon(const QString&)>& picture) {
    std::vector<QTreeWidgetItem*> items;
    items.reserve(std::size_t(elements.size()));
    QTreeWidgetItem* first = nullptr;
    for (const ScriptElement& e : elements) {
        // Every parent index is smaller than its child's, so the parent's item already exists when
        // the child is added.
        QTreeWidgetItem* parent = e.parent >= 0 ? items[std::size_t(e.parent)] : nullptr;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
        item->setText(0, e.text);
        item->setData(0, Qt::UserRole, e.tag);
        item->setData(0, Qt::UserRole + 1, e.key);
        if (picture)
            item->setIcon(0, picture(e.image));
        items.push_back(item);
        if (!first)
            first = item;
    }
    // Only the top level opens; nested containers start collapsed.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (elements[qsizetype(i)].parent < 0)
            items[i]->setExpanded(true);
    // The first element can have no open container, so its item is top-level. With a single
    // element, nothing is selected.
    if (elements.size() > 1 && tree.topLevelItemCount() > 0)
        tree.setCurrentItem(first);
}

namespace {

// The text with every comment blanked out, its line ends kept; false when a
// comment never ends.
bool blankComments(QString& text) {
    // The search resumes at the start of the blanked comment, which now holds spaces. The close is
    // searched from open + 4, so "<!-->" does not end a comment.
    for (qsizetype open = text.indexOf(QStringLiteral("<!--")); open >= 0;
         open = text.indexOf(QStringLiteral("<!--"), open)) {
        const qsizetype close = text.indexOf(QStringLiteral("-->"), open + 4);
        if (close < 0)
            return false;
        for (qsizetype k = open; k < close + 3; ++k)
            if (text[k] != u'\n')
                text[k] = u' ';
    }
    return true;
}

QString outlineDamage(const QStringList& lines) {
    // Joining the lines lets a comment span several of them. Blanking keeps the line ends, so the
    // reported line numbers still match the file.
    QString text = lines.join(u'\n');
    if (!blankComments(text))
        return QStringLiteral("it ends inside a comment, cut short");
    const QStringList plain = text.split(u'\n');
    int elements = 0;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const QString line = plain[i].trimmed();
        if (line.isEmpty())
            continue;
        QString tag = line;
        const QString name = modMain::SplitTagName(tag);
        // After blanking, text before or after the tag makes the line fail, as does any tag name
        // other than OBJ or /OBJ.
        if (!line.startsWith(u'<') || !line.endsWith(u'>') || (name != u"OBJ" && name != u"/OBJ"))
            return QStringLiteral("line %1 is no whole element").arg(i + 1);
        elements += name == u"OBJ" ? 1 : 0;
    }
    // Only OBJ lines are counted, so a file holding only /OBJ lines is damaged too.
    return elements == 0 ? QStringLiteral("it holds no elements") : QString();
}

} // namespace

modMain::DataFileKind ScriptOutlineFileKind() {
    return {QStringLiteral("script outline file"), outlineDamage};
}

QStringList ReadScriptOutlineFile(const QString& path) {
    return modMain::ReadDataFileLines(path, ScriptOutlineFileKind());
}

} // namespace panes
