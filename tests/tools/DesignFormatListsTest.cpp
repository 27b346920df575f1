#include "tools/DesignFormatLists.h"

#include "documents/UnavailableDesignSurface.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

// A design editor offering its block formats; the flag it sees while it is asked.
class FormatsSurface : public UnavailableDesignSurface {
public:
    QStringList names;
    bool* updating = nullptr;
    bool updatingWhenAsked = false;
    QStringList GetBlockFmtNames() override {
        updatingWhenAsked = updating && *updating;
        return names;
    }
};

QStringList itemsOf(const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

} // namespace

TEST(DesignFormatLists, TheThreeListsAreFilledWhileTheFlagIsSet) {
    FormatsSurface surface;
    surface.names = {"Normal", "Heading 1", "Formatted"};
    QComboBox block, font, size;
    block.addItem("stale");
    size.addItem("9");
    bool updating = false;
    surface.updating = &updating;
    tools::FillDesignFormatCombos(&surface, &block, &font, &size, updating);
    EXPECT_TRUE(surface.updatingWhenAsked);
    EXPECT_FALSE(updating);
    EXPECT_EQ(itemsOf(block), surface.names);
    EXPECT_GT(font.count(), 0);
    EXPECT_EQ(itemsOf(size), QStringList({"1", "2", "3", "4", "5", "6", "7"}));

    // No block formats on offer: that list stays empty, the others fill again.
    surface.names.clear();
    tools::FillDesignFormatCombos(&surface, &block, &font, &size, updating);
    EXPECT_EQ(block.count(), 0);
    EXPECT_GT(font.count(), 0);
    EXPECT_EQ(size.count(), 7);
}
