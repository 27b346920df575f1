#include "core/FileNames.h"

#include "tests/support/TestEnvironment.h"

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

// "page.html " and "page.html" are two files: a name reaches the file it
// names as it stands; only a name naming none is read as a padded stored one.
TEST(FileNames, AGivenNameIsExactlyTheFileStandingThereElseItLosesItsBlanks) {
    const QString folder = testenv::makeTempDir("given") + u'/';
    for (const char* file : {" solo.html", "solo.html", "page.html ", "page.html"})
        ASSERT_TRUE(testenv::writeFile(folder + QString::fromLatin1(file), "x"));
    ASSERT_TRUE(QDir(folder).mkdir("dir "));
    const QDir base(folder);
    const QString cases[][2] = {
        {" solo.html", " solo.html"},
        {"page.html ", "page.html "},
        {folder + "page.html ", folder + "page.html "},
        {" page.html ", "page.html"},
        {"dir ", "dir "},
        {folder + "gone.html  ", folder + "gone.html"},
        {"  ", ""},
        {"", ""},
    };
    for (const auto& [given, taken] : cases)
        EXPECT_EQ(modMain::GivenFileName(given, base), taken) << '"' << given.toStdString() << '"';
}

} // namespace
