/*
 * Checks how system error codes turn into the reporter's error numbers and texts, and how a failed
 * open is told apart as a missing file, a missing folder, a folder, or an empty name. fileError is
 * tried both with a path and an errno, and with a QFile whose open has just failed, passed whether
 * the mode asked to write.
 */
#include "platform/FileErrors.h"

#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>

using namespace platform;

TEST(FileErrors, SystemCodesMapToTheReportersNumbers) {
    // The map is not one to one: EACCES, EPERM and EROFS share a number, as ENOSPC and EDQUOT do,
    // and EBUSY and EISDIR do.
    const std::pair<int, int> cases[] = {
        {ENOENT, 53},       {ENOTDIR, 76}, {EACCES, 70}, {EPERM, 70}, {EROFS, 70}, {EEXIST, 58},
        {ENOSPC, 61},       {EDQUOT, 61},  {EIO, 57},    {ENXIO, 68}, {EBUSY, 75}, {EISDIR, 75},
        {ENAMETOOLONG, 52}, {EMFILE, 67},  {ENOMEM, 7},  {EPIPE, 51},
    };
    for (const auto& [errnum, number] : cases)
        EXPECT_EQ(errorNumberForErrno(errnum), number) << errnum;
    EXPECT_EQ(errorDescription(53).toStdString(), "File not found");
    EXPECT_TRUE(errorDescription(12345).isEmpty());
}

TEST(FileErrors, MissingFilesAndMissingFoldersAreTold) {
    const QString dir = testenv::makeTempDir("fileerrors");
    EXPECT_EQ(fileError(dir + "/missing.txt", ENOENT).number(), 53);
    // The same ENOENT gives another number when a folder on the path is missing, so fileError
    // looks at the path, not only at the code.
    EXPECT_EQ(fileError(dir + "/no/such/folder/x.txt", ENOENT).number(), 76);
    EXPECT_EQ(fileError(dir + "/missing.txt", ENOENT).description().toStdString(), "File not found");

    struct Case {
        QString path;
        QIODevice::OpenMode mode;
        int number;
    };
    const Case cases[] = {
        {dir + "/missing.txt", QIODevice::ReadOnly, 53},
        {dir + "/no/such/x.txt", QIODevice::ReadOnly, 76},
        {dir + "/no/such/x.txt", QIODevice::WriteOnly, 76},
        {dir, QIODevice::ReadOnly, 75},
        {"", QIODevice::ReadOnly, 52},
    };
    for (const Case& c : cases) {
        QFile file(c.path);
        ASSERT_FALSE(file.open(c.mode)) << c.path.toStdString();
        EXPECT_EQ(fileError(file, c.mode & QIODevice::WriteOnly).number(), c.number) << c.path.toStdString();
    }
}
