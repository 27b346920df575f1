// Copies, moves, renames and deletes of the file panes and the FTP client's
// local side: questions, refusals, checked copies across file systems and
// the failures told.
#include "core/ShellFileOperation.h"

#include "platform/UiSeam.h"
#include "tests/core/QtPrinters.h"
#include "tests/support/FileSystemFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace modMain;

namespace {

void writeBytes(const QString& path, const QByteArray& bytes) {
    EXPECT_TRUE(testenv::writeFile(path, bytes)) << path.toStdString();
}

QByteArray readBytes(const QString& path) {
    return testenv::readFile(path);
}

} // namespace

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
        if (c.noTrash) {
            ASSERT_TRUE(testenv::writeFile(trash, "not a folder"));
        }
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

namespace {

QByteArray pattern(int kilobytes, char seed) {
    QByteArray bytes(kilobytes * 1024, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(seed + i * 7 + i / 4096);
    return bytes;
}

QStringList prompts(const platform::ScriptedUi& ui) {
    QStringList texts;
    for (const platform::MessageRequest& request : ui.messages())
        texts << request.prompt;
    return texts;
}

} // namespace

// A cut and paste onto another file system copies, syncs and compares
// before the source goes; where the copy cannot be made whole the source
// stays byte for byte, nothing half made is left, and the user is told why.
TEST(ShellFileOperation, AMoveToAnotherFileSystemIsACheckedCopyThenTheSourceGoes) {
    struct Case {
        const char* name;
        int operation;
        bool folder;    // a folder of three files, else one file
        int kilobytes;  // of each file
        bool full;      // the other file system is full before the paste
        bool replacing; // a file of the name stands there (and is replaced when asked)
        bool ok;
    };
    const Case cases[] = {
        {"a file that fits", foMove, false, 40, false, false, true},
        {"a folder that fits", foMove, true, 20, false, false, true},
        {"a file onto a full disk", foMove, false, 40, true, false, false},
        {"a file replacing one on a full disk", foMove, false, 40, true, true, false},
        {"a folder larger than the disk", foMove, true, 100, false, false, false},
        {"a copy onto a full disk", foCopy, false, 40, true, false, false},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScriptedUi ui;
        const QString from = testenv::makeTempDir(QStringLiteral("across-from%1").arg(++round));
        testenv::SmallFileSystem other(testenv::makeTempDir(QStringLiteral("across-to%1").arg(round)), 256);
        if (!other.usable())
            GTEST_SKIP() << "no file system can be mounted here";
        const QString source = from + (c.folder ? "/site" : "/page.html");
        const QStringList names =
            c.folder ? QStringList{"/a.html", "/img/b.gif", "/img/c.gif"} : QStringList{""};
        for (int i = 0; i < names.size(); ++i)
            writeBytes(source + names[i], pattern(c.kilobytes, char('a' + i)));
        if (c.folder) {
            ASSERT_TRUE(QFile::link("img/b.gif", source + "/link.gif"));
        }
        const QString target = other.path() + (c.folder ? "/site" : "/page.html");
        if (c.replacing)
            writeBytes(target, "the old page");
        if (c.full)
            other.fill();
        ui.answer(platform::vbYes); // to the replace question

        EXPECT_EQ(ShellFileOperation(c.operation, source, other.path(), false, false), c.ok);
        for (int i = 0; i < names.size(); ++i) {
            const QByteArray bytes = pattern(c.kilobytes, char('a' + i));
            const QString kept = (c.ok ? target : source) + names[i];
            EXPECT_EQ(readBytes(kept), bytes) << kept.toStdString();
        }
        if (c.ok) {
            EXPECT_FALSE(QFileInfo::exists(source)) << "a move takes the source away";
            if (c.folder) {
                EXPECT_EQ(QFileInfo(target + "/link.gif").symLinkTarget(), target + "/img/b.gif");
            }
            EXPECT_TRUE(ui.messages().empty()) << prompts(ui).join("|").toStdString();
            continue;
        }
        if (c.replacing)
            EXPECT_EQ(readBytes(target), "the old page");
        else
            EXPECT_FALSE(QFileInfo::exists(target)) << "nothing half made is left";
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_TRUE(prompts(ui).last().startsWith("Disk full.\r\n\r\n" + other.path() + "/"))
            << prompts(ui).last().toStdString();
    }
}

// What the file system refuses an ordinary user is told with its reason
// and the entry, as the error reporter words it; nothing is copied, moved
// or deleted by halves, and a delete that cannot be done is not offered
// for good.
TEST(ShellFileOperation, FailuresAreToldWithTheirReason) {
    const QString base = testenv::makeTempDir("told");
    struct Case {
        const char* name;
        int operation;
        bool noUndo;
        QString from;
        QString to;
        QString named; // the entry the message names
        QStringList kept;
        QString absent;
        int questions; // asked before the failure is told
    };
    const QString denied = "Permission denied - Check file permissions.\r\n\r\n";
    const QList<Case> cases = {
        {"delete for good in a read-only folder",
         foDelete,
         true,
         "ro/page.html",
         "",
         "ro/page.html",
         {"ro/page.html"},
         "",
         1},
        {"delete to the trash in a read-only folder",
         foDelete,
         false,
         "ro/page.html",
         "",
         "ro/page.html",
         {"ro/page.html"},
         "",
         1},
        {"rename in a read-only folder",
         foRename,
         false,
         "ro/page.html",
         "new.html",
         "ro/page.html",
         {"ro/page.html"},
         "ro/new.html",
         0},
        {"paste a copy into a read-only folder",
         foCopy,
         false,
         "rw/other.html",
         "ro",
         "ro/",
         {"rw/other.html"},
         "ro/other.html",
         0},
        {"paste a cut into a read-only folder",
         foMove,
         false,
         "rw/other.html",
         "ro",
         "ro/",
         {"rw/other.html"},
         "ro/other.html",
         0},
        {"copy an unreadable file",
         foCopy,
         false,
         "rw/secret.html",
         "rw/copy.html",
         "rw/secret.html",
         {},
         "rw/copy.html",
         0},
        {"move out of a read-only folder",
         foMove,
         false,
         "ro/page.html",
         "rw",
         "ro/page.html",
         {"ro/page.html"},
         "rw/page.html",
         0},
    };
    writeBytes(base + "/ro/page.html", "read-only folder");
    writeBytes(base + "/rw/other.html", "other");
    writeBytes(base + "/rw/secret.html", "secret");
    testenv::openToEveryone(base + "/rw");
    ::chmod(QFile::encodeName(base + "/rw/other.html").constData(), 0666);
    ::chmod(QFile::encodeName(base + "/rw/secret.html").constData(), 0);
    testenv::openToEveryone(base + "/ro");
    ::chmod(QFile::encodeName(base + "/ro").constData(), 0555);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScriptedUi ui;
        ui.answer(platform::vbYes);
        ui.answer(platform::vbYes);
        bool done = true;
        {
            const testenv::OrdinaryUser user;
            // A rename names the new entry alone.
            const QString to = c.operation == foRename ? c.to : base + "/" + c.to;
            done = ShellFileOperation(c.operation, base + "/" + c.from, to, c.noUndo, false);
        }
        EXPECT_FALSE(done);
        ASSERT_EQ(int(ui.messages().size()), c.questions + 1) << prompts(ui).join("|").toStdString();
        EXPECT_EQ(prompts(ui).last(), denied + base + "/" + c.named);
        for (const QString& file : c.kept)
            EXPECT_TRUE(QFile::exists(base + "/" + file)) << file.toStdString();
        if (!c.absent.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(base + "/" + c.absent)) << c.absent.toStdString();
        }
    }
    EXPECT_EQ(readBytes(base + "/ro/page.html"), "read-only folder");
    EXPECT_EQ(readBytes(base + "/rw/other.html"), "other");
}
