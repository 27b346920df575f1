// The project file's records byte for byte, adding, finding and the refusals
// that keep a project file sound.
#include "projects/shared/ProjectFile.h"

#include "platform/VbError.h"
#include "tests/documents/WorkspaceFixture.h"
#include "tests/support/GraphemeRows.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using testdocs::readBytes;
using testdocs::writeBytes;

QByteArray field(const char* text, int width) {
    return QByteArray(text).leftJustified(width, ' ');
}

QByteArray integer(int value) {
    return QByteArray(1, char(value & 0xFF)) + QByteArray(1, char((value >> 8) & 0xFF));
}

// The header as the format lays it out, written out field by field.
QByteArray headerBytes() {
    return field("4.0", 3) + field("My Site", 50) + field("Pages of mine", 300) + field("(None)", 50) +
           field("/srv/www", 250) + integer(1) + integer(0) + integer(2) + QByteArray(141, ' ');
}

QByteArray entryBytes(const char* name, const char* path, const char* folder) {
    return field(name, 50) + field(path, 250) + field(folder, 250) + QByteArray(20, ' ') +
           QByteArray(20, ' ') + QByteArray(210, ' ');
}

ProjectHeader header() {
    ProjectHeader h;
    h.Version = QStringLiteral("4.0");
    h.Name = QStringLiteral("My Site");
    h.Description = QStringLiteral("Pages of mine");
    h.RemoteServer = QStringLiteral("(None)");
    h.LocalPublishFolder = QStringLiteral("/srv/www");
    h.OnlyModified = 1;
    h.PublishFormat = 2;
    return h;
}

// A project folder holding a header-only project file.
QString newProject(const QString& name) {
    const QString folder = testenv::makeTempDir(name);
    const QString file = folder + QStringLiteral("/site.tqp");
    writeBytes(file, projectfile::EncodeHeader(header()));
    return file;
}

} // namespace

TEST(ProjectFile, HeaderOnlyFileIsByteExact) {
    const QByteArray bytes = projectfile::EncodeHeader(header());
    ASSERT_EQ(bytes.size(), 800);
    EXPECT_EQ(bytes, headerBytes());
    const ProjectHeader read = projectfile::DecodeHeader(bytes);
    EXPECT_EQ(read.Name.trimmed(), "My Site");
    EXPECT_EQ(read.LocalPublishFolder.trimmed(), "/srv/www");
    EXPECT_EQ(read.OnlyModified, 1);
    EXPECT_EQ(read.PublishFormat, 2);
}

TEST(ProjectFile, TwoAddedFilesAreRecordsTwoAndThreeByteExact) {
    const QString file = newProject("tqp-two");
    const QString folder = QFileInfo(file).absolutePath();
    ProjectFile project = ProjectFile::Read(file);
    EXPECT_EQ(projectfile::AddEntry(project, folder + "/index.html").result, projectfile::AddResult::Added);
    const projectfile::Added second = projectfile::AddEntry(project, folder + "/images/logo.gif");
    EXPECT_EQ(second.result, projectfile::AddResult::Added);
    EXPECT_EQ(second.relativeFolder, "images\\");
    project.Write();
    EXPECT_EQ(readBytes(file), headerBytes() + entryBytes("index.html", "index.html", "") +
                                   entryBytes("logo.gif", "images\\logo.gif", "images\\"));
}

// Room set aside for records is no record: the file holds what was added.
TEST(ProjectFile, RoomSetAsideAddsNoRecord) {
    const QString file = newProject("tqp-room");
    ProjectFile project = ProjectFile::Read(file);
    project.Reserve(5000);
    EXPECT_EQ(project.RecordCount(), 1);
    EXPECT_EQ(projectfile::AddScanned(project, "index.html"), projectfile::AddResult::Added);
    project.Reserve(2); // less than it holds: nothing to do
    EXPECT_EQ(projectfile::AddScanned(project, "images/logo.gif"), projectfile::AddResult::Added);
    EXPECT_EQ(project.FreeRecord(), 4);
    project.Write();
    EXPECT_EQ(readBytes(file), headerBytes() + entryBytes("index.html", "index.html", "") +
                                   entryBytes("logo.gif", "images\\logo.gif", "images\\"));
}

TEST(ProjectFile, DuplicatesAreExactPathsAndFreeRecordsAreReused) {
    const QString file = newProject("tqp-dup");
    const QString folder = QFileInfo(file).absolutePath();
    ProjectFile project = ProjectFile::Read(file);
    for (const char* name : {"/a.html", "/images/logo.gif", "/c.html"})
        ASSERT_EQ(projectfile::AddEntry(project, folder + name).result, projectfile::AddResult::Added);
    // On this system Logo.gif and logo.gif are two files.
    EXPECT_EQ(projectfile::AddEntry(project, folder + "/images/logo.gif").result,
              projectfile::AddResult::Duplicate);
    EXPECT_EQ(projectfile::AddWarning(projectfile::AddResult::Duplicate, folder + "/images/logo.gif", folder),
              "The file " + folder + "/images/logo.gif already exists in the project.");
    EXPECT_EQ(project.FindEntry("images/Logo.gif"), 0);
    EXPECT_EQ(project.FindEntry("images/logo.gif"), 3);
    EXPECT_EQ(project.FindEntry(" images\\logo.gif "), 0) << "another file's name";

    ProjectFileEntry blanked = project.Entry(3);
    blanked.RelativePath.clear();
    project.SetEntry(3, blanked);
    EXPECT_EQ(project.FreeRecord(), 3);
    EXPECT_EQ(projectfile::AddEntry(project, folder + "/images/Logo.gif").result,
              projectfile::AddResult::Added);
    EXPECT_EQ(project.RecordCount(), 4);
    EXPECT_EQ(project.Entry(3).RelativePath.trimmed(), "images\\Logo.gif");
    EXPECT_EQ(project.FreeRecord(), 5);
}

TEST(ProjectFile, VersionsAndRecordCounts) {
    for (const char* accepted : {"4.0", "4.2", " 4 ", "10."})
        EXPECT_TRUE(projectfile::VersionAccepted(QString::fromLatin1(accepted))) << accepted;
    for (const char* refused : {"3.5", "3.0", "   ", "v4.", "\x01\x02\x03"})
        EXPECT_FALSE(projectfile::VersionAccepted(QString::fromLatin1(refused))) << refused;
    EXPECT_EQ(
        projectfile::VersionWarning("/w/old.tqp"),
        "The project /w/old.tqp was created in an earlier version of Tamvex and is not compatible with the "
        "new project file format.  Please recreate this project using this version of Tamvex.");
    const QList<QPair<qint64, qint64>> counts = {{0, 0},    {399, 0},  {400, 0},  {401, 1},
                                                 {1200, 2}, {2000, 2}, {2001, 3}, {2800, 4}};
    for (const auto& [length, count] : counts)
        EXPECT_EQ(projectfile::RecordCount(length), count) << length;
}

TEST(ProjectFile, LongValuesAreCutOnlyWhereThatNamesNoOtherFile) {
    ProjectHeader h = header();
    h.Name = QString(60, u'n');
    EXPECT_EQ(projectfile::DecodeHeader(projectfile::EncodeHeader(h)).Name, QString(50, u'n'));

    const QString file = newProject("tqp-long");
    const QString folder = QFileInfo(file).absolutePath();
    ProjectFile project = ProjectFile::Read(file);
    const QString deep = folder + u'/' + QString(120, u'd') + u'/' + QString(120, u'e') + "/page.html";
    EXPECT_EQ(projectfile::AddEntry(project, deep).result, projectfile::AddResult::TooLong);
    EXPECT_EQ(projectfile::AddEntry(project, folder + u'/' + QString(51, u'f')).result,
              projectfile::AddResult::TooLong);
    EXPECT_EQ(projectfile::AddEntry(project, folder + QStringLiteral("/\u65e5\u672c.html")).result,
              projectfile::AddResult::TooLong);
    EXPECT_EQ(project.RecordCount(), 1);
}

// A header of text Windows-1252 cannot hold is kept whole as UTF-8, marked
// at the start of its reserved field, and reads back through the file as
// typed; a header of Western text keeps the bytes of earlier files.
TEST(ProjectFile, HeaderTextOutsideWindows1252IsKeptAsUtf8) {
    ProjectHeader h = header();
    h.Name = QStringLiteral("Site A \u6771\u4eac");
    h.Description = QStringLiteral("\u65e5\u672c\u8a9e\u306e\u8aac\u660e\u3067\u3059\u3002 caf\u00e9");
    h.LocalPublishFolder = QStringLiteral("/srv/\u516c\u958b/");
    const QString file = testenv::makeTempDir("tqp-utf8") + QStringLiteral("/Site A \u6771\u4eac.tqp");
    ProjectFile::Create(file, h).Write();
    const QByteArray bytes = readBytes(file);
    ASSERT_EQ(bytes.size(), 800);
    EXPECT_EQ(bytes.mid(3, 50), field("Site A \xe6\x9d\xb1\xe4\xba\xac", 50));
    EXPECT_EQ(bytes.mid(653, 6), integer(1) + integer(0) + integer(2)) << "the integers stay in place";
    EXPECT_EQ(bytes.mid(659), "\xEF\xBB\xBF" + QByteArray(138, ' '));
    const ProjectFile read = ProjectFile::Read(file);
    EXPECT_TRUE(read.Sound());
    EXPECT_EQ(read.Header().Name.trimmed(), h.Name);
    EXPECT_EQ(read.Header().Description.trimmed(), h.Description);
    EXPECT_EQ(read.Header().LocalPublishFolder.trimmed(), h.LocalPublishFolder);
    EXPECT_EQ(read.Header().RemoteServer.trimmed(), "(None)");
    EXPECT_EQ(projectfile::HeaderLengthWarning(h), "");

    // Written back by a later writer of the header (the publish wizard):
    // the text stays, and so do the entries.
    ProjectFile again = ProjectFile::Read(file);
    ProjectHeader changed = again.Header();
    changed.PublishTo = 1;
    again.SetHeader(changed);
    again.Write();
    EXPECT_EQ(ProjectFile::Read(file).Header().Name.trimmed(), h.Name);
    EXPECT_EQ(readBytes(file).mid(0, 655), bytes.mid(0, 655));

    // Western text alone: the bytes earlier files have, no mark.
    ProjectHeader western = header();
    western.Name = QStringLiteral("Caf\u00e9 \u20ac");
    const QByteArray westernBytes = projectfile::EncodeHeader(western);
    EXPECT_EQ(westernBytes.mid(3, 50), field("Caf\xe9 \x80", 50));
    EXPECT_EQ(westernBytes.mid(659), QByteArray(141, ' '));
}

// Files written before, in Windows-1252, read as they always did, even
// where their bytes would also be valid UTF-8.
TEST(ProjectFile, OldWindows1252HeadersReadAsBefore) {
    QByteArray bytes = headerBytes();
    bytes.replace(3, 50, field("Caf\xe9 \xc3\xa9", 50));
    bytes.replace(53, 300, field("\xe6\x9d\xb1 \x93quoted\x94", 300));
    bytes.replace(403, 250, field("/srv/\xc3\xa9t\xc3\xa9", 250)); // valid UTF-8 as well
    const ProjectHeader read = projectfile::DecodeHeader(bytes);
    EXPECT_EQ(read.LocalPublishFolder.trimmed(), QStringLiteral("/srv/\u00c3\u00a9t\u00c3\u00a9"));
    EXPECT_EQ(read.Name.trimmed(), QStringLiteral("Caf\u00e9 \u00c3\u00a9"));
    EXPECT_EQ(read.Description.trimmed(), QStringLiteral("\u00e6\u009d\u00b1 \u201cquoted\u201d"));
    EXPECT_EQ(projectfile::EncodeHeader(read), bytes) << "and are written back byte for byte";
}

// A field too short for the UTF-8 text keeps whole characters (a letter
// with its marks, an emoji) in every script, and the writer of the text is
// told before it is cut.
TEST(ProjectFile, Utf8TextIsCutBetweenCharactersAndTooLongIsSaid) {
    ProjectHeader h = header();
    h.Name = QString(20, QChar(0x6771)); // 60 bytes
    EXPECT_EQ(projectfile::DecodeHeader(projectfile::EncodeHeader(h)).Name.trimmed(),
              QString(16, QChar(0x6771)));
    EXPECT_EQ(projectfile::HeaderLengthWarning(h),
              "The project name is too long for the project file, which keeps 50 bytes for it; a character "
              "outside the Western European ones takes two to four of them.  Please shorten it.");
    h.Name = QString(16, QChar(0x6771)) + QStringLiteral("e\u0301");
    EXPECT_EQ(projectfile::DecodeHeader(projectfile::EncodeHeader(h)).Name.trimmed(),
              QString(16, QChar(0x6771)))
        << "the e goes with its accent";
    h.Name = QString(16, QChar(0x0E01)) + QStringLiteral("\U0001F600"); // 48 bytes and 4
    EXPECT_EQ(projectfile::DecodeHeader(projectfile::EncodeHeader(h)).Name.trimmed(),
              QString(16, QChar(0x0E01)))
        << "the emoji after Thai letters is left out whole";
    EXPECT_TRUE(projectfile::HeaderLengthWarning(h).startsWith("The project name is too long"));
    // Each script's row ending at every byte of the field: what is kept is
    // the characters whose bytes all fit.
    for (const testenv::GraphemeRow& row : testenv::GraphemeRows()) {
        const qsizetype bytes = row.text().toUtf8().size();
        for (qsizetype room = 0; room <= bytes; ++room) {
            qsizetype whole = 0;
            while (whole < row.characters.size() && row.left(whole + 1).toUtf8().size() <= room)
                ++whole;
            const QString filler(50 - room, u'x');
            h.Name = filler + row.text();
            EXPECT_EQ(projectfile::DecodeHeader(projectfile::EncodeHeader(h)).Name.trimmed(),
                      filler + row.left(whole))
                << row.script << " " << room;
        }
    }
    h.Name = QStringLiteral("Site");
    h.Description = QString(101, QChar(0x8aac));
    EXPECT_TRUE(projectfile::HeaderLengthWarning(h).startsWith("The description is too long")) << "300 bytes";
    h.Description = QString(100, QChar(0x8aac));
    EXPECT_EQ(projectfile::HeaderLengthWarning(h), "");
}

// An entry stands for exactly the file it was made for: a path the entry
// would read back as another one (its field loses the blanks at either end,
// "\\" and ":" split names) is refused and named, whether or not that other
// file exists, and the programs' own files never go in.
TEST(ProjectFile, APathAnEntryCannotKeepExactlyIsRefusedAndNamed) {
    using projectfile::AddResult;
    struct Row {
        const char* relative;
        AddResult result;
    };
    const Row rows[] = {
        {" solo.html", AddResult::NotExact},
        {"solo.html ", AddResult::NotExact},
        {"back\\slash.txt", AddResult::NotExact},
        {"a:b.html", AddResult::NotExact},
        {" dir/page.html", AddResult::NotExact},
        {"tab.html\t", AddResult::NotExact},
        {"nbsp.html\u00a0", AddResult::NotExact},
        {"dir/  /page.html", AddResult::NotExact},
        {"~tqtemp.html", AddResult::OwnFile},
        {"dir/~tqtemp.htm", AddResult::OwnFile},
        {"index.html.new-123-ab7", AddResult::OwnFile},
        {"dir /page.html", AddResult::Added},
        {"dir/ page.html", AddResult::Added},
        {"a b.html", AddResult::Added},
    };
    const QString file = newProject("tqp-exact");
    const QString folder = QFileInfo(file).absolutePath();
    ProjectFile project = ProjectFile::Read(file);
    for (const Row& row : rows) {
        const QString relative = QString::fromUtf8(row.relative);
        const QString full = folder + u'/' + relative;
        EXPECT_EQ(projectfile::Keeps(relative), row.result) << row.relative;
        EXPECT_EQ(projectfile::AddEntry(project, full).result, row.result) << row.relative;
        ProjectFile scanned = ProjectFile::Read(file);
        EXPECT_EQ(projectfile::AddScanned(scanned, QFile::encodeName(relative)), row.result) << row.relative;
        if (row.result == AddResult::Added)
            continue;
        const QString warning = projectfile::AddWarning(row.result, full, folder);
        EXPECT_TRUE(warning.startsWith("The file " + full + " cannot be added to this project: "))
            << warning.toStdString();
    }
    // What went in reads back as exactly those paths; a twin without the
    // blank that appears later is another entry.
    EXPECT_EQ(projectfile::AddEntry(project, folder + "/solo.html").result, AddResult::Added);
    EXPECT_EQ(projectfile::AddEntry(project, folder + "/dir/page.html").result, AddResult::Added);
    project.Write();
    QStringList paths;
    for (const ProjectFile::UsedEntry& used : ProjectFile::Read(file).UsedEntries())
        paths << used.entry.RelativePath;
    EXPECT_EQ(paths,
              QStringList({"dir \\page.html", "dir\\ page.html", "a b.html", "solo.html", "dir\\page.html"}));
}

TEST(ProjectFile, PathsOutsideTheProjectFolderAreRefused) {
    for (const char* outside : {"../../etc/passwd", "..\\x.html", "\\etc\\passwd", "/etc/passwd",
                                "C:\\web\\a.html", "a\\..\\..\\b", "a\\\\b", ""})
        EXPECT_FALSE(projectfile::StaysInsideProject(QString::fromLatin1(outside))) << outside;
    for (const char* inside : {"index.html", "images\\logo.gif", "a/b/c.html", "..hidden.html"})
        EXPECT_TRUE(projectfile::StaysInsideProject(QString::fromLatin1(inside))) << inside;

    const QString file = newProject("tqp-out");
    const QString folder = QFileInfo(file).absolutePath();
    ProjectFile project = ProjectFile::Read(file);
    // A sibling folder whose name begins with the project folder's is outside it.
    EXPECT_EQ(projectfile::AddEntry(project, folder + "-old/a.html").result, projectfile::AddResult::Outside);
    EXPECT_EQ(projectfile::AddEntry(project, folder + "/../a.html").result, projectfile::AddResult::Outside);
}

TEST(ProjectFile, DamagedFilesAreNeverWrittenBack) {
    const QString folder = testenv::makeTempDir("tqp-damaged");
    const QList<QByteArray> damaged = {QByteArray(), projectfile::EncodeHeader(header()).left(500),
                                       projectfile::EncodeHeader(header()) + QByteArray(300, 'x'),
                                       QByteArray(1600, '\xff')};
    for (const QByteArray& bytes : damaged) {
        const QString file = folder + "/site.tqp";
        writeBytes(file, bytes);
        ProjectFile project = ProjectFile::Read(file);
        EXPECT_FALSE(project.Sound());
        projectfile::AddEntry(project, folder + "/a.html");
        EXPECT_THROW(project.Write(), platform::VbError);
        EXPECT_EQ(readBytes(file), bytes);
    }
    EXPECT_THROW(ProjectFile::Read(folder + "/missing.tqp"), platform::VbError);
}

// Files of many megabytes are read through another path than small ones:
// whole, and a partial tail still found.
TEST(ProjectFile, LargeFilesAreReadWholeAndAPartialTailIsDamage) {
    const QString file = testenv::makeTempDir("tqp-large") + "/site.tqp";
    QByteArray bytes = projectfile::EncodeHeader(header());
    for (int i = 0; i < 12000; ++i)
        bytes += entryBytes("a.html", QByteArray("f" + QByteArray::number(i) + "\\a.html").constData(),
                            QByteArray("f" + QByteArray::number(i) + "\\").constData());
    writeBytes(file, bytes);
    const ProjectFile project = ProjectFile::Read(file);
    EXPECT_TRUE(project.Sound());
    ASSERT_EQ(project.RecordCount(), 12001);
    EXPECT_EQ(project.RelativePathOf(12001), "f11999\\a.html");
    EXPECT_EQ(project.FindEntry("f6000/a.html"), 6002);

    writeBytes(file, bytes + QByteArray(300, ' '));
    EXPECT_FALSE(ProjectFile::Read(file).Sound());
}

// A folder walk hands files over as bytes; whatever the name, the entry or
// the refusal must be the one AddEntry gives for the same file.
TEST(ProjectFile, AWalkedFileGetsTheEntryOrRefusalAddEntryGives) {
    const QString file = newProject("tqp-walked");
    const QString folder = QFileInfo(file).absolutePath();
    const QByteArray name50 = QByteArray(45, 'n') + ".html";
    const QByteArray path250 = QByteArray(200, 'd') + '/' + QByteArray(44, 'p') + ".html";
    const QByteArray cases[] = {
        "index.html",
        "images/logo.gif",
        "images/logo.gif", // twice: a duplicate
        " lead.html",
        "trail.html ",
        "dir/ /blank-folder.html",
        "a b/c d.html",
        "back\\slash.html",
        "back/slash.html", // the same entry as the one before
        "drive:c.html",
        "tab\t.html",
        "caf\xc3\xa9.html",              // Windows-1252 has it
        "\xd0\xb4\xd0\xbe\xd0\xbc.html", // it has not
        "bad\xff.html",                  // no UTF-8
        name50,
        "x" + name50,
        path250,
        "q" + path250,
    };
    ProjectFile walked = ProjectFile::Read(file);
    ProjectFile added = ProjectFile::Read(file);
    for (const QByteArray& relative : cases) {
        const projectfile::AddResult expected =
            projectfile::AddEntry(added, folder + u'/' + QFile::decodeName(relative)).result;
        EXPECT_EQ(projectfile::AddScanned(walked, relative), expected) << relative.toStdString();
    }
    ASSERT_EQ(walked.RecordCount(), added.RecordCount());
    for (int record = 2; record <= added.RecordCount(); ++record) {
        const ProjectFileEntry a = walked.Entry(record), b = added.Entry(record);
        EXPECT_EQ(a.RelativePath, b.RelativePath) << record;
        EXPECT_EQ(a.RelativeFolder, b.RelativeFolder) << record;
        EXPECT_EQ(a.FileName, b.FileName) << record;
        QByteArray key;
        ASSERT_TRUE(
            projectfile::ScannedKey(projectfile::NormalRelative(added.RelativePathOf(record)).toUtf8(), key));
        EXPECT_TRUE(walked.Lists(key)) << record;
    }
}

// Look-ups are answered by passes over the records at first and by an
// index later; both must give the first record of a path, follow changes,
// and read a "/" another writer stored as "\".
TEST(ProjectFile, LookUpsGiveTheFirstRecordBeforeAndAfterTheIndexIsBuilt) {
    const QString file = newProject("tqp-index");
    QByteArray bytes = readBytes(file);
    QStringList paths;
    for (int i = 0; i < 30; ++i)
        paths << QStringLiteral("f%1\\p%2.html").arg(i % 4).arg(i);
    paths[7] = paths[3];          // a duplicate: record 5 comes first
    paths[12] = "sub/other.html"; // stored with "/"
    paths[20] = "";               // a free record
    for (const QString& path : paths)
        bytes += entryBytes("x", path.toLatin1().constData(), "");
    writeBytes(file, bytes);
    ProjectFile project = ProjectFile::Read(file);
    const auto check = [&](const char* when) {
        for (int i = 0; i < paths.size(); ++i) {
            if (paths[i].isEmpty())
                continue;
            const int first = int(paths.indexOf(paths[i])) + 2;
            EXPECT_EQ(project.FindEntry(QString(paths[i]).replace(u'/', u'\\')), first) << when << " " << i;
        }
        EXPECT_EQ(project.FindEntry("sub\\Other.html"), 0) << when;
        EXPECT_EQ(project.FindEntry("f0\\p99.html"), 0) << when;
    };
    check("first look-ups");
    check("with the index");
    // The first of the duplicates freed: the second is found; a new path
    // in the free record is found there.
    ProjectFileEntry entry = project.Entry(5);
    entry.RelativePath.clear();
    project.SetEntry(5, entry);
    paths[3] = "";
    entry.RelativePath = "new\\one.html";
    project.SetEntry(22, entry);
    paths[20] = "new\\one.html";
    check("after changes");
    EXPECT_EQ(project.FindEntry(paths[7]), 9);
    EXPECT_EQ(project.FreeRecord(), 5);
}
