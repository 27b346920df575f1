// A file counts as changed by another program only when its bytes are other
// than those read or last written here.
#include "core/ChangedFileCheck.h"

#include "tests/support/SameBytesChanges.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

TEST(ChangedFileCheck, OnlyOtherBytesAreAChange) {
    const QString folder = testenv::makeTempDir(QStringLiteral("changed"));
    const QString path = folder + QStringLiteral("/page.html");
    for (const testenv::FileChange& change : testenv::sameBytesChanges()) {
        SCOPED_TRACE(change.what);
        testenv::putBytes(path, "<p>A</p>\n");
        const QString state = modMain::FileStateOf(path);
        change.make(path);
        EXPECT_NE(modMain::FileStateOf(path), state) << "the change is seen";
        EXPECT_FALSE(modMain::FileChangedSince(path, state));
    }
    testenv::putBytes(path, "<p>A</p>\n");
    const QString state = modMain::FileStateOf(path);
    testenv::changeOneByte(path);
    EXPECT_TRUE(modMain::FileChangedSince(path, state));
    testenv::putBytes(path, "<p>A</p>\n!");
    EXPECT_TRUE(modMain::FileChangedSince(path, state)) << "another size";
    QFile::remove(path);
    EXPECT_FALSE(modMain::FileChangedSince(path, state)) << "a file gone replaces nothing";
}

// A state noted by an earlier version, with the file's fields alone (kept
// with unsaved work), still tells a change of those fields.
TEST(ChangedFileCheck, AStateWithoutADigestTellsAChangeByItsFields) {
    const QString path = testenv::makeTempDir(QStringLiteral("changed")) + QStringLiteral("/page.html");
    testenv::putBytes(path, "<p>A</p>\n");
    const QString state = modMain::FileStateOf(path);
    const QString fields = state.section(u':', 0, 4);
    EXPECT_FALSE(modMain::FileChangedSince(path, fields));
    testenv::sameBytesChanges().front().make(path);
    EXPECT_TRUE(modMain::FileChangedSince(path, fields));
    EXPECT_FALSE(modMain::FileChangedSince(path, state));
}
