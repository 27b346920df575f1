// Copies of unsaved work kept when a program is told to end, and what the
// next start finds in their folder.
#include "core/RecoveryCopies.h"

#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The id of a process that has ended.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace

// A writer killed while writing a copy leaves it under a name of its own;
// the next start removes what writers no longer running left, and what a
// writer gave up long ago. A copy a running writer is writing, a whole copy
// and a file that is no copy of the program's stay.
TEST(RecoveryCopies, WhatKilledWritersLeftGoesAtTheNextStart) {
    const QString folder = testenv::makeTempDir("recovery");
    ASSERT_TRUE(modMain::WriteRecoveryCopies(folder, {{QString(), "P { }"}}));
    const QStringList whole = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(whole.size(), 1);
    const QString gone = QString::number(endedProcess());
    const QString running = QString::number(::getpid());
    const struct {
        QString name;
        qint64 age; // seconds since it was last written
        bool stays;
    } files[] = {
        {"20260101-000000000-7-0.recovery.new-" + gone + "-a1", 0, false},
        {"20260101-000000000-7-1.recovery.new-" + running + "-b2", 0, true},
        {"20260101-000000000-7-2.recovery.new-" + running + "-c3", 3600, false},
        {"notes.txt.new-" + gone + "-d4", 0, true},
    };
    for (const auto& f : files) {
        QFile file(folder + u'/' + f.name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Tamvex recovery copy 2\n");
        file.flush();
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-f.age),
                                     QFileDevice::FileModificationTime));
    }

    platform::ScriptedUi ui;
    ui.answer(platform::vbNo);
    ui.answer(platform::vbNo);
    modMain::OfferRecoveryCopies(folder, modMain::OfferedCopies::All, [](const modMain::RecoveryCopy&) {});
    for (const auto& f : files)
        EXPECT_EQ(QFile::exists(folder + u'/' + f.name), f.stays) << f.name.toStdString();
    EXPECT_TRUE(QFile::exists(folder + u'/' + whole[0]));
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_TRUE(ui.messages()[0].prompt.contains("(untitled)")) << "the whole copy is offered";
}
