// The frame tree the wizard designs: its templates, the construction
// clicks in a drawing area, and the hit test.
#include "Dev/Plugins/FrameWizard/FrameSet.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Node texts in creation order.
QStringList texts(const FrameSet& set) {
    QStringList result;
    // Indices run from 0 to Count() - 1, so the list is in index order, which the tests take as
    // creation order, and one comparison checks both count and order.
    for (int i = 0; i < set.Tree().Count(); ++i)
        result << set.Tree().Text(i);
    return result;
}

// The children of a node by key, as their texts in child order.
QStringList childTexts(const FrameSet& set, const QString& key) {
    QStringList result;
    // Find turns the key into an index, and Children yields child indices in child order. That
    // order can differ from creation order, because an insert puts the new, higher-numbered frame
    // right after the clicked one.
    for (int child : set.Tree().Children(set.Tree().Find(key)))
        result << set.Tree().Text(child);
    return result;
}

// A drawing area of 101 by 101 pixels makes a pixel a percent.
constexpr int kBox = 101;

} // namespace

TEST(FrameSetTest, TemplatesGiveTheirNodesInCreationOrderAndTheNextNumber) {
    struct Case {
        int n;
        QStringList texts;
        int next;
    };
    // Each text is a two-digit frame number, then ROW or COL for a parent or three spaces for a
    // leaf, then the share in percent, which the root leaves out. next is one past the highest
    // number in use. Templates 12 and -1 give the same single frame as 0.
    const Case cases[] = {
        {0, {"01"}, 2},
        {1, {"01COL", "02   20", "03   80"}, 4},
        {2, {"01ROW", "02   15", "03   85"}, 4},
        {3, {"01ROW", "02   85", "03   15"}, 4},
        {4, {"01ROW", "02   50", "03   50"}, 4},
        {5, {"01COL", "02   20", "03ROW80", "04   50", "05   50"}, 6},
        {6, {"01COL", "02   20", "03ROW80", "04   15", "05   85"}, 6},
        {7, {"01COL", "02   20", "03ROW80", "04   85", "05   15"}, 6},
        {8, {"01COL", "02ROW20", "03   80", "04   30", "05   70"}, 6},
        {9, {"01COL", "02ROW20", "03ROW80", "04   50", "05   50", "06   15", "07   85"}, 8},
        {10, {"01ROW", "02   15", "03COL85", "04   20", "05   80"}, 6},
        {11, {"01ROW", "02COL15", "03   50", "04   50", "05COL85", "06   20", "07   80"}, 8},
        {12, {"01"}, 2},
        {-1, {"01"}, 2},
    };
    // One set serves every case, so each LoadTemplate must replace the whole tree and its
    // numbering. For example, template 10 must give 6 as the next number right after template 9
    // gave 8.
    FrameSet set;
    for (const Case& c : cases) {
        set.LoadTemplate(c.n);
        EXPECT_EQ(texts(set), c.texts) << c.n;
        EXPECT_EQ(set.NextFrameNumber(), c.next) << c.n;
        // Keys are F plus the number part of the text, e.g. text 03ROW80 gives key F03.
        for (int i = 0; i < set.Tree().Count(); ++i)
            EXPECT_EQ(set.Tree().Key(i), "F" + set.Tree().Text(i).left(2)) << c.n;
    }
    // Twelve names, matching templates 0 to 11.
    EXPECT_EQ(FrameSet::TemplateNames().size(), 12);
    EXPECT_EQ(FrameSet::TemplateNames().first(), "Blank Frameset");
    EXPECT_EQ(FrameSet::TemplateNames().last(), "Double Top Banner / Sidebar");
}

TEST(FrameSetTest, TemplateChildrenHangUnderTheNamedParent) {
    FrameSet set;
    // In template 11 the leaves 03 and 04 belong to F02 and the leaves 06 and 07 to F05, so the
    // tree keeps parent links apart from creation order.
    set.LoadTemplate(11);
    EXPECT_EQ(childTexts(set, "F01"), QStringList({"02COL15", "05COL85"}));
    EXPECT_EQ(childTexts(set, "F02"), QStringList({"03   50", "04   50"}));
    EXPECT_EQ(childTexts(set, "F05"), QStringList({"06   20", "07   80"}));
}

TEST(FrameSetTest, ConstructionClicksSplitOrInsert) {
    struct Click {
        int button;
        double x, y;
    };
    struct Case {
        const char* what;
        int templ;
        std::vector<Click> clicks;
        QStringList texts;
        int next;
        QString parent;
        QStringList children;
    };
    // Click coordinates are pixels of the 101-pixel area. A click on a frame whose parent already
    // divides the click's way inserts: the frame keeps the share before the click and a new
    // sibling after it takes the rest, e.g. y 65 in row 03 spanning 30 to 100 leaves 35 and 35.
    // Otherwise the frame divides into two children sized by the click's place inside it, e.g. a
    // middle click at x 60 in column 03 spanning 20 to 100 is 40 of 80, so 50 and 50.
    const Case cases[] = {
        {"left click at 30 percent splits the single frame into rows",
         0,
         {{FrameSet::LeftButton, 50, 30}},
         {"01ROW", "02   30", "03   70"},
         4,
         "F01",
         {"02   30", "03   70"}},
        {"a second left click in a row inserts a row after it",
         0,
         {{FrameSet::LeftButton, 50, 30}, {FrameSet::LeftButton, 50, 65}},
         {"01ROW", "02   30", "03   35", "04   35"},
         5,
         "F01",
         {"02   30", "03   35", "04   35"}},
        {"right click under a rows parent divides the frame into columns",
         2,
         {{FrameSet::RightButton, 40, 50}},
         {"01ROW", "02   15", "03COL85", "04   40", "05   60"},
         6,
         "F03",
         {"04   40", "05   60"}},
        {"right click under a columns parent inserts a column",
         1,
         {{FrameSet::RightButton, 10, 50}},
         {"01COL", "02   10", "03   80", "04   10"},
         5,
         "F01",
         {"02   10", "04   10", "03   80"}},
        {"left click under a columns parent divides the frame into rows",
         1,
         {{FrameSet::LeftButton, 10, 25}},
         {"01COL", "02ROW20", "03   80", "04   25", "05   75"},
         6,
         "F02",
         {"04   25", "05   75"}},
        {"middle button always splits into columns",
         1,
         {{FrameSet::MiddleButton, 60, 50}},
         {"01COL", "02   20", "03COL80", "04   50", "05   50"},
         6,
         "F03",
         {"04   50", "05   50"}},
        {"middle button on the single frame",
         0,
         {{FrameSet::MiddleButton, 25, 0}},
         {"01COL", "02   25", "03   75"},
         4,
         "F01",
         {"02   25", "03   75"}},
        {"first pixel row of a split gives 0 and 100",
         0,
         {{FrameSet::LeftButton, 50, 0}},
         {"01ROW", "02   0", "03   100"},
         4,
         "F01",
         {"02   0", "03   100"}},
        {"first pixel column of an insert gives the whole share away",
         1,
         {{FrameSet::RightButton, 0, 50}},
         {"01COL", "02   0", "03   80", "04   20"},
         5,
         "F01",
         {"02   0", "04   20", "03   80"}},
    };
    for (const Case& c : cases) {
        FrameSet set;
        set.LoadTemplate(c.templ);
        for (const Click& click : c.clicks)
            EXPECT_TRUE(set.ConstructionClick(click.button, click.x, click.y, kBox, kBox)) << c.what;
        EXPECT_EQ(texts(set), c.texts) << c.what;
        EXPECT_EQ(set.NextFrameNumber(), c.next) << c.what;
        // Child order is checked on its own because an insert lists the new frame right after the
        // clicked one while giving it the next number, as with 02, 04, 03.
        EXPECT_EQ(childTexts(set, c.parent), c.children) << c.what;
    }
}

TEST(FrameSetTest, AFrameWithoutExtentGivesNothingBeforeTheSeparator) {
    // A zero extent leaves no share before the separator, so the clicked row gets 0 and the new
    // row all 100.
    FrameSet set;
    // A drawing area one pixel high: the root has no height to divide.
    EXPECT_TRUE(set.ConstructionClick(FrameSet::LeftButton, 40, 0, 80, 1));
    EXPECT_EQ(texts(set), QStringList({"01ROW", "02   0", "03   100"}));
}

TEST(FrameSetTest, EightyEightNodesTakeOneMoreSplitAndThenRefuse) {
    FrameSet set;
    set.LoadTemplate(1);
    // One insert, then each middle click at the far left splits the frame
    // there in two.
    ASSERT_TRUE(set.ConstructionClick(FrameSet::RightButton, 0, 50, kBox, kBox));
    // After the insert there are four nodes and the next number is 5. Each split adds two nodes,
    // so 42 clicks reach 88 nodes and next number 89.
    while (set.NextFrameNumber() < 89)
        ASSERT_TRUE(set.ConstructionClick(FrameSet::MiddleButton, 0, 50, kBox, kBox));
    ASSERT_EQ(set.Tree().Count(), 88);
    // At 88 nodes one more split is still allowed, and it takes the tree to 90 nodes with F90 the
    // last.
    EXPECT_TRUE(set.ConstructionClick(FrameSet::LeftButton, 50, 50, kBox, kBox));
    EXPECT_EQ(set.Tree().Count(), 90);
    EXPECT_EQ(set.Tree().Key(89), "F90");
    EXPECT_EQ(set.NextFrameNumber(), 91);
    const QStringList before = texts(set);
    // From 90 nodes each button is refused with false, and neither the texts nor the next number
    // change.
    for (int button : {FrameSet::LeftButton, FrameSet::RightButton, FrameSet::MiddleButton})
        EXPECT_FALSE(set.ConstructionClick(button, 50, 50, kBox, kBox));
    EXPECT_EQ(texts(set), before);
    EXPECT_EQ(set.NextFrameNumber(), 91);
}

TEST(FrameSetTest, ClicksOutsideTheAreaChangeNothing) {
    FrameSet set;
    set.LoadTemplate(1);
    // The area's pixels run from 0 to 100, so x -3 and y 101 fall outside it; such clicks return
    // false and leave the template as loaded.
    EXPECT_FALSE(set.ConstructionClick(FrameSet::LeftButton, -3, 50, kBox, kBox));
    EXPECT_FALSE(set.ConstructionClick(FrameSet::LeftButton, 50, 101, kBox, kBox));
    EXPECT_EQ(texts(set), QStringList({"01COL", "02   20", "03   80"}));
}

TEST(FrameSetTest, ASharedLineBelongsToTheFirstChild) {
    // Odd box sizes put the separators on fractions of pixels.
    struct Case {
        int templ;
        int width, height;
        double x, y;
        int number;
        FrameRect rect;
    };
    // number is the hit leaf's frame number, and rect is its Left, Right, Top and Bottom in
    // pixels.
    const Case cases[] = {
        // Columns 20/80 of 0..100: the line x = 20 is shared.
        {1, 101, 51, 20, 10, 2, {0, 20, 0, 50}},
        {1, 101, 51, 21, 10, 3, {20, 100, 0, 50}},
        // 0..96: the separator at 19.2 rounds to 19; x = 19 is still left.
        {1, 97, 33, 19, 5, 2, {0, 19, 0, 32}},
        {1, 97, 33, 20, 5, 3, {19, 96, 0, 32}},
        // Rows 15/85 of 0..30: 4.5 rounds to the even 4; y = 4 takes the
        // banner, y = 5 the lower row, whose rectangle starts at 4.
        {2, 50, 31, 10, 4, 2, {0, 49, 0, 4}},
        {2, 50, 31, 10, 5, 3, {0, 49, 4, 30}},
        // Nested: rows 50/50 inside the right column of 0..100 by 0..60.
        {5, 101, 61, 60, 30, 4, {20, 100, 0, 30}},
        {5, 101, 61, 60, 31, 5, {20, 100, 30, 60}},
        {5, 101, 61, 20, 30, 2, {0, 20, 0, 60}},
    };
    FrameSet set;
    for (const Case& c : cases) {
        set.LoadTemplate(c.templ);
        // The search starts at node index 0, the root, with RootRect's rectangle, whose right and
        // bottom are size - 1 (101 by 51 gives 0..100 by 0..50). It narrows that rectangle at each
        // division on the way down to the leaf.
        const FrameHit hit = set.FindFrameAt(0, FrameSet::RootRect(c.width, c.height), c.x, c.y);
        EXPECT_EQ(hit.Number, c.number) << c.templ << " " << c.x << "," << c.y;
        EXPECT_EQ(hit.Rect.Left, c.rect.Left) << c.templ << " " << c.x << "," << c.y;
        EXPECT_EQ(hit.Rect.Right, c.rect.Right) << c.templ << " " << c.x << "," << c.y;
        EXPECT_EQ(hit.Rect.Top, c.rect.Top) << c.templ << " " << c.x << "," << c.y;
        EXPECT_EQ(hit.Rect.Bottom, c.rect.Bottom) << c.templ << " " << c.x << "," << c.y;
    }
}
