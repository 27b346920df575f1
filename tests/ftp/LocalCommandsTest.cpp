/*
 * Drives the local-side commands of the FTP window through ExecuteCommand on real temporary
 * folders. It covers exact names, modes and views, cut, copy and paste, deleting to the trash,
 * rename, folders, moving up and refresh. Each test opens a folder, selects rows by name and
 * queues message-box or one-line answers. It then checks the files on disk, the rows shown, the
 * clipboard and the messages. The clipboard is a string in the local file list's Tag property: "1"
 * for a cut, then each full path ended by a null character.
 */
#include "Dev/TQFtp/LocalLists.h"
#include "FtpWindow.h"
#include "controls/Coolbar.h"
#include "tests/core/QtPrinters.h"
#include "tests/support/FileSystemFixtures.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using platform::vbYes;

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    // A missing or unreadable file reads as "<missing>", so a failed comparison still shows a
    // readable value.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QString clipboardOf(const FtpWindow& t) {
    return t.w->lvwLocalFiles->property("Tag").toString();
}

// Each file holds its own name as its contents, so a later comparison shows which source a copy
// came from.
QString folderWith(const QString& name, const QStringList& files) {
    const QString dir = testenv::makeTempDir(name) + "/";
    for (const QString& file : files)
        testenv::writeFile(dir + file, file.toUtf8());
    return dir;
}

} // namespace

TEST(LocalCommands, NamesAreExactAndEveryCommandEndsByRecomputingTheStates) {
    FtpWindow t;
    t.openLocal(folderWith("exact", {"a.txt"}));
    clsCoolbarItem* cut = t.w->coolbar->Item(QString("Cut"));
    // Wrong case, a trailing blank, an unknown name and the empty string all miss, so the
    // clipboard stays empty; each still ends by recomputing the button states.
    for (const char* name : {"cut", "CUT", "Cut ", "Frobnicate", ""}) {
        FtpWindow::select(t.w->lvwLocalFiles, {"a.txt"});
        // Disabling Cut by hand makes the recomputation visible: with a.txt selected it comes back
        // enabled.
        cut->Enabled = false;
        t.w->ExecuteCommand(name);
        EXPECT_EQ(clipboardOf(t), "") << name;
        EXPECT_TRUE(cut->Enabled) << "the states are recomputed after '" << name << "'";
        EXPECT_FALSE(t.w->Busy);
    }
    // Transfer commands are passed on to the TransferCommand hook in the order given, not run
    // here.
    for (const QString& command : FtpCommands::TransferCommands())
        t.w->ExecuteCommand(command);
    EXPECT_EQ(t.handed, FtpCommands::TransferCommands());

    // With Busy set by hand, both a local command and a transfer command are dropped, and Busy
    // stays set because nothing cleared it.
    t.w->Busy = true;
    t.w->ExecuteCommand("Copy");
    t.w->ExecuteCommand("Put File(s)");
    EXPECT_EQ(clipboardOf(t), "") << "a command that arrives while another runs does nothing";
    EXPECT_EQ(t.handed.size(), FtpCommands::TransferCommands().size());
    EXPECT_TRUE(t.w->Busy);
}

TEST(LocalCommands, ModesViewsAndAutoView) {
    FtpWindow t;
    auto toggled = [&](const char* key) { return t.w->coolbar->Item(QString(key))->IsToggled; };
    t.w->ExecuteCommand("Binary File Transfer Mode");
    EXPECT_TRUE(toggled("Binary File Transfer Mode"));
    EXPECT_FALSE(toggled("Auto File Transfer Mode"));
    EXPECT_FALSE(toggled("ASCII File Transfer Mode"));
    t.w->ExecuteCommand("ASCII File Transfer Mode");
    EXPECT_TRUE(toggled("ASCII File Transfer Mode"));
    EXPECT_FALSE(toggled("Binary File Transfer Mode"));

    t.w->ExecuteCommand("List View");
    EXPECT_TRUE(modMain::IsListView(t.w->lvwLocalFiles));
    EXPECT_FALSE(modMain::IsListView(t.w->lvwRemoteFiles));
    // The view commands act on the active side's file list, which LocalSideActive chooses.
    t.w->LocalSideActive = false;
    t.w->ExecuteCommand("List View");
    EXPECT_TRUE(modMain::IsListView(t.w->lvwRemoteFiles));
    t.w->ExecuteCommand("Detail View");
    EXPECT_FALSE(modMain::IsListView(t.w->lvwRemoteFiles));
    EXPECT_TRUE(modMain::IsListView(t.w->lvwLocalFiles));

    const bool autoView = t.w->FileAutoView;
    t.w->ExecuteCommand("File AutoView");
    EXPECT_NE(t.w->FileAutoView, autoView);
}

TEST(LocalCommands, CutMovesOnceAndCopyPastesAgain) {
    FtpWindow t;
    const QString from = folderWith("cut-from", {"a.txt", "b.txt", "c.txt", "stay.txt"});
    const QString to = folderWith("cut-to", {});
    t.openLocal(from);
    FtpWindow::select(t.w->lvwLocalFiles, {"a.txt", "b.txt", "c.txt"});
    t.w->ExecuteCommand("Cut");
    // The cut's clipboard is "1" followed by each full path, each path ended by a null character.
    EXPECT_EQ(clipboardOf(t),
              "1" + from + "a.txt" + QChar(0) + from + "b.txt" + QChar(0) + from + "c.txt" + QChar(0));
    // Copy and Paste on the remote side leave the local clipboard's cut in place.
    t.w->LocalSideActive = false;
    t.w->ExecuteCommand("Copy");
    t.w->ExecuteCommand("Paste");
    EXPECT_TRUE(clipboardOf(t).startsWith("1")) << "the remote side leaves the clipboard alone";
    t.w->LocalSideActive = true;
    t.openLocal(to);
    t.w->ExecuteCommand("Paste");
    EXPECT_EQ(FtpWindow::names(t.w->lvwLocalFiles), QStringList({"a.txt", "b.txt", "c.txt"}));
    EXPECT_FALSE(QFile::exists(from + "a.txt"));
    EXPECT_EQ(contents(to + "b.txt"), "b.txt");
    // After the move the clipboard is emptied and Paste is disabled, so the same cut cannot be
    // pasted twice.
    EXPECT_EQ(clipboardOf(t), "") << "a cut is pasted once";
    EXPECT_FALSE(t.w->coolbar->Item(QString("Paste"))->Enabled);

    FtpWindow::select(t.w->lvwLocalFiles, {"a.txt"});
    t.w->ExecuteCommand("Copy");
    t.openLocal(from);
    t.w->ExecuteCommand("Paste");
    // Pasting the copy into from did not use it up, so it pastes again into a third folder, and
    // the first a.txt in to stays.
    t.openLocal(folderWith("copy-again", {}));
    t.w->ExecuteCommand("Paste");
    EXPECT_EQ(FtpWindow::names(t.w->lvwLocalFiles), QStringList({"a.txt"})) << "a copy can be pasted again";
    EXPECT_EQ(contents(to + "a.txt"), "a.txt");
}

// A cut whose move failed leaves the file where it was, and on the
// clipboard for a paste elsewhere.
TEST(LocalCommands, AFailedMoveKeepsTheCutForAnotherPaste) {
    // A small file system is mounted and filled so that moving a 200 KB file into it runs out of
    // room.
    testenv::SmallFileSystem full(testenv::makeTempDir("full"), 64);
    if (!full.usable())
        GTEST_SKIP() << "no file system can be mounted here";
    ASSERT_TRUE(full.fill());
    FtpWindow t;
    const QString from = testenv::makeTempDir("cut-big") + "/";
    const QByteArray bytes(200 * 1024, 'b');
    testenv::writeFile(from + "big.txt", bytes);
    t.openLocal(from);
    FtpWindow::select(t.w->lvwLocalFiles, {"big.txt"});
    t.w->ExecuteCommand("Cut");
    t.openLocal(full.path());
    t.w->ExecuteCommand("Paste");
    EXPECT_EQ(contents(from + "big.txt"), bytes);
    EXPECT_EQ(clipboardOf(t), "1" + from + "big.txt" + QChar(0)) << "the cut is still there to paste";

    const QString roomy = folderWith("cut-roomy", {});
    t.openLocal(roomy);
    // The same clipboard pasted where there is room completes the move, and only then is the
    // clipboard emptied.
    t.w->ExecuteCommand("Paste");
    EXPECT_EQ(contents(roomy + "big.txt"), bytes);
    EXPECT_FALSE(QFile::exists(from + "big.txt"));
    EXPECT_EQ(clipboardOf(t), "");
}

TEST(LocalCommands, APasteIntoTheFilesOwnFolderNeverReplacesThem) {
    FtpWindow t;
    // page (copy).html already exists, so a copy of page.html pasted into its own folder becomes
    // page (copy 2).html. README, which has no extension, gets " (copy)" at its end.
    const QString dir = folderWith("own-folder", {"page.html", "page (copy).html", "README"});
    t.openLocal(dir);
    FtpWindow::select(t.w->lvwLocalFiles, {"page.html", "README"});
    t.w->ExecuteCommand("Copy");
    t.ui.answer(vbYes); // were a replace question asked, it would be taken
    t.w->ExecuteCommand("Paste");
    EXPECT_EQ(contents(dir + "page.html"), "page.html");
    EXPECT_EQ(contents(dir + "page (copy).html"), "page (copy).html");
    EXPECT_EQ(contents(dir + "page (copy 2).html"), "page.html");
    EXPECT_EQ(contents(dir + "README (copy)"), "README");
    EXPECT_TRUE(t.ui.messages().empty()) << "nothing to ask: nothing is replaced";

    // The same folder reached through a link is the same folder.
    const QString link = testenv::makeTempDir("own-link") + "/web";
    // A symbolic link to the same folder is opened; the paste still counts as going into the
    // files' own folder and adds page (copy 3).html.
    ASSERT_TRUE(QFile::link(dir, link));
    t.openLocal(link + "/");
    t.w->ExecuteCommand("Paste");
    EXPECT_EQ(contents(dir + "page.html"), "page.html");
    EXPECT_EQ(contents(dir + "page (copy 3).html"), "page.html");

    FtpWindow::select(t.w->lvwLocalFiles, {"README"});
    t.w->ExecuteCommand("Cut");
    t.w->ExecuteCommand("Paste");
    EXPECT_EQ(contents(dir + "README"), "README") << "a move onto itself leaves the file where it is";
}

TEST(LocalCommands, DeleteAsksThenMovesToTheTrash) {
    FtpWindow t;
    const QString dir = folderWith("delete", {"old.txt", "keep.txt"});
    t.openLocal(dir);
    FtpWindow::select(t.w->lvwLocalFiles, {"old.txt"});
    t.ui.answer(vbYes);
    t.w->ExecuteCommand("Delete");
    ASSERT_EQ(t.ui.messages().size(), 1u);
    EXPECT_FALSE(QFile::exists(dir + "old.txt"));
    EXPECT_EQ(FtpWindow::names(t.w->lvwLocalFiles), QStringList({"keep.txt"}));
    // XDG_DATA_HOME/Trash/files is the freedesktop trash folder for the user's data directory.
    EXPECT_TRUE(QFile::exists(qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files/old.txt"));

    FtpWindow::select(t.w->lvwLocalFiles, {"keep.txt"});
    t.ui.answer(platform::vbNo);
    t.w->ExecuteCommand("Delete");
    EXPECT_TRUE(QFile::exists(dir + "keep.txt")) << "No keeps the file";
}

TEST(LocalCommands, DeletingSeveralFilesAsksOneQuestion) {
    FtpWindow t;
    const QString dir = folderWith("delete-many", {"a.txt", "b.txt", "c.txt", "keep.txt"});
    t.openLocal(dir);
    // No keeps all four files, and Yes moves the three selected ones while keep.txt stays; each
    // run asks exactly one question that names the count.
    const std::pair<int, QStringList> answers[] = {
        {platform::vbNo, {"a.txt", "b.txt", "c.txt", "keep.txt"}},
        {vbYes, {"keep.txt"}},
    };
    for (const auto& [answer, left] : answers) {
        FtpWindow::select(t.w->lvwLocalFiles, {"a.txt", "b.txt", "c.txt"});
        const size_t before = t.ui.messages().size();
        t.ui.answer(answer);
        t.w->ExecuteCommand("Delete");
        ASSERT_EQ(t.ui.messages().size(), before + 1);
        EXPECT_EQ(t.ui.messages().back().prompt, "Are you sure you want to move these 3 items to the trash?");
        EXPECT_EQ(FtpWindow::names(t.w->lvwLocalFiles), left);
    }
}

TEST(LocalCommands, RenameWantsOneSelectedFile) {
    FtpWindow t;
    const QString dir = folderWith("rename", {"a.txt", "b.txt"});
    t.openLocal(dir);
    const std::pair<QStringList, const char*> warnings[] = {
        {{"a.txt", "b.txt"}, "Please select a single file to rename."},
        {{}, "Please select a file to rename."},
    };
    for (const auto& [selected, warning] : warnings) {
        FtpWindow::select(t.w->lvwLocalFiles, selected);
        const size_t before = t.ui.messages().size();
        t.w->ExecuteCommand("Rename");
        ASSERT_EQ(t.ui.messages().size(), before + 1);
        EXPECT_EQ(t.ui.messages().back().prompt, warning);
        EXPECT_EQ(t.ui.messages().back().style, platform::vbExclamation);
    }
    // Neither warning goes on to the one-line question.
    EXPECT_TRUE(t.asked.isEmpty());

    FtpWindow::select(t.w->lvwLocalFiles, {"b.txt"});
    // The answer is queued with blanks around it and the rename keeps them. The list puts "  c.txt
    // " before a.txt because a blank sorts before a letter.
    t.answers << "  c.txt  ";
    t.w->ExecuteCommand("Rename");
    EXPECT_EQ(t.asked, QStringList({"Rename File|b.txt"}));
    // The name is taken as typed, blanks at its ends included.
    EXPECT_EQ(FtpWindow::names(t.w->lvwLocalFiles), QStringList({"  c.txt  ", "a.txt"}));
    EXPECT_EQ(contents(dir + "  c.txt  "), "b.txt");

    FtpWindow::select(t.w->lvwLocalFiles, {"  c.txt  "});
    t.w->ExecuteCommand("Rename"); // cancelled: no answer
    EXPECT_TRUE(QFile::exists(dir + "  c.txt  "));
}

TEST(LocalCommands, MakeAndRemoveDirectory) {
    FtpWindow t;
    const QString dir = folderWith("folders", {});
    t.openLocal(dir);
    t.answers << "site";
    t.w->ExecuteCommand("Make Directory");
    // Make Directory asks with an empty default text.
    EXPECT_EQ(t.asked, QStringList({"Directory Name|"}));
    EXPECT_TRUE(QFileInfo(dir + "site").isDir());
    EXPECT_EQ(FtpWindow::names(t.w->lvwLocalFolders), QStringList({"..", "site"}));
    // Row numbers count from 1: ".." is row 1 and site is row 2.
    ASSERT_EQ(modMain::ListViewFirstSelected(t.w->lvwLocalFolders), 2) << "the new folder's row is selected";

    // An existing folder goes to the error reporter; leaving there ends the command.
    t.answers << "site";
    // Cancel on the error report ends the command; Busy is then checked to be clear so later
    // commands still run.
    t.ui.answer(platform::vbCancel);
    t.w->ExecuteCommand("Make Directory");
    ASSERT_EQ(t.ui.messages().size(), 1u);
    EXPECT_TRUE(t.ui.messages()[0].prompt.startsWith("Path/file access error"));
    EXPECT_TRUE(t.ui.messages()[0].prompt.endsWith(dir + "site"));
    EXPECT_FALSE(t.w->Busy);

    // ".." is a pointer, not a folder to remove.
    FtpWindow::select(t.w->lvwLocalFolders, {".."});
    t.w->ExecuteCommand("Remove Directory");
    ASSERT_FALSE(t.ui.messages().empty());
    EXPECT_EQ(t.ui.messages().back().prompt,
              "Cannot remove the selected directory.  It is a pointer to a higher "
              "level in the file system.");
    EXPECT_TRUE(QFileInfo(dir).isDir());

    FtpWindow::select(t.w->lvwLocalFolders, {"site"});
    // Yes answers the removal question, so the folder goes and only ".." stays listed.
    t.ui.answer(vbYes);
    t.w->ExecuteCommand("Remove Directory");
    EXPECT_FALSE(QFileInfo::exists(dir + "site"));
    EXPECT_EQ(FtpWindow::names(t.w->lvwLocalFolders), QStringList({".."}));
}

TEST(LocalCommands, MoveUpAndRefresh) {
    FtpWindow t;
    const QString dir = folderWith("up", {});
    QDir().mkpath(dir + "inner");
    t.openLocal(dir + "inner/");
    t.w->ExecuteCommand("Move Up One Directory Level");
    // LocalFolder keeps its trailing slash, so moving up from inner/ gives dir exactly.
    EXPECT_EQ(t.w->LocalFolder(), dir);
    EXPECT_EQ(FtpWindow::names(t.w->lvwLocalFolders), QStringList({"..", "inner"}));
    testenv::writeFile(dir + "new.txt", "x");
    // Refresh rereads the folder and picks up a file written outside the window.
    t.w->ExecuteCommand("Refresh");
    EXPECT_EQ(FtpWindow::names(t.w->lvwLocalFiles), QStringList({"new.txt"}));
}

TEST(LocalCommands, NamesThatLeadOutOfTheFolderAreRefused) {
    FtpWindow t;
    const QString outside = testenv::makeTempDir("outside");
    const QString dir = folderWith("names", {"a.txt"});
    const QString refused = "Please enter a name without \"/\" or \"\\\", other than \".\" or \"..\".";
    // Each name holds a slash or a backslash, is "..", or is an absolute path elsewhere. All of
    // them are refused with the same message, for both Rename and Make Directory.
    for (const QString& name :
         {QString("../escaped.txt"), outside + "/moved.txt", QString(".."), QString("a\\b")}) {
        // The folder is reopened on each pass, so every rename starts from a.txt in dir.
        t.openLocal(dir);
        FtpWindow::select(t.w->lvwLocalFiles, {"a.txt"});
        t.answers << name;
        t.w->ExecuteCommand("Rename");
        ASSERT_FALSE(t.ui.messages().empty()) << name.toStdString();
        EXPECT_EQ(t.ui.messages().back().prompt, refused);
        EXPECT_EQ(contents(dir + "a.txt"), "a.txt") << name.toStdString();
        t.answers << name;
        t.w->ExecuteCommand("Make Directory");
        EXPECT_EQ(t.ui.messages().back().prompt, refused);
    }
    // Nothing got out: outside stays empty, no escaped.txt appears beside dir, and no folder was
    // made in dir.
    EXPECT_TRUE(QDir(outside).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(dir).absoluteDir().filePath("escaped.txt")));
    EXPECT_EQ(FtpWindow::names(t.w->lvwLocalFolders), QStringList({".."}));
}
