/*
 * Tests SameFile on real files, links and different spellings of one path. Where the files exist
 * the file system decides. Dot steps, doubled or trailing slashes, symbolic links and hard links
 * therefore match, while a different case or an added blank does not. Names of no file are
 * compared after cleaning, and names without a folder only as identical text.
 */
#include "core/FileIdentity.h"

#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

using modMain::SameFile;

namespace {

struct Spelling {
    const char* what;
    QString path;
    bool same;
};

} // namespace

TEST(FileIdentity, TwoSpellingsOfOneFileAreOneFile) {
    const QString root = testenv::makeTempDir("identity");
    ASSERT_TRUE(QDir(root).mkpath("out/sub"));
    const QString file = root + "/out/album page.html";
    ASSERT_TRUE(testenv::writeFile(file, "page"));
    // The differently cased file really exists beside the first, so "another case" names a second
    // file.
    ASSERT_TRUE(testenv::writeFile(root + "/out/Album page.html", "other"));
    ASSERT_TRUE(QFile::link(file, root + "/link.html"));
    ASSERT_TRUE(QFile::link(root + "/out", root + "/outlink"));
    // ::link makes a hard link and returns 0 on success. encodeName gives the path in the local
    // file-name encoding.
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(root + "/hard.html").constData()),
              0);
    const Spelling spellings[] = {
        {"the same text", file, true},
        {"a ./ step", root + "/out/./album page.html", true},
        {"a .. step", root + "/out/sub/../album page.html", true},
        {"a doubled slash", root + "/out//album page.html", true},
        {"a trailing slash", file + "/", true},
        {"a link to the file", root + "/link.html", true},
        {"a link to its folder", root + "/outlink/album page.html", true},
        {"a second hard link", root + "/hard.html", true},
        {"another case", root + "/out/Album page.html", false},
        {"a blank more", file + " ", false},
        {"another file", root + "/out/sub", false},
        {"no absolute path", "out/album page.html", false},
    };
    for (const Spelling& s : spellings) {
        EXPECT_EQ(SameFile(file, s.path), s.same) << s.what;
        // Each pair is also checked the other way round, since the result must not depend on
        // argument order.
        EXPECT_EQ(SameFile(s.path, file), s.same) << s.what << " (turned round)";
    }
}

TEST(FileIdentity, NamesOfNoFileCompareCleanedAndNamesWithoutAFolderAsText) {
    const QString root = testenv::makeTempDir("identity");
    const QString missing = root + "/new/page.html";
    EXPECT_TRUE(SameFile(missing, root + "/new/./page.html"));
    EXPECT_TRUE(SameFile(missing, root + "/new/x/../page.html"));
    EXPECT_FALSE(SameFile(missing, root + "/new/Page.html"));
    // A link "up/.." is not the folder the text shows: where the files
    // exist, the file system decides.
    ASSERT_TRUE(QDir(root).mkpath("a/b"));
    ASSERT_TRUE(testenv::writeFile(root + "/a/page.html", "a"));
    ASSERT_TRUE(testenv::writeFile(root + "/page.html", "root"));
    // up points at a/b, so on disk up/.. is a, even though the text cleans to root.
    ASSERT_TRUE(QFile::link(root + "/a/b", root + "/up"));
    EXPECT_TRUE(SameFile(root + "/up/../page.html", root + "/a/page.html"));
    EXPECT_FALSE(SameFile(root + "/up/../page.html", root + "/page.html"));
    // Untitled and web names are no files: only the same name matches.
    EXPECT_TRUE(SameFile("document1.html", "document1.html"));
    // A relative name is not resolved against the current folder.
    EXPECT_FALSE(SameFile("document1.html", "./document1.html"));
    EXPECT_FALSE(SameFile("document1.html", QDir::currentPath() + "/document1.html"));
    EXPECT_FALSE(SameFile(QString(), "/"));
}
