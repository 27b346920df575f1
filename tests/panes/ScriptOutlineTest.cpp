// The script outline: "script.dat" read into nested elements and a tree.
#include "panes/ScriptOutline.h"

#include "../support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QTreeWidget>
#include <gtest/gtest.h>

using panes::ParseScriptOutline;
using panes::ScriptElement;

namespace {

// Flattens each element to key:text:image:tag:parent. parent is the index of the enclosing element
// in the same list, or -1 at the top level.
QStringList shape(const QList<ScriptElement>& elements) {
    QStringList out;
    for (const ScriptElement& e : elements)
        out << QString("%1:%2:%3:%4:%5").arg(e.key, e.text, e.image, e.tag).arg(e.parent);
    return out;
}

} // namespace

// Traces: keys count up from I0001. text is the last dotted part of VALUE and tag is the whole
// VALUE. An IMAGE of method, in any case, adds () to both. Tag and attribute names match in any
// case. NOINSERT empties the tag but keeps the element. In the last case both stray </OBJ> lines
// are skipped, R.C.Add points at index 1 (R.C), and T nests under S at index 4 even though S is
// never closed.
TEST(ScriptOutline, LinesBecomeNestedElements) {
    const struct {
        const char* name;
        QStringList lines;
        QStringList expected;
    } cases[] = {
        {"blank lines, plain text and other tags add nothing",
         {"", "   ", "just words", "<!-- a comment -->", "<ITEM VALUE=\"x\">",
          "<OBJ IMAGE=\"object\" VALUE=\"A\"/>"},
         {"I0001:A:object:A:-1"}},
        {"a method shows and inserts with parentheses, a property without",
         {"<obj image=\"method\" value=\"a.b\"/>", "<OBJ IMAGE=\"property\" VALUE=\"a.b\"/>",
          "<OBJ IMAGE=\"Method\" VALUE=\"c\"/>"},
         {"I0001:b():method:a.b():-1", "I0002:b:property:a.b:-1", "I0003:c:Method:c:-1"}},
        {"NOINSERT keeps the element but empties its insert text",
         {"<OBJ IMAGE=\"collection\" VALUE=\"Server Objects\" NOINSERT>",
          "<OBJ IMAGE=\"object\" VALUE=\"R\" noinsert/>"},
         {"I0001:Server Objects:collection::-1", "I0002:R:object::0"}},
        {"containers nest, a stray /OBJ is ignored, an open container needs no end",
         {"</OBJ>", "<OBJ IMAGE=\"object\" VALUE=\"R\">", "  <OBJ IMAGE=\"object\" VALUE=\"R.C\">",
          "    <OBJ IMAGE=\"method\" VALUE=\"R.C.Add\"/>", "  </OBJ>",
          "  <OBJ IMAGE=\"property\" VALUE=\"R.P\"/>", "</OBJ>", "</OBJ>",
          "<OBJ IMAGE=\"object\" VALUE=\"S\">", "<OBJ IMAGE=\"property\" VALUE=\"S.T\"/>"},
         {"I0001:R:object:R:-1", "I0002:C:object:R.C:0", "I0003:Add():method:R.C.Add():1",
          "I0004:P:property:R.P:0", "I0005:S:object:S:-1", "I0006:T:property:S.T:4"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shape(ParseScriptOutline(c.lines)), c.expected) << c.name;
}

TEST(ScriptOutline, TenThousandElementsNestRight) {
    // 2,500 containers of three children each: elements past 9,999 still find their parents.
    QStringList lines;
    for (int i = 0; i < 2500; ++i) {
        lines << QString("<OBJ IMAGE=\"object\" VALUE=\"o%1\">").arg(i);
        for (int j = 0; j < 3; ++j)
            lines << QString("<OBJ IMAGE=\"property\" VALUE=\"o%1.p%2\"/>").arg(i).arg(j);
        lines << "</OBJ>";
    }
    const QList<ScriptElement> elements = ParseScriptOutline(lines);
    // Each block is one container plus three children, so 2,500 x 4 = 10,000 elements.
    ASSERT_EQ(elements.size(), 10000);
    EXPECT_EQ(elements[9998].key, "I9999");
    // The counter widens to five digits instead of wrapping.
    EXPECT_EQ(elements[9999].key, "I10000");
    // Containers sit at multiples of four, and each child points back to the start of its block:
    // 9999 gives 9999 - 3 = 9996.
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ(elements[i].parent, i % 4 == 0 ? -1 : i - i % 4) << i;

    QTreeWidget tree;
    // A null icon source is accepted. UserRole holds the element's tag and UserRole + 1 its key.
    panes::FillScriptTree(tree, elements, nullptr);
    ASSERT_EQ(tree.topLevelItemCount(), 2500);
    const QTreeWidgetItem* last = tree.topLevelItem(2499);
    EXPECT_EQ(last->childCount(), 3);
    EXPECT_EQ(last->child(2)->data(0, Qt::UserRole).toString(), "o2499.p2");
    EXPECT_EQ(last->child(2)->data(0, Qt::UserRole + 1).toString(), "I10000");
}

TEST(ScriptOutline, TheTreeOpensTheTopLevelAndSelectsTheFirstOfSeveral) {
    QTreeWidget tree;
    panes::FillScriptTree(
        tree,
        ParseScriptOutline({"<OBJ IMAGE=\"object\" VALUE=\"R\">", "<OBJ IMAGE=\"object\" VALUE=\"R.C\">",
                            "<OBJ IMAGE=\"method\" VALUE=\"R.C.M\"/>"}),
        [](const QString&) { return QIcon(); });
    // Only the top level is expanded. With three elements the first top-level row becomes current,
    // while the one-element outline below leaves no current item.
    EXPECT_TRUE(tree.topLevelItem(0)->isExpanded());
    EXPECT_FALSE(tree.topLevelItem(0)->child(0)->isExpanded());
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0));

    QTreeWidget single;
    panes::FillScriptTree(single, ParseScriptOutline({"<OBJ IMAGE=\"object\" VALUE=\"R\"/>"}), nullptr);
    EXPECT_EQ(single.topLevelItemCount(), 1);
    EXPECT_EQ(single.currentItem(), nullptr);
}

TEST(ScriptOutline, TheShippedOutlineLoads) {
    // Reads the outline shipped with the program. Every element must have text and a matching PNG
    // in the images folder.
    const QStringList lines = panes::ReadScriptOutlineFile(testenv::shippedDataDir() + "/data/script.dat");
    const QList<ScriptElement> elements = ParseScriptOutline(lines);
    ASSERT_GT(elements.size(), 100);
    QStringList images;
    for (const ScriptElement& e : elements) {
        EXPECT_FALSE(e.text.isEmpty()) << e.key.toStdString();
        images << e.image;
        EXPECT_TRUE(QFile::exists(testenv::shippedDataDir() + "/images/" + e.image + ".png"))
            << e.image.toStdString();
    }
    const auto write = std::find_if(elements.begin(), elements.end(),
                                    [](const ScriptElement& e) { return e.tag == "Response.Write()"; });
    ASSERT_NE(write, elements.end());
    // parent indexes the same list, so the container of the Write() element can be looked up
    // directly.
    EXPECT_EQ(elements[write->parent].text, "Response");
}
