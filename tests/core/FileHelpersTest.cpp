#include "core/FileHelpers.h"

#include "core/FilePropertiesDialog.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"
#include "tests/core/QtPrinters.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace modMain;

namespace {

void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

int errorNumberOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const platform::VbError& error) {
        return error.number();
    }
    return 0;
}

} // namespace

TEST(WholeFile, WritesExactBytesAndReadsThemBack) {
    const QString folder = testenv::makeTempDir("whole");
    const std::pair<QString, QByteArray> cases[] = {
        {"", ""},
        {"no line end", "no line end"},
        {"two\r\nlines\r\n", "two\r\nlines\r\n"},
        {QString::fromLatin1("caf\xe9"), "caf\xe9"},
    };
    for (const auto& [text, bytes] : cases) {
        WriteWholeFile(folder + "/f.txt", text);
        EXPECT_EQ(readBytes(folder + "/f.txt"), bytes);
        EXPECT_EQ(ReadWholeFile(folder + "/f.txt"), text);
    }
}

TEST(WholeFile, AFailedWriteLeavesTheOldFileAndReportsTheError) {
    const QString folder = testenv::makeTempDir("guarded");
    writeBytes(folder + "/locked.html", "precious");
    QFile::setPermissions(folder + "/locked.html", QFileDevice::ReadOwner);
    EXPECT_EQ(errorNumberOf([&] { WriteWholeFile(folder + "/locked.html", "new"); }), 70);
    EXPECT_EQ(readBytes(folder + "/locked.html"), "precious");
    EXPECT_EQ(errorNumberOf([&] { WriteWholeFile(folder + "/missing/x.html", "new"); }), 76);
    EXPECT_EQ(errorNumberOf([&] { WriteWholeFile(folder, "new"); }), 75);
}

TEST(WholeFile, ReadingAMissingFileRaisesFileNotFound) {
    const QString folder = testenv::makeTempDir("reading");
    EXPECT_EQ(errorNumberOf([&] { ReadWholeFile(folder + "/none.txt"); }), 53);
    EXPECT_EQ(errorNumberOf([&] { ReadWholeFile(folder + "/no/none.txt"); }), 76);
}

TEST(ShellFileOperation, CopiesMovesRenamesAndDeletes) {
    const QString folder = testenv::makeTempDir("shell");
    writeBytes(folder + "/a.html", "A");
    writeBytes(folder + "/b.html", "B");
    QDir(folder).mkdir("target");

    EXPECT_TRUE(ShellFileOperation(foCopy, folder + "/a.html", folder + "/target", false, true));
    EXPECT_EQ(readBytes(folder + "/target/a.html"), "A");
    EXPECT_TRUE(ShellFileOperation(foCopy, folder + "/a.html" + QChar(0) + folder + "/b.html",
                                   folder + "/target", false, true));
    EXPECT_EQ(readBytes(folder + "/target/b.html"), "B");

    EXPECT_TRUE(ShellFileOperation(foRename, folder + "/a.html", "renamed.html", false, true));
    EXPECT_EQ(readBytes(folder + "/renamed.html"), "A");
    EXPECT_FALSE(QFile::exists(folder + "/a.html"));

    EXPECT_TRUE(
        ShellFileOperation(foMove, folder + "/renamed.html", folder + "/target/moved.html", false, true));
    EXPECT_EQ(readBytes(folder + "/target/moved.html"), "A");
    EXPECT_FALSE(QFile::exists(folder + "/renamed.html"));

    EXPECT_TRUE(ShellFileOperation(foDelete, folder + "/target", "", true, true));
    EXPECT_FALSE(QFileInfo::exists(folder + "/target"));
    EXPECT_FALSE(ShellFileOperation(foDelete, folder + "/none", "", true, true));
}

TEST(ShellFileOperation, SilentOverwritesAndOtherwiseTheUserDecides) {
    platform::ScriptedUi ui;
    const QString folder = testenv::makeTempDir("overwrite");
    writeBytes(folder + "/new.css", "new");
    writeBytes(folder + "/old.css", "old");
    ui.answer(platform::vbNo);
    EXPECT_FALSE(ShellFileOperation(foCopy, folder + "/new.css", folder + "/old.css", false, false));
    EXPECT_EQ(readBytes(folder + "/old.css"), "old");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].prompt.contains("already exists"));
    EXPECT_TRUE(ShellFileOperation(foCopy, folder + "/new.css", folder + "/old.css", false, true));
    EXPECT_EQ(readBytes(folder + "/old.css"), "new");
    EXPECT_EQ(ui.messages().size(), 1u);

    ui.answer(platform::vbNo);
    EXPECT_FALSE(ShellFileOperation(foDelete, folder + "/old.css", "", true, false));
    EXPECT_TRUE(QFile::exists(folder + "/old.css"));
}

TEST(ShellFileOperation, ACopyReplacesAFileOnlyOnceItIsWhole) {
    const QString folder = testenv::makeTempDir("copy-replace");
    writeBytes(folder + "/old.css", "old");
    // Opens, but every read fails: the copy cannot be made.
    EXPECT_FALSE(ShellFileOperation(foCopy, "/proc/self/mem", folder + "/old.css", false, true));
    EXPECT_EQ(readBytes(folder + "/old.css"), "old");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"old.css"}) << "no half copy left beside it";

    // A new file and a replaced one carry the source's bytes and permissions.
    QByteArray big(3 << 20, '\0');
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char(i * 7 + i / 4096);
    writeBytes(folder + "/big.bin", big);
    QFile::setPermissions(folder + "/big.bin", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const QString& target : {folder + "/fresh.bin", folder + "/old.css"}) {
        EXPECT_TRUE(ShellFileOperation(foCopy, folder + "/big.bin", target, false, true))
            << target.toStdString();
        EXPECT_EQ(readBytes(target), big) << target.toStdString();
        // Owner, group and others; the "user" bits only repeat the owner's for us.
        EXPECT_EQ(int(QFile::permissions(target) & 0x7077), 0x6000) << target.toStdString();
    }
    writeBytes(folder + "/empty.txt", "");
    EXPECT_TRUE(ShellFileOperation(foCopy, folder + "/empty.txt", folder + "/empty-copy.txt", false, true));
    EXPECT_EQ(readBytes(folder + "/empty-copy.txt"), "");

    // A link standing at the name is replaced, never written through.
    writeBytes(folder + "/elsewhere.txt", "untouched");
    ASSERT_TRUE(QFile::link(folder + "/elsewhere.txt", folder + "/link.txt"));
    EXPECT_TRUE(ShellFileOperation(foCopy, folder + "/empty.txt", folder + "/link.txt", false, true));
    EXPECT_FALSE(QFileInfo(folder + "/link.txt").isSymLink());
    EXPECT_EQ(readBytes(folder + "/elsewhere.txt"), "untouched");
}

// A paste or rename of a file onto a folder's name: refused with the folder
// named, the folder and everything in it left, also when the caller would
// have every question answered Yes.
TEST(ShellFileOperation, AFileNeverReplacesAFolder) {
    struct Case {
        const char* name;
        int operation;
        bool silent;
    };
    const Case cases[] = {
        {"paste of a copy", foCopy, false}, {"paste of a cut", foMove, false}, {"rename", foRename, false},
        {"silent copy", foCopy, true},      {"silent rename", foRename, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScriptedUi ui;
        ui.answer(platform::vbYes);
        const QString from = testenv::makeTempDir("from");
        const QString to = testenv::makeTempDir("to");
        writeBytes(from + "/page", "the file");
        writeBytes(to + "/page/inside.html", "precious");
        // A rename names the new entry; a paste names the folder it goes into.
        const QString target = c.operation == foRename ? to + "/page" : to;
        EXPECT_FALSE(ShellFileOperation(c.operation, from + "/page", target, false, c.silent));
        EXPECT_EQ(readBytes(to + "/page/inside.html"), "precious");
        EXPECT_EQ(readBytes(from + "/page"), "the file");
        if (c.silent) {
            EXPECT_TRUE(ui.messages().empty());
        } else {
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_TRUE(ui.messages()[0].prompt.contains(to + "/page"));
            EXPECT_TRUE(ui.messages()[0].prompt.contains("is a folder"));
        }
    }
}

TEST(ShellFileOperation, DeletingWithUndoGoesToTheTrash) {
    const QString folder = testenv::makeTempDir("trash");
    writeBytes(folder + "/gone.txt", "bye");
    EXPECT_TRUE(ShellFileOperation(foDelete, folder + "/gone.txt", "", false, true));
    EXPECT_FALSE(QFile::exists(folder + "/gone.txt"));
    const QString trash = qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files";
    EXPECT_FALSE(QDir(trash).entryList({"gone*"}).isEmpty());
}

TEST(ShellFileOperation, WithoutATrashTheFileGoesOnlyWhenTheUserSays) {
    platform::ScriptedUi ui;
    // A file where the trash folder would be: no trash can be made.
    ASSERT_TRUE(testenv::writeFile(qEnvironmentVariable("XDG_DATA_HOME") + "/Trash", "not a folder"));
    const QString folder = testenv::makeTempDir("no-trash");
    writeBytes(folder + "/kept.txt", "kept");
    writeBytes(folder + "/gone.txt", "gone");
    EXPECT_FALSE(ShellFileOperation(foDelete, folder + "/kept.txt", "", false, true))
        << "silent: never for good";
    ui.answer(platform::vbYes);
    ui.answer(platform::vbNo);
    EXPECT_FALSE(ShellFileOperation(foDelete, folder + "/kept.txt", "", false, false));
    EXPECT_EQ(readBytes(folder + "/kept.txt"), "kept");
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_TRUE(ui.messages()[1].prompt.contains("cannot be moved to the trash"));
    ui.answer(platform::vbYes);
    ui.answer(platform::vbYes);
    EXPECT_TRUE(ShellFileOperation(foDelete, folder + "/gone.txt", "", false, false));
    EXPECT_FALSE(QFile::exists(folder + "/gone.txt"));
}

// A selection of several entries is one question, whatever the answer and
// wherever they go; a single entry is named in its question.
TEST(ShellFileOperation, DeletingASelectionAsksOnce) {
    struct Case {
        const char* name;
        QStringList files;
        bool noTrash;
        QList<int> answers;
        bool result;
        bool gone;
        QStringList questions; // what each question begins with
    };
    const QList<Case> cases = {
        {"four to the trash",
         {"a.txt", "b.txt", "c.txt", "d.txt"},
         false,
         {platform::vbYes},
         true,
         true,
         {"Are you sure you want to move these 4 items to the trash?"}},
        {"four kept",
         {"a.txt", "b.txt", "c.txt", "d.txt"},
         false,
         {platform::vbNo},
         false,
         false,
         {"Are you sure you want to move these 4 items to the trash?"}},
        {"one named", {"a.txt"}, false, {platform::vbYes}, true, true, {"Are you sure you want to move '"}},
        {"three without a trash",
         {"a.txt", "b.txt", "c.txt"},
         true,
         {platform::vbYes, platform::vbYes},
         true,
         true,
         {"Are you sure you want to move these 3 items to the trash?",
          "3 items cannot be moved to the trash."}},
        {"three kept without a trash",
         {"a.txt", "b.txt", "c.txt"},
         true,
         {platform::vbYes, platform::vbNo},
         false,
         false,
         {"Are you sure you want to move these 3 items to the trash?",
          "3 items cannot be moved to the trash."}},
    };
    const QString trash = qEnvironmentVariable("XDG_DATA_HOME") + "/Trash";
    for (const Case& c : cases) {
        platform::ScriptedUi ui;
        QDir(trash).removeRecursively();
        QFile::remove(trash);
        if (c.noTrash)
            ASSERT_TRUE(testenv::writeFile(trash, "not a folder"));
        const QString folder = testenv::makeTempDir("delete-selection");
        QString list;
        for (const QString& name : c.files) {
            writeBytes(folder + "/" + name, "x");
            list += folder + "/" + name + QChar(0);
        }
        for (int answer : c.answers)
            ui.answer(answer);
        EXPECT_EQ(ShellFileOperation(foDelete, list, "", false, false), c.result) << c.name;
        ASSERT_EQ(int(ui.messages().size()), int(c.questions.size())) << c.name;
        for (int i = 0; i < c.questions.size(); ++i)
            EXPECT_TRUE(ui.messages()[size_t(i)].prompt.startsWith(c.questions[i]))
                << c.name << ": " << ui.messages()[size_t(i)].prompt.toStdString();
        for (const QString& name : c.files)
            EXPECT_EQ(QFile::exists(folder + "/" + name), !c.gone) << c.name << ": " << name.toStdString();
        QFile::remove(trash);
    }
}

TEST(ShellFileOperation, AFileIsNeverCopiedOntoItselfThroughALink) {
    platform::ScriptedUi ui;
    const QString folder = testenv::makeTempDir("self");
    writeBytes(folder + "/page.html", "precious");
    const QString link = testenv::makeTempDir("self-link") + "/same";
    ASSERT_TRUE(QFile::link(folder, link));
    ui.answer(platform::vbYes); // a replace question, were one asked
    EXPECT_FALSE(ShellFileOperation(foCopy, folder + "/page.html", link, false, false));
    EXPECT_FALSE(ShellFileOperation(foMove, link + "/page.html", folder, false, false));
    EXPECT_EQ(readBytes(folder + "/page.html"), "precious");
    EXPECT_TRUE(ui.messages().empty());
}

TEST(RunAndWait, ReturnsOnlyWhenTheProgramHasEnded) {
    const QString folder = testenv::makeTempDir("run");
    RunAndWait("/bin/sh -c \"echo done > '" + folder + "/out.txt'\"");
    EXPECT_EQ(readBytes(folder + "/out.txt"), "done\n");
    RunAndWait(folder + "/no-such-program --flag"); // returns at once
    RunAndWait("");
}

TEST(ShowFileProperties, WithoutAFileManagerOurDialogShowsTheFacts) {
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    platform::ScriptedUi ui;
    const QString folder = testenv::makeTempDir("props");
    writeBytes(folder + "/page.html", QByteArray(2048, 'x'));
    QString size, name;
    ui.onDialog([&](QDialog& d) {
        auto& dialog = static_cast<FilePropertiesDialog&>(d);
        size = dialog.valueOf("Size:");
        name = dialog.valueOf("Name:");
        return int(QDialog::Accepted);
    });
    ShowFileProperties(folder + "/page.html");
    EXPECT_EQ(ui.dialogNames(), QStringList({"FilePropertiesDialog"}));
    EXPECT_EQ(name, "page.html");
    EXPECT_TRUE(size.contains("2,048 bytes")) << size.toStdString();
}
