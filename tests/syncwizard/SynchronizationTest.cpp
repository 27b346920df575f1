// The synchronisation wizard's scans and update without its window.
#include "Dev/Plugins/SynchronizationWizard/Synchronization.h"

#include "tests/syncwizard/SyncFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using syncfixture::makeProject;
using syncfixture::paths;

// The trailing slash matches the prefix of the full paths the scans return.
QString folderOf(const QString& file) {
    return QFileInfo(file).absolutePath() + u'/';
}

// Cuts the folder prefix by length, so every path given must start with that folder.
QStringList relative(const QStringList& full, const QString& folder) {
    QStringList list;
    for (const QString& path : full)
        list << path.mid(folder.size());
    return list;
}

} // namespace

TEST(Synchronization, MissingEntriesInRecordOrderAndNewFilesByExactPath) {
    // Records 2 to 6: index.html, a free record, gone.html, pages/a.html, pages/gone.htm; the free
    // record 3 is skipped, so gone.html is record 4 and pages/gone.htm record 6.
    const QString file =
        makeProject("Site", {"index.html", "", "gone.html", "pages/a.html", "pages/gone.htm"},
                    {"index.html", "pages/a.html", "Index.html", ".hidden/new.css", "pages/b.HTML",
                     "pages/Site.tqp", "other.txt"});
    const QString folder = folderOf(file);
    // The link points back up to the project folder, a loop the new-files scan must not follow.
    ASSERT_EQ(symlink("..", (folder + "pages/up").toLocal8Bit().constData()), 0);
    const Synchronization::Project project = Synchronization::Open(file);
    ASSERT_EQ(project.error, "");

    QStringList missing;
    for (const Synchronization::Missing& gone : Synchronization::FindMissingFiles(project.file, {}))
        missing << QString::number(gone.record) + u'|' + gone.relativePath + u'|' + gone.fullPath;
    EXPECT_EQ(missing, QStringList({"4|gone.html|" + folder + "gone.html",
                                    "6|pages\\gone.htm|" + folder + "pages/gone.htm"}));

    QStringList found =
        relative(Synchronization::FindNewFiles(project.file, " *.html;*.css;*.htm; ", {}), folder);
    found.sort();
    // "Index.html" is another file than "index.html" here; the project file
    // is never offered, wherever it lies; the link up the tree is not walked.
    EXPECT_EQ(found, QStringList({".hidden/new.css", "Index.html", "pages/b.HTML"}));
}

TEST(Synchronization, FreedRecordsAreReusedLowestFirstAndOnlyTheChosenEntriesChange) {
    // Records: a.html 2, free 3, b.html 4, c.html 5, d.html 6; a.html and b.html are missing.
    const QString file =
        makeProject("Site", {"a.html", "", "b.html", "c.html", "d.html"}, {"c.html", "d.html"});
    const QString folder = folderOf(file);
    for (const char* name : {"w.html", "x.html", "y.html", "z.html"})
        foldertree::make(folder, name);
    const QByteArray before = foldertree::read(file);
    const Synchronization::Project project = Synchronization::Open(file);
    const QList<Synchronization::Missing> missing = Synchronization::FindMissingFiles(project.file, {});
    ASSERT_EQ(missing.size(), 2); // a.html in record 2, b.html in record 4

    const Synchronization::Outcome outcome = Synchronization::Apply(
        file, missing, {folder + "w.html", folder + "x.html", folder + "y.html", folder + "z.html"});
    EXPECT_EQ(outcome.error, "");
    EXPECT_TRUE(outcome.written);
    const ProjectFile after = ProjectFile::Read(file);
    EXPECT_EQ(paths(after), QStringList({"w.html", "x.html", "y.html", "c.html", "d.html", "z.html"}));
    // The entries left alone are the very same bytes.
    EXPECT_EQ(foldertree::read(file).mid(800 * 4, 800 * 2), before.mid(800 * 4, 800 * 2));
    // Record 3 was free and undated in the fixture, and x.html fills it without a date.
    EXPECT_EQ(after.Entry(3).LastPublished.trimmed(), "") << "a new entry was never published";

    // Only b.html chosen: a.html stays, and the freed record keeps its other
    // fields until it is reused.
    const QString file2 = makeProject("Two", {"a.html", "b.html"}, {});
    const QList<Synchronization::Missing> both =
        Synchronization::FindMissingFiles(Synchronization::Open(file2).file, {});
    ASSERT_EQ(both.size(), 2);
    Synchronization::Apply(file2, {both[1]}, {});
    const ProjectFile two = ProjectFile::Read(file2);
    // Freeing empties the stored path only: FileName and the publish date stay in the record.
    EXPECT_EQ(paths(two), QStringList({"a.html", ""}));
    EXPECT_EQ(two.Entry(3).FileName.trimmed(), "b.html");
    EXPECT_EQ(two.Entry(3).LastPublished.trimmed(), "01/02/03 04:05 AM");
}

TEST(Synchronization, ARecordChangedSinceTheScanIsNotFreed) {
    // The scan sees gone.html in record 2.
    const QString file = makeProject("Site", {"gone.html"}, {});
    const QList<Synchronization::Missing> missing =
        Synchronization::FindMissingFiles(Synchronization::Open(file).file, {});
    ASSERT_EQ(missing.size(), 1);
    // Another writer puts another file in that record meanwhile.
    const QString other = makeProject("Site", {"kept.html"}, {});
    QFile::remove(file);
    QFile::copy(other, file);
    const QByteArray before = foldertree::read(file);
    // Apply checks the record against what the scan saw; as it changed, nothing is freed and the
    // file is not written.
    const Synchronization::Outcome outcome = Synchronization::Apply(file, missing, {});
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(foldertree::read(file), before);
}

TEST(Synchronization, FilesTheProjectCannotHoldAreLeftOutAndNamed) {
    const QString file = makeProject("Site", {}, {});
    const QString folder = folderOf(file);
    // Forty-seven letters plus ".htm" make a 51-character name.
    const QString longName = folder + QString(47, u'n') + ".htm";
    const QString foreign = folder + QStringLiteral("\u0434\u043e\u043c.html");
    for (const QString& path : {longName, foreign, folder + "ok.html"})
        foldertree::make(path, "");
    const Synchronization::Outcome outcome =
        Synchronization::Apply(file, {}, {longName, foreign, folder + "ok.html", folder + "ok.html"});
    EXPECT_EQ(outcome.leftOut, QStringList({longName, foreign, folder + "ok.html"})) << "the duplicate too";
    // Of the four paths given, only the first ok.html is entered.
    EXPECT_EQ(paths(ProjectFile::Read(file)), QStringList{"ok.html"});
}

// A file whose name the project file cannot keep exactly is named and
// never entered, so a later scan neither finds an entry missing nor the
// file new in its place: synchronising twice changes nothing. The
// program's own files are never offered.
TEST(Synchronization, ANameTheProjectCannotKeepIsNamedAndEverySyncLeavesTheProjectAsItWas) {
    // " lead.html" begins with a space and "~tqtemp.html" is one of the program's own files;
    // index.html is present, so nothing is missing.
    const QString file = makeProject("Site", {"index.html"}, {"index.html", " lead.html", "~tqtemp.html"});
    const QString folder = folderOf(file);
    for (int round = 0; round < 2; ++round) {
        const Synchronization::Project project = Synchronization::Open(file);
        const QList<Synchronization::Missing> missing = Synchronization::FindMissingFiles(project.file, {});
        EXPECT_TRUE(missing.isEmpty()) << round;
        const QStringList found = Synchronization::FindNewFiles(project.file, "*.html;", {});
        EXPECT_EQ(found, QStringList{folder + " lead.html"}) << round;
        // Apply also takes an opened project instead of a file path.
        const Synchronization::Outcome outcome = Synchronization::Apply(project, missing, found);
        // Found each round yet never entered, so the file is never written.
        EXPECT_EQ(outcome.leftOut, QStringList{folder + " lead.html"}) << round;
        EXPECT_FALSE(outcome.written) << round;
        EXPECT_EQ(paths(ProjectFile::Read(file)), QStringList{"index.html"}) << round;
    }
}

TEST(Synchronization, ADamagedProjectFileIsNeverRewritten) {
    const QString good = makeProject("Site", {"gone.html"}, {"new.html"});
    const QByteArray whole = foldertree::read(good);
    QByteArray random(1600, '\0');
    // A fixed formula fills the bytes, so every run sees the same content.
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    const struct {
        const char* what;
        QByteArray bytes;
    } damaged[] = {{"truncated", whole.left(500)},
                   {"partial tail", whole + QByteArray(300, ' ')},
                   {"random", random},
                   {"empty", QByteArray()}};
    for (const auto& c : damaged) {
        ASSERT_TRUE(QFile::remove(good));
        foldertree::make(folderOf(good), "Site.tqp", c.bytes);
        const Synchronization::Project project = Synchronization::Open(good);
        EXPECT_NE(project.error, "") << c.what;
        const Synchronization::Outcome outcome = Synchronization::Apply(
            good, {{2, "gone.html", folderOf(good) + "gone.html"}}, {folderOf(good) + "new.html"});
        EXPECT_NE(outcome.error, "") << c.what;
        EXPECT_FALSE(outcome.written) << c.what;
        // Whatever the damage, the file keeps exactly the bytes it was given.
        EXPECT_EQ(foldertree::read(good), c.bytes) << c.what;
    }
}

// Entries are checked against folder listings, not one by one: whatever the
// path, the answer is the file system's own.
TEST(Synchronization, MissingFilesAreThoseTheFileSystemCannotFind) {
    // Stored paths with links, a dangling link, backslashes and slashes, a leading backslash, a
    // parent step, a folder, a missing folder, a byte outside ASCII, a folder that cannot be
    // searched, a trailing backslash and a path through a link to the folder itself.
    const QStringList records{"present.html",
                              "gone.html",
                              "link.html",
                              "dangling.html",
                              "sub\\inner.html",
                              "sub/inner.html",
                              "\\present.html",
                              "sub\\..\\present.html",
                              "sub",
                              "sub\\gone.html",
                              "nowhere\\x.html",
                              "caf\xe9.html",
                              "locked\\inner.html",
                              "sub\\",
                              "uplink\\present.html"};
    const QString file = makeProject(
        "Site", records,
        {"present.html", "sub/inner.html", QString::fromUtf8("caf\xc3\xa9.html"), "locked/inner.html"});
    const QString folder = folderOf(file);
    ASSERT_EQ(symlink("present.html", (folder + "link.html").toLocal8Bit().constData()), 0);
    ASSERT_EQ(symlink("nothing.html", (folder + "dangling.html").toLocal8Bit().constData()), 0);
    ASSERT_EQ(symlink(".", (folder + "uplink").toLocal8Bit().constData()), 0);
    // Listed but not searchable (unless the tests run as root).
    ASSERT_TRUE(QFile::setPermissions(folder + "locked", QFileDevice::ReadOwner));
    const Synchronization::Project project = Synchronization::Open(file);
    ASSERT_EQ(project.error, "");
    QStringList expected;
    // The expected answer asks the file system about each record's local path one by one; the
    // scan's folder listings must agree with it.
    for (int record = 2; record <= project.file.RecordCount(); ++record) {
        const QString path = project.file.RelativePathOf(record);
        if (!QFileInfo::exists(projectfile::LocalPath(folder, path)))
            expected << path;
    }
    QStringList missing;
    for (const Synchronization::Missing& gone : Synchronization::FindMissingFiles(project.file, {}))
        missing << gone.relativePath;
    // The folder is made searchable again before the checks run.
    QFile::setPermissions(folder + "locked",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(missing, expected);
    EXPECT_TRUE(missing.contains("gone.html"));
    EXPECT_TRUE(missing.contains("dangling.html"));
    EXPECT_FALSE(missing.contains("link.html"));
    EXPECT_FALSE(missing.contains("caf\u00e9.html"));
}

// Finish uses the project as scanned only while its file is the one read:
// an entry another writer added in between is kept.
TEST(Synchronization, FinishReadsTheFileAgainWhenAnotherWriterChangedIt) {
    const QString file = makeProject("Site", {"a.html", "gone.html"}, {"a.html", "new.html", "other.html"});
    const QString folder = folderOf(file);
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed" : "unchanged");
        // The file as it was is kept and written back at the end of the round, so the second round
        // starts from the same project.
        ProjectFile reset = ProjectFile::Read(file);
        Synchronization::Project scanned = Synchronization::Open(file);
        const QList<Synchronization::Missing> missing = Synchronization::FindMissingFiles(scanned.file, {});
        const QStringList added = Synchronization::FindNewFiles(scanned.file, "*.html;", {});
        ASSERT_EQ(missing.size(), 1);
        // After the scans, another writer adds other.html, so the file no longer matches the
        // project Apply was given.
        if (changed) {
            ProjectFile other = ProjectFile::Read(file);
            ASSERT_EQ(projectfile::AddEntry(other, folder + "other.html").result,
                      projectfile::AddResult::Added);
            other.Write();
        }
        const QStringList chosen{folder + "new.html"};
        const Synchronization::Outcome outcome = Synchronization::Apply(std::move(scanned), missing, chosen);
        EXPECT_TRUE(outcome.written) << outcome.error.toStdString();
        const QStringList after = paths(ProjectFile::Read(file));
        // Unchanged, Apply uses the scanned project; changed, it reads the file again and keeps
        // the other writer's entry.
        EXPECT_EQ(after, changed ? QStringList({"a.html", "new.html", "other.html"})
                                 : QStringList({"a.html", "new.html"}));
        reset.Write();
        // other.html was offered by the scan in both rounds but is only in the project where the
        // other writer added it.
        EXPECT_TRUE(added.contains(folder + "other.html"));
    }
}

// The new-files scan takes the folders the missing-files scan listed, but
// only those unchanged since: a file added or removed in between, even
// one added right after the first scan listed its folder, is seen.
TEST(Synchronization, TheNewFilesScanSeesFoldersChangedSinceTheFirstScan) {
    // Records old/a, kept/c, fresh/d, fresh/e; old/x.html and kept/k.html are on disk but not
    // recorded.
    const QString file = makeProject("Site", {"old/a.html", "kept/c.html", "fresh/d.html", "fresh/e.html"},
                                     {"old/a.html", "old/x.html", "kept/c.html", "kept/k.html"});
    const QString folder = folderOf(file);
    // Folders last changed well before the scans, as a site's mostly are,
    // and one changed just before.
    QThread::msleep(2100);
    foldertree::make(folder, "fresh/d.html");
    foldertree::make(folder, "fresh/e.html");
    const Synchronization::Project project = Synchronization::Open(file);
    ASSERT_EQ(project.error, "");

    FolderScan::Listings listings;
    Synchronization::Progress progress;
    int asked = 0;
    // Asked before each record: before e.html, "fresh" was listed for d.html.
    progress.Stopped = [&] {
        if (++asked == 4)
            foldertree::make(folder, "fresh/late.html");
        return false;
    };
    // Everything recorded exists, and the listings this scan reads are kept for the second scan.
    EXPECT_EQ(Synchronization::FindMissingFiles(project.file, progress, &listings).size(), 0);
    // old/ changes after the first scan: one file added, one removed.
    foldertree::make(folder, "old/new.html");
    ASSERT_TRUE(QFile::remove(folder + "old/x.html"));

    struct stat kept {};
    ASSERT_EQ(::stat(QFile::encodeName(folder + "kept").constData(), &kept), 0);
    // kept/ has not changed since it was listed, so its kept listing still counts as current.
    EXPECT_NE(listings.Current(kept), nullptr) << "an unchanged folder is not read again";
    QStringList found =
        relative(Synchronization::FindNewFiles(project.file, "*.html;", {}, &listings), folder);
    found.sort();
    // late.html is seen although it was added after fresh/ was listed, new.html from reading old/
    // again, k.html from kept's kept listing; x.html is gone, and files already in the project are
    // never offered.
    EXPECT_EQ(found, QStringList({"fresh/late.html", "kept/k.html", "old/new.html"}));
}
