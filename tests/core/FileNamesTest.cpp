#include "core/FileNames.h"

#include <gtest/gtest.h>

namespace {

TEST(FileNames, AcceptsPlainNamesAndRefusesThoseThatLeaveTheFolder) {
    struct Case {
        QString name;
        bool acceptable;
    };
    const Case cases[] = {
        {"index.html", true},
        {"my page.htm", true},
        {".hidden", true},
        {"...", true},
        {"", false},
        // A name of blanks alone shows as nothing in a list.
        {" ", false},
        {"  \t", false},
        {" leading blank.html", true},
        {".", false},
        {"..", false},
        {"sub/page.html", false},
        {"../page.html", false},
        {"/etc/passwd", false},
        {"sub\\page.html", false},
        {QString("cut") + QChar(0) + "off", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modMain::AcceptableFileName(c.name), c.acceptable) << c.name.toStdString();
}

} // namespace
