// Copies of unsaved work kept when a program is told to end, and what the
// next start finds in their folder.
#include "core/RecoveryCopies.h"

#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <functional>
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

// The offer tells, for each copy, what became of its file since the work
// was kept: nothing, saved or changed (its first save then asks), or gone
// from its name (the work opens under a name that holds nothing).
TEST(RecoveryCopies, TheOfferSaysWhatBecameOfEachFile) {
    const struct {
        const char* what;
        std::function<void(const QString& path)> change;
        const char* said; // after the file's name in the offer
    } cases[] = {
        {"left as it was", [](const QString&) {}, "\n"},
        {"written again", [](const QString& path) { testenv::writeFile(path, "theirs"); },
         " (saved or changed since the copy was kept)"},
        {"deleted", [](const QString& path) { QFile::remove(path); }, " (no longer there)"},
        {"renamed", [](const QString& path) { QFile::rename(path, path + ".old"); }, " (no longer there)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = testenv::makeTempDir(QStringLiteral("recovery ") + c.what);
        const QString path = testenv::makeTempDir(QStringLiteral("site ") + c.what) + "/page.html";
        ASSERT_TRUE(testenv::writeFile(path, "mine"));
        ASSERT_TRUE(modMain::WriteRecoveryCopies(folder, {{path, "mine, edited"}}));
        c.change(path);

        platform::ScriptedUi ui;
        ui.answer(platform::vbNo);
        ui.answer(platform::vbNo);
        modMain::OfferRecoveryCopies(folder, modMain::OfferedCopies::All,
                                     [](const modMain::RecoveryCopy&) {});
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_TRUE(ui.messages()[0].prompt.contains(path + c.said)) << ui.messages()[0].prompt.toStdString();
    }
}

// A copy holds the work's text whole, whatever its file's encoding can
// hold, and gives it back with that encoding: a Windows-1252 page with a
// character the code page lacks comes back as it was in the window, still
// a Windows-1252 page.
TEST(RecoveryCopies, WorkComesBackAsItWasWithItsEncoding) {
    using platform::TextEncoding;
    const struct {
        const char* what;
        QString text;
        TextEncoding encoding;
    } cases[] = {
        {"Windows-1252 with a character it lacks",
         QString::fromUtf16(
             u"<p>Caf\u00e9 cr\u00e8me br\u00fbl\u00e9e</p><script>s = \"\u2192 \u4e2d\";</script>"),
         TextEncoding::Cp1252},
        {"Windows-1252 it can hold whole", QString::fromUtf16(u"<p>Caf\u00e9</p>"), TextEncoding::Cp1252},
        {"UTF-8 with its mark", QString::fromUtf16(u"P { content: \"\u00e9\" }"), TextEncoding::Utf8Bom},
        {"UTF-16", QString::fromUtf16(u"\u4e2d\U0001F600"), TextEncoding::Utf16LeBom},
        {"UTF-16 without a mark", QString::fromUtf16(u"P { color: red }"), TextEncoding::Utf16Be},
        {"the charset the page declares", QString::fromUtf16(u"<meta charset=\"shift_jis\"><p>\u4e2d</p>"),
         TextEncoding::Declared},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = testenv::makeTempDir(QStringLiteral("recovery ") + c.what);
        ASSERT_TRUE(modMain::WriteRecoveryCopies(folder, {{"/site/page.html", c.text, c.encoding}}));
        platform::ScriptedUi ui;
        ui.answer(platform::vbYes);
        std::vector<modMain::RecoveryCopy> opened;
        modMain::OfferRecoveryCopies(folder, modMain::OfferedCopies::All,
                                     [&](const modMain::RecoveryCopy& copy) { opened.push_back(copy); });
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].text, c.text);
        EXPECT_EQ(opened[0].encoding, c.encoding);
    }
}

// The forms a page's characters stood in come back with the work; a copy
// kept before they were noted still opens, with none.
TEST(RecoveryCopies, TheFormsOfTheWorksCharactersComeBackWithIt) {
    const QString folder = testenv::makeTempDir("recovery forms");
    modMain::RecoveryCopy work{
        "/site/j.html", QString::fromUtf16(u"<p>\u2252\u7e8a</p>"),
        platform::TextEncoding::declared(
            {"ibm-943_P15A-2003", {{U'\u2252', "\x87\x90"}, {U'\u7e8a', "\xED\x40"}}})};
    ASSERT_TRUE(modMain::WriteRecoveryCopies(folder, {work}));
    QFile older(folder + "/20200101-000000000-7-0.recovery");
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("Tamvex recovery copy 3\n%2Fsite%2Fk.html\nnone\ndeclared\n8\n<p>x</p>");
    older.close();
    platform::ScriptedUi ui;
    ui.answer(platform::vbYes);
    std::vector<modMain::RecoveryCopy> opened;
    modMain::OfferRecoveryCopies(folder, modMain::OfferedCopies::All,
                                 [&](const modMain::RecoveryCopy& copy) { opened.push_back(copy); });
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].path, "/site/k.html");
    EXPECT_EQ(opened[0].text, "<p>x</p>");
    EXPECT_EQ(opened[0].encoding, platform::TextEncoding::Declared);
    EXPECT_TRUE(opened[0].encoding.forms().bytes.isEmpty());
    EXPECT_EQ(opened[1].text, work.text);
    EXPECT_EQ(opened[1].encoding.forms(), work.encoding.forms());
}
