#include "tools/TextConversions.h"

#include <gtest/gtest.h>

TEST(SelectionToList, EachLineWithTextBecomesOneItem) {
    struct Case {
        const char* selection;
        int ordered;
        const char* list;
    } cases[] = {
        {"", 0, "<UL>\r\n</UL>\r\n"},
        {"one\r\n  two  \r\nthree", 1, "<OL>\r\n<LI>one\r\n<LI>two\r\n<LI>three\r\n</OL>\r\n"},
        // Lines of blanks give no item, a Tab is not a blank, and trailing
        // blank lines end the list.
        {"a\r\n   \r\n\t\r\nb\r\n\r\n  \r\n", 0, "<UL>\r\n<LI>a\r\n<LI>\t\r\n<LI>b\r\n</UL>\r\n"},
        {"<b>x</b>", 0, "<UL>\r\n<LI><b>x</b>\r\n</UL>\r\n"},
        {"a", 2, ""},
        {"a", -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tools::SelectionToList(QString::fromUtf8(c.selection), c.ordered),
                  QString::fromUtf8(c.list))
            << c.selection;
}
