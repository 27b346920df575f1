// The local copy a download writes, fed from a stream socket by the kernel.
#include "projects/shared/DownloadCopy.h"

#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using testenv::readFile;

TEST(DownloadCopy, BytesFromASocketFollowThoseWrittenAndTheCopyIsNamedWhole) {
    // A new file, and one replacing an existing file.
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing);
        const QString target = testenv::makeTempDir("copy") + "/page.bin";
        if (existing) {
            ASSERT_TRUE(testenv::writeFile(target, "old"));
        }
        int ends[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends), 0);
        DownloadCopy copy(target);
        ASSERT_TRUE(copy.open());
        ASSERT_TRUE(copy.write("head:", 5));

        qint64 moved = -1;
        EXPECT_EQ(copy.receiveFrom(ends[0], moved), DownloadCopy::Receipt::Waiting);
        EXPECT_EQ(moved, 0);
        const QByteArray body(300000, 'b');
        qint64 received = 0;
        for (qint64 sent = 0; sent < body.size() || received < body.size();) {
            if (sent < body.size()) {
                const ssize_t n = ::write(ends[1], body.constData() + sent, size_t(body.size() - sent));
                sent += std::max<ssize_t>(n, 0);
            }
            const DownloadCopy::Receipt receipt = copy.receiveFrom(ends[0], moved);
            ASSERT_TRUE(receipt == DownloadCopy::Receipt::Moved || receipt == DownloadCopy::Receipt::Waiting);
            received += moved;
        }
        ::close(ends[1]);
        EXPECT_EQ(copy.receiveFrom(ends[0], moved), DownloadCopy::Receipt::Ended);
        ::close(ends[0]);
        // Nothing under the name before the commit but what was there.
        EXPECT_EQ(readFile(target), existing ? QByteArray("old") : QByteArray("<missing>"));
        ASSERT_TRUE(copy.commit());
        EXPECT_EQ(readFile(target), "head:" + body);
    }
}

// A symbolic link at the local name (another user's, in a shared folder) is
// replaced by the download, never written through: what it points at, a
// file or a name not yet taken, stays as it was.
TEST(DownloadCopy, ALinkAtTheNameIsReplacedNotFollowed) {
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling);
        const QString victim = testenv::makeTempDir(dangling ? "victim-gone" : "victim") + "/precious.html";
        if (!dangling) {
            ASSERT_TRUE(testenv::writeFile(victim, "precious"));
        }
        const QString target = testenv::makeTempDir(dangling ? "shared-2" : "shared-1") + "/page.html";
        ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(target).constData()), 0);
        DownloadCopy copy(target);
        ASSERT_TRUE(copy.open());
        ASSERT_TRUE(copy.write("downloaded", 10));
        ASSERT_TRUE(copy.commit());
        EXPECT_FALSE(QFileInfo(target).isSymLink());
        EXPECT_EQ(readFile(target), "downloaded");
        EXPECT_EQ(readFile(victim), dangling ? QByteArray("<missing>") : QByteArray("precious"));
    }
}

} // namespace
