// The companions started from the main program get a heap of huge pages:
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
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("answer"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TAMVEX_HEAP_PROBE"), file);
        env.remove(QStringLiteral("TAMVEX_HUGE_PAGE_HEAP"));
        if (c.tunables)
            env.insert(QStringLiteral("GLIBC_TUNABLES"), QString::fromLatin1(c.tunables));
        else
            env.remove(QStringLiteral("GLIBC_TUNABLES"));
        AskHugePageHeap(env);
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=HugePageHeapChildProcess.*")});
        ASSERT_TRUE(child.waitForFinished(testenv::kWaitMs));
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
        QFile answer(file);
        ASSERT_TRUE(answer.open(QIODevice::ReadOnly));
        const QByteArray user = c.tunables ? QByteArray(c.tunables) : QByteArray("(unset)");
        EXPECT_EQ(answer.readAll().toStdString(),
                  ("start " + c.started + "\nafter tunables=" + user + " marker=(unset)\n").toStdString());
    }
}
