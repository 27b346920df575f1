// The main program, and the companions it starts, get a heap of huge pages:
// the C library of the program started sees the setting, the user's own
// tunables are kept beside it (or stand alone when they choose the heap's
// pages themselves), and the program gives the programs it starts the
// environment the user had.
#include "core/HugePages.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray variable(const char* name) {
    return qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray("(unset)");
}

QByteArray tunables() {
    return "tunables=" + variable("GLIBC_TUNABLES") + " marker=" + variable("TAMVEX_HUGE_PAGE_HEAP") + '\n';
}

// What the test `child` of HugePageHeapChildProcess, started with the
// user's `tunables` (nullptr: not set), the heap asked for first when
// `ask`, wrote to the file it is given in the variable `probe`.
std::string childAnswer(const char* child, const char* probe, const char* tunables, bool ask) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("answer"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(probe), file);
    env.remove(QStringLiteral("TAMVEX_HUGE_PAGE_HEAP"));
    if (tunables)
        env.insert(QStringLiteral("GLIBC_TUNABLES"), QString::fromLatin1(tunables));
    else
        env.remove(QStringLiteral("GLIBC_TUNABLES"));
    if (ask)
        AskHugePageHeap(env);
    QProcess started;
    started.setProcessEnvironment(env);
    started.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=HugePageHeapChildProcess.") + QString::fromLatin1(child)});
    EXPECT_TRUE(started.waitForFinished(testenv::kWaitMs));
    EXPECT_EQ(started.exitCode(), 0) << started.readAllStandardOutput().toStdString();
    QFile answer(file);
    EXPECT_TRUE(answer.open(QIODevice::ReadOnly));
    return answer.readAll().toStdString();
}

} // namespace

// Run as the started program by the test below: answers what its
// environment held when it started and after it took the setting off.
TEST(HugePageHeapChildProcess, TakesTheSettingOff) {
    const QByteArray file = qgetenv("TAMVEX_HEAP_PROBE");
    if (file.isEmpty())
        GTEST_SKIP() << "runs only as the second process of HugePageHeap";
    const QByteArray started = "start " + tunables();
    TakeHugePageHeapSetting();
    QFile out(QString::fromLocal8Bit(file));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(started + "after " + tunables());
}

TEST(HugePageHeap, TheStartedProgramHasItAndPassesTheUsersEnvironmentOn) {
    struct Case {
        const char* tunables; // nullptr: not set
        QByteArray started;   // what the started program sees
    };
    const Case cases[] = {
        {nullptr, "tunables=glibc.malloc.hugetlb=1 marker=-"},
        {"", "tunables=glibc.malloc.hugetlb=1 marker=="},
        {"glibc.malloc.tcache_count=0",
         "tunables=glibc.malloc.tcache_count=0:glibc.malloc.hugetlb=1 marker==glibc.malloc.tcache_count=0"},
        // The user's own choice of the heap's pages stands.
        {"glibc.malloc.hugetlb=0", "tunables=glibc.malloc.hugetlb=0 marker=(unset)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tunables ? c.tunables : "(unset)");
        const QByteArray user = c.tunables ? QByteArray(c.tunables) : QByteArray("(unset)");
        EXPECT_EQ(childAnswer("TakesTheSettingOff", "TAMVEX_HEAP_PROBE", c.tunables, true),
                  ("start " + c.started + "\nafter tunables=" + user + " marker=(unset)\n").toStdString());
    }
}

// Run as the started program by the test below: notes each start of the
// process with its environment, and what it has once it goes on.
TEST(HugePageHeapChildProcess, RestartsWithTheSetting) {
    const QByteArray file = qgetenv("TAMVEX_HEAP_RESTART_PROBE");
    if (file.isEmpty())
        GTEST_SKIP() << "runs only as the second process of HugePageHeap";
    QFile out(QString::fromLocal8Bit(file));
    ASSERT_TRUE(out.open(QIODevice::Append));
    // The process's name, which ps and the window system show.
    QFile name(QStringLiteral("/proc/self/comm"));
    ASSERT_TRUE(name.open(QIODevice::ReadOnly));
    out.write("start " + name.readAll().trimmed() + ' ' + tunables());
    out.close();
    QByteArray program = QCoreApplication::applicationFilePath().toLocal8Bit();
    QByteArray filter("--gtest_filter=HugePageHeapChildProcess.RestartsWithTheSetting");
    char* argv[] = {program.data(), filter.data(), nullptr};
    RestartWithHugePageHeap(argv);
    ASSERT_TRUE(out.open(QIODevice::Append));
    out.write("after " + tunables());
}

TEST(HugePageHeap, TheMainProgramStartsItselfAgainWithItAndPassesTheUsersEnvironmentOn) {
    struct Case {
        const char* tunables; // nullptr: not set
        QByteArray starts;    // what each start of the program sees
    };
    const Case cases[] = {
        {nullptr, "start test_core tunables=(unset) marker=(unset)\n"
                  "start test_core tunables=glibc.malloc.hugetlb=1 marker=-\n"},
        {"glibc.malloc.tcache_count=0",
         "start test_core tunables=glibc.malloc.tcache_count=0 marker=(unset)\n"
         "start test_core tunables=glibc.malloc.tcache_count=0:glibc.malloc.hugetlb=1 "
         "marker==glibc.malloc.tcache_count=0\n"},
        // The user's own choice of the heap's pages stands: one start.
        {"glibc.malloc.hugetlb=0", "start test_core tunables=glibc.malloc.hugetlb=0 marker=(unset)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tunables ? c.tunables : "(unset)");
        const QByteArray user = c.tunables ? QByteArray(c.tunables) : QByteArray("(unset)");
        EXPECT_EQ(childAnswer("RestartsWithTheSetting", "TAMVEX_HEAP_RESTART_PROBE", c.tunables, false),
                  (c.starts + "after tunables=" + user + " marker=(unset)\n").toStdString());
    }
}
