// Damaged data files (random bytes, emptied, cut short in the middle of a
// line): each is told by name, the program goes on with the copy it was
// shipped with, the damaged file stays as it is, and the one the program
// writes (the hot keys) is kept beside it before it is written anew.
#include "controls/Coolbar.h"
#include "controls/ToolbarDefinition.h"
#include "core/DataFiles.h"
#include "core/ProgramPath.h"
#include "mainwindow/Hotkeys.h"
#include "mainwindow/MainWindowCommands.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/SpecialCharacters.h"
#include "mainwindow/TagDatabase.h"
#include "mainwindow/frmMain.h"
#include "options/HotkeyFiles.h"
#include "options/frmCustomize.h"
#include "panes/ScriptOutline.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"
#include "tests/mainwindow/ScriptedReporter.h"
#include "tests/support/FileSystemFixtures.h"
#include "tests/support/TestEnvironment.h"
#include "tools/ElementInsertion.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

// What a reader takes from the file at a path, as text that compares.
using Reading = std::function<QString(const QString& path)>;

QString hotkeys(const QString& path) {
    Hotkeys keys;
    ScriptedReporter reporter;
    keys.LoadHotkeys(path, reporter.reporter());
    const clsHotkey* save = keys.Binding("Ctrl+S");
    return QString::number(keys.Table().Count()) + " keys, Ctrl+S " + (save ? save->action : "unbound");
}

QString tags(const QString& path) {
    TagDatabase db;
    ScriptedReporter reporter;
    db.LoadTagDefinitions(path, reporter.reporter());
    return QStringLiteral("%1 tags %2 attributes")
        .arg(db.TagDefinitions.Count())
        .arg(db.AttributeDefinitions.Count());
}

QString toolbar(const QString& path) {
    Coolbar bar;
    modMain::LoadToolbarFile(bar, path, false);
    QStringList keys;
    for (int i = 1; i <= bar.Count(); ++i)
        keys << bar.Item(i)->Key;
    return keys.join(u',');
}

QString outline(const QString& path) {
    return QString::number(panes::ParseScriptOutline(panes::ReadScriptOutlineFile(path)).size()) +
           " elements";
}

QString specialCharacters(const QString& path) {
    ScriptedReporter reporter;
    QStringList codes;
    mainwindow::LoadSpecialCharacters(path, reporter.reporter(),
                                      [&](const clsSpecialCharacter& c) { codes << c.CharacterCode; });
    return codes.join(u' ');
}

QString hotkeyDefaults(const QString& path) {
    return QString::number(options::ReadHotkeyDefaults(path).size()) + " defaults";
}

QString keyNames(const QString& path) {
    return options::ReadKeystrokes(path).join(u',');
}

QString serverVariables(const QString&) {
    return ElementInsertion::ServerVariables(modMain::ProgramPath()).join(u',');
}

// The bytes with the given line (from 1) cut after its fourth character,
// as a write that stopped there leaves them.
QByteArray cutInLine(const QByteArray& bytes, int line) {
    qsizetype at = 0;
    for (int i = 1; i < line; ++i)
        at = bytes.indexOf('\n', at) + 1;
    return bytes.left(at + 4);
}

QByteArray randomBytes() {
    QRandomGenerator random(110);
    QByteArray bytes(4096, '\0');
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

class DamagedDataFiles : public ::testing::Test {
protected:
    void SetUp() override { modMain::SetProgramPath(modMain::ResolveProgramPath()); }

    static QString path(const QString& relative) { return modMain::ProgramPath() + relative; }
    static QString shipped(const QString& relative) { return modMain::ShippedDataPath() + u'/' + relative; }

    platform::ScriptedUi ui;
};

} // namespace

TEST_F(DamagedDataFiles, EachIsToldAndTheShippedCopyServesInItsPlace) {
    struct Case {
        const char* file;
        const char* damage;
        std::function<QByteArray(const QByteArray& shipped)> damaged;
        Reading read;
        const char* what; // the file for the user
        const char* why;  // what the message says of it
    };
    const auto random = [](const QByteArray&) { return randomBytes(); };
    const auto empty = [](const QByteArray&) { return QByteArray(); };
    const auto cut = [](const QByteArray& bytes) { return cutInLine(bytes, 12); };
    const auto blank = [](const QByteArray&) { return QByteArray(" \r\n\r\n  \r\n"); };
    const Case cases[] = {
        {"config/Hotkeys.dat", "random bytes", random, hotkeys, "hot-key file",
         "holds bytes that are no text"},
        {"config/Hotkeys.dat", "empty", empty, hotkeys, "hot-key file", "it is empty"},
        {"config/Hotkeys.dat", "cut mid-line", cut, hotkeys, "hot-key file", "line 12 is no whole hot key"},
        {"config/general.tbr", "random bytes", random, toolbar, "tag toolbar file",
         "holds bytes that are no text"},
        {"config/general.tbr", "cut mid-line", cut, toolbar, "tag toolbar file",
         "line 12 is no toolbar button"},
        {"config/Tags.dat", "random bytes", random, tags, "tag database", "holds bytes that are no text"},
        {"config/Tags.dat", "cut mid-line", cut, tags, "tag database", "line 12 is no whole definition"},
        {"data/script.dat", "empty", empty, outline, "script outline file", "it is empty"},
        {"data/script.dat", "cut mid-line", cut, outline, "script outline file",
         "line 12 is no whole element"},
        {"data/specchar.dat", "random bytes", random, specialCharacters, "special character file",
         "holds bytes that are no text"},
        {"data/Hotkeys.def", "cut mid-line", cut, hotkeyDefaults, "hot-key defaults file",
         "line 12 is no whole hot key"},
        {"data/keystrok.dat", "blank lines only", blank, keyNames, "key list", "it is empty"},
        {"data/servvars.dat", "random bytes", random, serverVariables, "server variable list",
         "holds bytes that are no text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ", " + c.damage);
        const QString file = path(c.file);
        const QByteArray sound = testenv::readFile(shipped(c.file));
        ASSERT_FALSE(sound.isEmpty());
        ASSERT_TRUE(testenv::writeFile(file, sound));
        const auto before = ui.messages().size();
        const QString expected = c.read(file);
        ASSERT_EQ(ui.messages().size(), before) << "the shipped file is sound";

        const QByteArray damaged = c.damaged(sound);
        ASSERT_TRUE(testenv::writeFile(file, damaged));
        EXPECT_EQ(c.read(file).toStdString(), expected.toStdString()) << "the shipped copy serves";
        ASSERT_EQ(ui.messages().size(), before + 1);
        const QString told = ui.messages().back().prompt;
        EXPECT_TRUE(told.startsWith(QStringLiteral("The %1 %2 could not be read: ").arg(c.what, file)))
            << told.toStdString();
        EXPECT_TRUE(told.contains(c.why)) << told.toStdString();
        EXPECT_TRUE(told.contains("The copy shipped with the program is used in its place"))
            << told.toStdString();
        EXPECT_EQ(ui.messages().back().style & 0x70, int(platform::vbExclamation));
        EXPECT_EQ(testenv::readFile(file), damaged) << "the damaged file stays as it is";

        c.read(file);
        EXPECT_EQ(ui.messages().size(), before + 1) << "told once";
        ASSERT_TRUE(testenv::writeFile(file, sound));
    }
    EXPECT_TRUE(QDir(modMain::ProgramPath() + "config").entryList({"*.damaged-*"}).isEmpty())
        << "reading keeps no copies";
}

// A data file that cannot be read at all (a folder in its place, a named
// pipe, a file the user may not read) is told with why, and the shipped
// copy serves as it does for a damaged one; nothing is made or changed at
// its name.
TEST_F(DamagedDataFiles, UnreadableFilesAreToldWithWhyAndTheShippedCopyServes) {
    struct File {
        const char* file;
        Reading read;
        const char* what;
    };
    const File files[] = {
        {"config/Hotkeys.dat", hotkeys, "hot-key file"},
        {"config/Tags.dat", tags, "tag database"},
        {"config/general.tbr", toolbar, "tag toolbar file"},
        {"data/script.dat", outline, "script outline file"},
        {"data/specchar.dat", specialCharacters, "special character file"},
        {"data/Hotkeys.def", hotkeyDefaults, "hot-key defaults file"},
        {"data/keystrok.dat", keyNames, "key list"},
        {"data/servvars.dat", serverVariables, "server variable list"},
    };
    struct Unreadable {
        const char* name;
        std::function<bool(const QString& path)> make;
        const char* why;
        bool asAnOrdinaryUser;
    };
    const Unreadable ways[] = {
        {"a folder", [](const QString& p) { return QFile::remove(p) && QDir().mkdir(p); }, "it is a folder",
         false},
        {"a named pipe",
         [](const QString& p) {
             return QFile::remove(p) && ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0;
         },
         "it is no regular file", false},
        {"unreadable to the user", [](const QString& p) { return QFile::setPermissions(p, {}); },
         "may not read it (permission denied)", true},
    };
    testenv::openToEveryone(modMain::ProgramPath());
    for (const char* folder : {"config", "data"})
        testenv::openToEveryone(modMain::ProgramPath() + folder);
    for (const File& f : files) {
        for (const Unreadable& way : ways) {
            SCOPED_TRACE(std::string(f.file) + ", " + way.name);
            const QString file = path(f.file);
            ASSERT_TRUE(testenv::writeFile(file, testenv::readFile(shipped(f.file))));
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
            const auto before = ui.messages().size();
            const QString expected = f.read(file);
            ASSERT_EQ(ui.messages().size(), before);
            ASSERT_TRUE(way.make(file));
            QString read;
            {
                std::optional<testenv::OrdinaryUser> user;
                if (way.asAnOrdinaryUser)
                    user.emplace();
                read = f.read(file);
            }
            EXPECT_EQ(read.toStdString(), expected.toStdString()) << "the shipped copy serves";
            ASSERT_EQ(ui.messages().size(), before + 1);
            const QString told = ui.messages().back().prompt;
            EXPECT_TRUE(told.startsWith(QStringLiteral("The %1 %2 could not be read: ").arg(f.what, file)))
                << told.toStdString();
            EXPECT_TRUE(told.contains(way.why)) << told.toStdString();
            EXPECT_TRUE(told.contains("The copy shipped with the program is used in its place"))
                << told.toStdString();
            // Back to a sound file for the next way.
            QFileInfo(file).isDir() ? QDir(file).removeRecursively() : QFile::remove(file);
        }
        ASSERT_TRUE(testenv::writeFile(path(f.file), testenv::readFile(shipped(f.file))));
    }
}

// A file that cannot be read and has no shipped copy to stand in for it
// fails as its reader failed, for the caller to report.
TEST_F(DamagedDataFiles, AnUnreadableFileWithoutAShippedCopyFailsAsBefore) {
    const QString file = testenv::makeTempDir("elsewhere-unreadable") + "/Hotkeys.dat";
    ASSERT_TRUE(QDir().mkpath(file));
    try {
        modMain::ReadDataFile(file, Hotkeys::FileKind());
        ADD_FAILURE() << "a folder read as a hot-key file";
    } catch (const platform::VbError& error) {
        EXPECT_EQ(error.number(), 75);
    }
    EXPECT_TRUE(ui.messages().empty());
}

// Without a sound shipped copy the program takes what the reader can of the
// damaged file, and says so.
TEST_F(DamagedDataFiles, WithoutAShippedCopyWhatCouldBeReadIsUsed) {
    const QString file = testenv::makeTempDir("elsewhere") + "/Hotkeys.dat";
    ASSERT_TRUE(
        testenv::writeFile(file, "<HOTKEY KEYCODE=\"Ctrl+S\" ACTION=\"Save\"/>\r\n<HOTKEY KEYCODE=\"Ctr"));
    EXPECT_EQ(hotkeys(file), "2 keys, Ctrl+S Save");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(
        ui.messages()[0].prompt.contains("No sound copy shipped with the program can take its place, so "
                                         "what could be read of it is used"))
        << ui.messages()[0].prompt.toStdString();
}

// Customize's OK writes the hot-key file anew; a damaged one is kept beside
// it first, and the user is told where.
TEST_F(DamagedDataFiles, CustomizeKeepsTheDamagedHotkeyFileBeforeWritingIt) {
    const QString file = path("config/Hotkeys.dat");
    const QByteArray damaged = randomBytes();
    ASSERT_TRUE(testenv::writeFile(file, damaged));
    Hotkeys keys;
    ScriptedReporter reporter;
    keys.LoadHotkeys(file, reporter.reporter());
    ASSERT_NE(keys.Binding("Ctrl+S"), nullptr) << "the shipped keys serve";
    frmCustomize dialog(keys, file, nullptr);
    EXPECT_GT(dialog.lvwHotkeys()->topLevelItemCount(), 50) << "the list shows the keys in use";
    dialog.Ok();
    EXPECT_TRUE(dialog.ChangesSaved);

    const QStringList copies = QDir(modMain::ProgramPath() + "config").entryList({"Hotkeys.dat.damaged-*"});
    ASSERT_EQ(copies.size(), 1);
    const QString copy = modMain::ProgramPath() + "config/" + copies[0];
    EXPECT_EQ(testenv::readFile(copy), damaged);
    EXPECT_EQ(QFile::permissions(copy) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    Hotkeys again;
    again.LoadHotkeys(file, reporter.reporter());
    EXPECT_EQ(again.Table().Count(), keys.Table().Count()) << "the file written is whole";
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_TRUE(ui.messages()[1].prompt.contains(copy)) << ui.messages()[1].prompt.toStdString();

    // A sound file is written over without a copy.
    frmCustomize(again, file, nullptr).Ok();
    EXPECT_EQ(QDir(modMain::ProgramPath() + "config").entryList({"Hotkeys.dat.damaged-*"}).size(), 1);
}

// The real main window, started over a damaged hot-key file and tag
// toolbar: Ctrl+S saves and the menus show it, the General tag toolbar has
// its buttons, and the user hears of both files.
TEST_F(DamagedDataFiles, TheMainWindowStartsWithTheShippedKeysAndToolbars) {
    ASSERT_TRUE(testenv::writeFile(path("config/Hotkeys.dat"), randomBytes()));
    ASSERT_TRUE(testenv::writeFile(path("config/general.tbr"), QByteArray()));
    frmMain window;
    window.Load();
    QTest::qWait(0);
    QStringList told;
    for (const platform::MessageRequest& message : ui.messages())
        told << message.prompt;
    EXPECT_TRUE(told.join(u'\n').contains(path("config/Hotkeys.dat") + " could not be read"))
        << told.join(u'\n').toStdString();
    ASSERT_NE(window.commands().HotkeyTable.Binding("Ctrl+S"), nullptr);
    EXPECT_EQ(window.commands().HotkeyTable.Binding("Ctrl+S")->action, "Save");
    EXPECT_EQ(window.commands().CaptionWithHotkey("&Save", true), "Ctrl+S");
    EXPECT_NE(window.controls()->cbrEditor->Item("Anchor"), nullptr) << "the General tag toolbar";
    EXPECT_TRUE(told.join(u'\n').contains(path("config/general.tbr") + " could not be read"));
}
