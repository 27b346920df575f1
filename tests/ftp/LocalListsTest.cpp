/*
 * Tests the local-side list helpers against real folders made under test temp directories.
 * FtpFillFileList fills either a one-column folder list or a five-column file list, and returns
 * whether it finished. SortListView and its getters then order those rows, and smaller helpers
 * read size keys, selections, row tags, parent paths, label texts, volumes and the private
 * temporary folder. The Lists fixture pairs both tree widgets with one ImageList, so icons
 * gathered by a folder fill and a file fill land in the same cache. Each test builds its files
 * first, fills, then reads rows back by their ColName text.
 */
#include "Dev/TQFtp/LocalLists.h"

#include "core/Settings.h"
#include "core/WorkInFlight.h"
#include "tests/core/QtPrinters.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace modMain;

namespace {

// A file of `size` bytes that takes no room on disk.
void sparseFile(const QString& path, qint64 size) {
    // An ASSERT in this void helper returns from the helper only, so the calling test goes on even
    // when the file could not be made.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
}

// Writes `size` real 'x' bytes, for sizes small enough to hold in memory.
void smallFile(const QString& path, qint64 size) {
    ASSERT_TRUE(testenv::writeFile(path, QByteArray(size, 'x')));
}

struct Lists {
    QTreeWidget folders;
    QTreeWidget files;
    // One icon cache for both lists: the first test finds keys such as "Itext/html" in it, and the
    // fifty-thousand test expects a single entry for one file type.
    ImageList images;

    Lists() {
        folders.setColumnCount(1);
        // Five columns so the ColName, ColSize, ColType and ColModified cells the tests read all
        // exist.
        files.setColumnCount(5);
    }
    // Reads names in display order, so after a sort it gives the order the user sees.
    QStringList names(const QTreeWidget& list) const {
        QStringList out;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            out << list.topLevelItem(i)->text(ColName);
        return out;
    }
    // Gives the first file row with exactly that name, or nullptr, which callers ASSERT on before
    // reading cells.
    const QTreeWidgetItem* row(const QString& name) const {
        for (int i = 0; i < files.topLevelItemCount(); ++i)
            if (files.topLevelItem(i)->text(ColName) == name)
                return files.topLevelItem(i);
        return nullptr;
    }
};

} // namespace

TEST(LocalLists, FoldersAndFilesAreListedApartWithHiddenEntriesFifosAndLargeSizes) {
    BindSettings(platform::Program::TQFtp);
    // Folder paths are passed with a trailing "/", the form ParentFolder's cases also use.
    const QString dir = testenv::makeTempDir("lists") + "/";
    QDir().mkpath(dir + "images");
    QDir().mkpath(dir + ".git");
    smallFile(dir + "index.html", 1500);
    smallFile(dir + ".htaccess", 10);
    smallFile(dir + "Makefile", 3);
    // 3,000,000,000 bytes is past the signed 32-bit range, so the size cell and the tag check that
    // the byte count survives whole.
    sparseFile(dir + "backup.tar", 3'000'000'000LL);
    // A FIFO is neither a folder nor a regular file, yet it is expected among the files below.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir + "pipe").constData(), 0600), 0);

    Lists l;
    // true fills the folder list: exactly ".git" and "images", so hidden folders are shown and no
    // row stands for the folder itself or its parent.
    FtpFillFileList(&l.folders, l.images, dir, "*.*;", true);
    EXPECT_EQ(l.names(l.folders), QStringList({".git", "images"}));
    FtpFillFileList(&l.files, l.images, dir, "*.*;", false);
    // "Makefile" after "index.html" shows that the name order ignores case.
    EXPECT_EQ(l.names(l.files), QStringList({".htaccess", "backup.tar", "index.html", "Makefile", "pipe"}))
        << "every entry that is no folder, hidden ones and names without a dot included, in name order";

    const QTreeWidgetItem* big = l.row("backup.tar");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->text(ColSize), "3,000,001KB")
        << "whole thousands and one, as every size text of the suite";
    // The exact byte count is kept as text under kRowTagRole on the name cell, apart from the
    // rounded display.
    EXPECT_EQ(big->data(ColName, kRowTagRole).toString(), "3000000000");
    // 1500 bytes is 1 whole thousand, plus one, giving 2KB.
    EXPECT_EQ(l.row("index.html")->text(ColSize), "2KB");
    EXPECT_EQ(l.row("index.html")->text(ColType), "HTML document");
    // Only checked for being non-empty, as the time is whenever the test wrote the file.
    EXPECT_FALSE(l.row("index.html")->text(ColModified).isEmpty());
    EXPECT_FALSE(l.row("index.html")->icon(ColName).isNull());
    EXPECT_TRUE(l.images.contains("Itext/html")) << "icons are kept once per file type";
    // The folder fill above put the directory icon into the same cache.
    EXPECT_TRUE(l.images.contains("Iinode/directory"));

    FtpFillFileList(&l.files, l.images, dir, "*.html;*.tar", false);
    EXPECT_EQ(l.names(l.files), QStringList({"index.html"})) << "a last pattern without \";\" is no pattern";
}

// A folder of many files: the rows go into the list together, a few
// inserts in all, not one a row (each insert costs the view a time that
// grows with the list: 50,000 names took seconds), and each is listed once.
TEST(LocalLists, TheRowsOfALargeFolderGoInTogether) {
    const QString dir = testenv::makeTempDir("many") + "/";
    const int count = 3000;
    // 3000 one-byte files, enough that one insert per row would far exceed the bound below.
    for (int i = 0; i < count; ++i)
        smallFile(dir + QString("page%1.html").arg(i), 1);
    Lists l;
    // Shown so the view really takes each insert, the cost the comment above describes.
    l.files.show();
    int inserts = 0;
    // Each rowsInserted signal counts as one insert, however many rows it carries.
    QObject::connect(l.files.model(), &QAbstractItemModel::rowsInserted, [&] { ++inserts; });
    FtpFillFileList(&l.files, l.images, dir, "*.*;", false);
    EXPECT_EQ(l.files.topLevelItemCount(), count);
    // removeDuplicates returns how many names it dropped, so 0 means each name appears once.
    EXPECT_EQ(l.names(l.files).removeDuplicates(), 0);
    // Fewer than 300 inserts for 3000 rows.
    EXPECT_LT(inserts, count / 10);
}

TEST(LocalLists, AFolderThatCannotBeReadGivesEmptyLists) {
    const QString dir = testenv::makeTempDir("locked") + "/";
    Lists l;
    // A folder that does not exist counts as unreadable: no rows, and the call itself does not
    // fail the test.
    FtpFillFileList(&l.files, l.images, dir + "missing/", "*.*;", false);
    EXPECT_EQ(l.files.topLevelItemCount(), 0);
    // chmod to 0 does not keep root out, so the unreadable case can only be checked for other
    // users.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    QDir().mkpath(dir + "closed");
    smallFile(dir + "closed/a.txt", 1);
    ::chmod(QFile::encodeName(dir + "closed").constData(), 0);
    FtpFillFileList(&l.files, l.images, dir + "closed/", "*.*;", false);
    ::chmod(QFile::encodeName(dir + "closed").constData(), 0700);
    EXPECT_EQ(l.files.topLevelItemCount(), 0);
}

TEST(LocalLists, SizeDateAndTextSortsAndTheirOrder) {
    const QString dir = testenv::makeTempDir("sorts") + "/";
    // By the size rule these become 1,001KB, 901KB, 1KB, 33,554,435KB and 33,554,434KB; as text
    // "1,001KB" would sort before "901KB", so the size sort must compare numbers.
    smallFile(dir + "a.html", 1'000'000);
    smallFile(dir + "b.html", 900'000);
    smallFile(dir + "c.gif", 5);
    // Past 2^25 KB a single-precision key no longer tells these two apart.
    sparseFile(dir + "d.iso", 33'554'434'000LL);
    sparseFile(dir + "e.iso", 33'554'433'000LL);
    // Two times on the same day and one in a later year, so the date sort has to weigh the time of
    // day as well as the date.
    const std::pair<const char*, QDateTime> times[] = {
        {"c.gif", QDateTime(QDate(1999, 3, 15), QTime(14, 5))},
        {"a.html", QDateTime(QDate(2001, 1, 2), QTime(9, 0))},
        {"b.html", QDateTime(QDate(1999, 3, 15), QTime(9, 30))},
    };
    for (const auto& [name, time] : times) {
        QFile file(dir + name);
        // ReadWrite rather than WriteOnly, which would truncate the file and lose the sizes
        // written above.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    Lists l;
    FtpFillFileList(&l.files, l.images, dir, "*.*;", false);
    struct Step {
        int column;
        // True keeps the current direction; false on the column already sorted flips it, as the
        // table traces.
        bool keepOrder;
        QStringList order;
    };
    // Traced: size ascending, the same column again flips to descending, a new column keeps
    // descending, keepOrder holds it, and a plain sort on the same column flips back to ascending.
    const Step steps[] = {
        {ColSize, false, {"c.gif", "b.html", "a.html", "e.iso", "d.iso"}}, // 900KB before 1,000KB
        {ColSize, false, {"d.iso", "e.iso", "a.html", "b.html", "c.gif"}}, // again: reversed
        {ColName,
         false,
         {"e.iso", "d.iso", "c.gif", "b.html", "a.html"}}, // another column keeps the direction
        {ColName, true, {"e.iso", "d.iso", "c.gif", "b.html", "a.html"}},
        {ColName, false, {"a.html", "b.html", "c.gif", "d.iso", "e.iso"}},
    };
    for (const Step& s : steps) {
        SortListView(&l.files, s.column, s.keepOrder, false);
        EXPECT_EQ(l.names(l.files), s.order) << "column " << s.column;
    }
    // A new column after the ascending name sort stays ascending: b.html at 09:30 before c.gif at
    // 14:05 on the same day, then a.html; the .iso files carry the current time and follow, so
    // only three names are compared.
    SortListView(&l.files, ColModified, false, false);
    const QStringList byDate = l.names(l.files);
    EXPECT_EQ(byDate.mid(0, 3), QStringList({"b.html", "c.gif", "a.html"})) << "dates sort as time does";
    EXPECT_EQ(ListSortKey(&l.files), ColModified);
    // 0 is the order value that goes with this ascending sort.
    EXPECT_EQ(ListSortOrder(&l.files), 0);

    FtpFillFileList(&l.files, l.images, dir, "*.*;", false);
    EXPECT_EQ(l.names(l.files).mid(0, 3), byDate.mid(0, 3)) << "a refill keeps the sort";
}

TEST(LocalLists, SizeKeysOfCellTexts) {
    QTreeWidget list;
    list.setColumnCount(2);
    // Digits with thousands separators before "KB" give that number of KB; any text without such a
    // number, and "0KB", gives 0.
    const std::pair<const char*, double> cases[] = {
        {"1,234KB", 1234},
        {"900KB", 900},
        {"3,000,000KB", 3e6},
        {"33,554,434KB", 33554434},
        {"Unknown", 0},
        {"K", 0},
        {"", 0},
        {"abcKB", 0},
        {"0KB", 0},
    };
    // The size key is read from the column held by SortState(), so that is pointed at column 1,
    // where each row gets its text.
    SortState().column = 1;
    for (const auto& [text, key] : cases) {
        auto* row = new QTreeWidgetItem(&list, {"name", text});
        EXPECT_EQ(FtpSizeKeyOf(row), key) << text;
    }
    // A null row gives 0 rather than a crash.
    EXPECT_EQ(FtpSizeKeyOf(nullptr), 0);
}

TEST(LocalLists, RowLookupsBySelectionAndDisplayPosition) {
    QTreeWidget list;
    list.setColumnCount(2);
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    for (int i = 1; i <= 6; ++i) {
        // Positions 1 to 6 hold f6 down to f1 with 1KB to 6KB, and position i has the tag i*1000.
        auto* row = new QTreeWidgetItem(&list, {QString("f%1").arg(7 - i), QString("%1KB").arg(i)});
        row->setData(ColName, kRowTagRole, QString::number(i * 1000));
    }
    struct Case {
        QList<int> selected;
        int single;
        int first;
    };
    // selected lists 1-based positions; single is that position when exactly one row is selected,
    // -1 for several and 0 for none; first is the lowest selected position, or 0.
    const Case cases[] = {{{}, 0, 0}, {{3}, 3, 3}, {{2, 5}, -1, 2}, {{6}, 6, 6}};
    for (const Case& c : cases) {
        list.clearSelection();
        for (int row : c.selected)
            list.topLevelItem(row - 1)->setSelected(true);
        EXPECT_EQ(GetSingleSelection(&list), c.single);
        EXPECT_EQ(ListViewFirstSelected(&list), c.first);
    }
    // Ascending name order reverses the rows, so f1, which was position 6 with tag 6000, comes
    // first.
    SortListView(&list, ColName, true, false);
    EXPECT_EQ(list.topLevelItem(0)->text(0), "f1");
    EXPECT_EQ(ListViewItemTag(&list, 1), "6000") << "the Tag follows its row after a sort";
    EXPECT_EQ(ListViewItemTag(&list, 6), "1000");
    // Positions run 1 to 6 only; 7 and 0 fall outside and give empty text.
    EXPECT_EQ(ListViewItemTag(&list, 7), "");
    EXPECT_EQ(ListViewItemTag(&list, 0), "");
}

TEST(LocalLists, PathsAndLabels) {
    // The parent of "/" is empty; a path without a trailing slash gives the folder it sits in, so
    // "/srv/web" gives "/srv/".
    const std::pair<const char*, const char*> parents[] = {
        {"/srv/web/images/", "/srv/web/"},
        {"/srv/web/", "/srv/"},
        {"/srv/", "/"},
        {"/", ""},
        {"/srv/web", "/srv/"},
        {"", ""},
    };
    for (const auto& [path, parent] : parents)
        EXPECT_EQ(ParentFolder(path), parent) << path;

    // The singular appears only for exactly 1; 0 takes the plural.
    EXPECT_EQ(LocalLabelText("/srv/web/", 4, 12), "Local: /srv/web/, 4 Directories, 12 Files");
    EXPECT_EQ(LocalLabelText("/srv/", 1, 1), "Local: /srv/, 1 Directory, 1 File");
    EXPECT_EQ(LocalLabelText("/", 0, 0), "Local: /, 0 Directories, 0 Files");

    const QStringList volumes = {"/", "/media/usb/", "/media/usb2/"};
    // "/media/usb2/photos/" starts with "/" and "/media/usb2/" but not "/media/usb/", whose slash
    // falls where the path has "2", so the longer match wins.
    EXPECT_EQ(VolumeOf("/media/usb2/photos/", volumes), "/media/usb2/");
    EXPECT_EQ(VolumeOf("/media/usb/", volumes), "/media/usb/");
    // A path under no other volume falls back to "/".
    EXPECT_EQ(VolumeOf("/home/me/", volumes), "/");
    // Only the first entry is checked, since the other volumes depend on the machine.
    EXPECT_EQ(LocalVolumes().value(0), "/");
}

TEST(LocalLists, TheTemporaryFolderIsPrivateAndStaysTheSame) {
    const QString folder = GetTempFolder();
    ASSERT_TRUE(folder.endsWith('/'));
    // A second call gives the same path instead of a new folder.
    EXPECT_EQ(GetTempFolder(), folder);
    const QFileInfo info(folder);
    EXPECT_TRUE(info.isDir());
    // No read or write bit for group or others may be set.
    EXPECT_EQ(info.permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}

// A client that was killed leaves its private folder behind: the next start
// removes the folders of this user's whose client no longer runs, and keeps
// those of running clients, links and names it does not know.
TEST(LocalLists, FoldersLeftByClientsNoLongerRunningGoAtTheNextStart) {
    // TMPDIR is saved and pointed at a fresh folder with spaces in its name, so the scan sees only
    // the folders made here; it is restored at the end.
    const QByteArray savedTemp = qgetenv("TMPDIR");
    const QString temp = testenv::makeTempDir("tmp with left folders");
    qputenv("TMPDIR", QFile::encodeName(temp));
    QProcess ended;
    // "true" exits at once, and its process id, read while it still ran, belongs to a process that
    // no longer runs.
    ended.start("true", {});
    ASSERT_TRUE(ended.waitForStarted(testenv::kWaitMs));
    const qint64 gone = ended.processId();
    ASSERT_TRUE(ended.waitForFinished(testenv::kWaitMs));
    QProcess running;
    // Sleeps long enough to outlive the test and is killed at its end.
    running.start("sleep", {"600"});
    ASSERT_TRUE(running.waitForStarted(testenv::kWaitMs));
    // The link's target lies outside the scanned folder, and its keep.txt must survive the
    // cleanup.
    const QString outside = testenv::makeTempDir("outside");
    ASSERT_TRUE(testenv::writeFile(outside + "/keep.txt", "kept"));
    const auto name = [](qint64 pid, const char* rest) { return QString("tqftp-%1-%2").arg(pid).arg(rest); };
    // Expected: the folder of the ended pid goes; those of the sleeping process and of this test
    // stay, as does a name without a pid; a link named with the ended pid stays, and so does its
    // target.
    const struct {
        QString name;
        bool link;
        bool stays;
    } cases[] = {
        {name(gone, "a1B2c3"), false, false},
        {name(running.processId(), "d4E5f6"), false, true},
        {name(QCoreApplication::applicationPid(), "g7H8i9"), false, true},
        {"tqftp-j1K2l3", false, true},
        {name(gone, "m4N5o6"), true, true},
    };
    for (const auto& c : cases) {
        const QString path = temp + "/" + c.name;
        if (c.link) {
            ASSERT_TRUE(QFile::link(outside, path));
        } else {
            // A nested subfolder with a file, so a removal has to delete a whole non-empty tree.
            ASSERT_TRUE(QDir().mkpath(path + "/sub"));
            ASSERT_TRUE(testenv::writeFile(path + "/sub/copy.htm", "copy"));
        }
    }
    // Run after TMPDIR was changed, so it scans the test folder.
    RemoveLeftTempFolders();
    for (const auto& c : cases)
        EXPECT_EQ(QFileInfo::exists(temp + "/" + c.name), c.stays) << c.name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(outside + "/keep.txt"));
    // The private folder's name follows the same pattern with this process's pid.
    EXPECT_TRUE(QDir(GetTempFolder()).dirName().startsWith(name(QCoreApplication::applicationPid(), "")));
    running.kill();
    running.waitForFinished(testenv::kWaitMs);
    // Unset again when it was unset before, so later tests see the environment they started with.
    savedTemp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", savedTemp);
}

TEST(LocalLists, FiftyThousandEntriesAreAllListed) {
    const QString dir = testenv::makeTempDir("many") + "/";
    for (int i = 0; i < 50'000; ++i) {
        // Five-digit zero padding makes name order match number order, so f49999.txt is the last
        // row.
        QFile file(dir + QString("f%1.txt").arg(i, 5, 10, QChar('0')));
        // Empty files, opened only to create them.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Lists l;
    FtpFillFileList(&l.files, l.images, dir, "*.*;", false);
    ASSERT_EQ(l.files.topLevelItemCount(), 50'000);
    EXPECT_EQ(l.files.topLevelItem(49'999)->text(ColName), "f49999.txt");
    // The fresh Lists saw only this fill, all of .txt files.
    EXPECT_EQ(l.images.size(), 1) << "one icon serves every file of one type";
}

// The listing lets the window's messages run as it goes: an ending heard
// meanwhile stops it at once with what it found (nothing yet here), and
// it says so; a listing left alone lists everything.
TEST(LocalLists, AnEndingHeardWhileListingStopsIt) {
    const QString dir = testenv::makeTempDir("ended") + "/";
    for (int i = 0; i < 200; ++i)
        smallFile(dir + QString("f%1.txt").arg(i), 1);
    Lists l;
    // An undisturbed fill returns true and lists all 200 files.
    EXPECT_TRUE(FtpFillFileList(&l.files, l.images, dir, "*.*;", false));
    EXPECT_EQ(l.files.topLevelItemCount(), 200);

    // A zero-delay timer fires only once events are processed, which happens inside the next fill.
    QTimer::singleShot(0, [] { WorkInFlight::StopAll(); });
    EXPECT_FALSE(FtpFillFileList(&l.files, l.images, dir, "*.*;", false));
    EXPECT_EQ(l.files.topLevelItemCount(), 0);
}
