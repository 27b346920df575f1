// The ending of a program whose window has closed.
#include "core/ProcessEnding.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Taking the program apart: a destructor that runs at the ending shows in
// the process's result.
struct TakenApart {
    ~TakenApart() { std::_Exit(3); }
};

} // namespace

// Once the work is written the process ends with the program's result: the
// output still buffered reaches its file, and nothing is taken apart, neither
// what the program holds nor what lives until the process ends.
TEST(EndProcessOnceWritten, EndsWithTheResultAndTheOutputWrittenTakingNothingApart) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("out.txt"));
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        static TakenApart untilTheEnd;
        TakenApart held;
        FILE* out = std::fopen(QFile::encodeName(path).constData(), "w");
        if (!out)
            std::_Exit(4);
        std::fputs("settings written", out);
        modMain::EndProcessOnceWritten(7);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "settings written");
}
