// Writing a new project file without the wizard's window: the header's
// bytes, the folder walk and the files a project cannot hold.
#include "Dev/Plugins/ProjectWizard/ProjectCreation.h"

#include "tests/projectwizard/FolderTree.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using foldertree::make;

// Every test builds its answers here. The name carries blanks on both sides, and the tests expect
// them gone: the project file is named "Site.tqp" and the header's name field holds "Site". The
// description keeps its CRLF. HostVersion "4.0.1" still yields a header version of "4.0".
ProjectCreation::Answers answers(const QString& root, bool fromFolder, const QString& extensions) {
    ProjectCreation::Answers a;
    a.RootFolder = root;
    a.Name = QStringLiteral(" Site ");
    a.Description = QStringLiteral("Line one\r\nLine two");
    a.RemoteServer = QStringLiteral("(None)");
    a.FromExistingFolder = fromFolder;
    a.Extensions = extensions;
    a.HostVersion = QStringLiteral("4.0.1");
    return a;
}

// Trims each used entry's stored relative path so it can be compared with plain strings; the
// exact-path test reads RelativePath untrimmed instead, so that a blank at a folder's end stays
// visible.
QStringList relativePaths(const ProjectFile& project) {
    QStringList paths;
    for (const ProjectFile::UsedEntry& used : project.UsedEntries())
        paths << used.entry.RelativePath.trimmed();
    return paths;
}

// Fills text out with blanks to a fixed field width; padded("Site", 50) is "Site" followed by 46
// blanks.
QByteArray padded(const QByteArray& text, int width) {
    return text + QByteArray(width - text.size(), ' ');
}

} // namespace

TEST(ProjectCreation, AProjectFromScratchIsTheHeaderAloneByteForByte) {
    const QString root = testenv::makeTempDir("scratch") + u'/';
    make(root, "index.html");
    ProjectCreation::Answers a = answers(root, false, "*.html;");
    a.RemoteServer = QStringLiteral("Home server");
    a.PublishFolder = QStringLiteral(" /srv/www/ ");
    const ProjectCreation::Result result = ProjectCreation::Create(a);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(ProjectCreation::ProjectPath(a), root + "Site.tqp");
    // The header is a run of fixed fields: 3 + 50 + 300 + 50 + 250 = 653 bytes, then 6 zero bytes
    // make 659, and 141 blanks bring it to 800. The publish folder is stored with its outer blanks
    // trimmed.
    QByteArray expected = "4.0" + padded("Site", 50) + padded("Line one\r\nLine two", 300) +
                          padded("Home server", 50) + padded("/srv/www/", 250);
    expected += QByteArray(6, '\0'); // OnlyModified, PublishTo, PublishFormat
    expected += QByteArray(141, ' ');
    ASSERT_EQ(expected.size(), 800);
    EXPECT_EQ(foldertree::read(root + "Site.tqp"), expected);
    // The header just written must read back with a version that VersionAccepted takes.
    EXPECT_TRUE(projectfile::VersionAccepted(ProjectFile::Read(root + "Site.tqp").Header().Version));
}

TEST(ProjectCreation, TheWalkTakesHiddenFilesInListingOrderAndSkipsTheProjectFileEverywhere) {
    const QString root = testenv::makeTempDir("walk") + u'/';
    for (const char* file :
         {"index.html", ".hidden/page.htm", "images/logo.GIF", "images/deep/a.css", "b.txt", "noext",
          "site.tqp", "sub/SITE.TQP", "sub/page.html", "skip.htmlx", "old.HTM", "caf\xc3\xa9.html"})
        make(root, QString::fromUtf8(file));
    // A link back up the tree is not entered; a link to a file is taken.
    ASSERT_EQ(symlink("..", (root + "sub/loop").toLocal8Bit().constData()), 0);
    // The "sub/loop" link points back up the tree; listingOrder skips it as well, because it is a
    // directory and also a symlink.
    ASSERT_EQ(symlink("index.html", (root + "alias.html").toLocal8Bit().constData()), 0);
    // An existing project of the same name is replaced once all is written.
    make(root, "Site.tqp", QByteArray(800 * 3, 'z'));

    // Matching ignores case: "*.gif" takes logo.GIF, and "*.HTM" takes .hidden/page.htm. "*.;"
    // takes the file with no extension. "site.tqp" and "sub/SITE.TQP" are left out in any letter
    // case.
    const ProjectCreation::Result result =
        ProjectCreation::Create(answers(root, true, "*.html;*.HTM;*.gif;*.css;*.;*.txt"));
    ASSERT_EQ(result.error, "");
    EXPECT_TRUE(result.leftOut.isEmpty()) << result.leftOut.join(", ").toStdString();

    QStringList expected;
    // The expected order comes from std::filesystem's depth-first listing, so the project must
    // hold its entries in the order the folders list them, not sorted.
    foldertree::listingOrder(root.toStdString(), "", expected);
    QStringList taken;
    for (const QString& path : expected) {
        // The file name is whatever follows the last "\" of the relative path, or the whole path
        // when it has none.
        const QString name = path.mid(path.lastIndexOf(u'\\') + 1);
        // "*.txt" has no closing ";"; ".htmlx" is another extension.
        if (name.compare("site.tqp", Qt::CaseInsensitive) != 0 && !name.endsWith(".txt") &&
            !name.endsWith(".htmlx"))
            taken << path;
    }
    const ProjectFile project = ProjectFile::Read(root + "Site.tqp");
    ASSERT_TRUE(project.Sound());
    EXPECT_EQ(relativePaths(project), taken);
    EXPECT_TRUE(taken.contains(".hidden\\page.htm"));
    EXPECT_TRUE(taken.contains("noext"));
    EXPECT_TRUE(taken.contains("alias.html"));
    EXPECT_EQ(result.entries, taken.size());
    // The record count must be exactly one above the number of entries taken, so no unused record
    // sits between them.
    EXPECT_EQ(project.RecordCount(), taken.size() + 1) << "entries without gaps";
    // A relative path splits into FileName and a RelativeFolder that ends in "\".
    const ProjectFileEntry logo = project.Entry(project.FindEntry("images\\logo.GIF"));
    EXPECT_EQ(logo.FileName.trimmed(), "logo.GIF");
    EXPECT_EQ(logo.RelativeFolder.trimmed(), "images\\");
    EXPECT_EQ(project.Header().Name.trimmed(), "Site");
}

TEST(ProjectCreation, FilesAProjectCannotHoldAreLeftOutAndNamed) {
    const QString root = testenv::makeTempDir("long") + u'/';
    // 47 + 4 = 51 characters is one too many for a name; 46 + 4 = 50 fits.
    const QString name51 = QString(47, u'n') + ".htm";
    const QString name50 = QString(46, u'n') + ".htm";
    // 250 bytes of relative path fit, 251 do not.
    const QString folder = QString(200, u'd') + u'/';
    // 200 + 1 + 44 + 5 = 250 characters of relative path; path251 has one more "q".
    const QString path250 = folder + QString(44, u'p') + ".html";
    const QString path251 = folder + QString(45, u'q') + ".html";
    for (const QString& file : {name51, name50, path250, path251, QStringLiteral("\u0434\u043e\u043c.html")})
        make(root, file);
    const ProjectCreation::Result result = ProjectCreation::Create(answers(root, true, "*.html;*.htm;"));
    ASSERT_EQ(result.error, "");
    QStringList leftOut = result.leftOut;
    leftOut.sort();
    // Left-out files are named by their full path with "/" separators, and the short Cyrillic name
    // is among them. The kept paths below use "\".
    QStringList expectedOut{root + name51, root + path251, root + QStringLiteral("\u0434\u043e\u043c.html")};
    expectedOut.sort();
    EXPECT_EQ(leftOut, expectedOut) << leftOut.join(", ").toStdString();
    QStringList kept = relativePaths(ProjectFile::Read(root + "Site.tqp"));
    kept.sort();
    EXPECT_EQ(kept, QStringList({QString(path250).replace(u'/', u'\\'), name50}));
    // The warning text must name every left-out file.
    const QString warning = projectfile::LeftOutWarning(result.leftOut);
    for (const QString& file : expectedOut)
        EXPECT_TRUE(warning.contains(file));
}

// A new project from a folder holds each file under exactly its own path:
// names an entry would read back as another file's are left out and named,
// folders differing by a blank stay two, and the program's own files (a
// preview, what a killed save left) are passed over without a word.
TEST(ProjectCreation, EachEntryIsExactlyItsFileAndTheProgramsOwnFilesStayOut) {
    // Each case tests one rule: a name or folder that starts with a blank, and a "\" inside a
    // name, are left out and named. "dir" and "dir " stay two folders. The "~tqtemp" files and the
    // ".new-" file are neither kept nor named.
    const QString root = testenv::makeTempDir("exact") + u'/';
    for (const char* file :
         {"index.html", " solo.html", " dir/lead.html", "back\\slash.html", "dir/page.html", "dir /page.html",
          "~tqtemp.html", "dir/~tqtemp.htm", "index.html.new-4242-zz9"})
        make(root, QString::fromLatin1(file));
    const ProjectCreation::Result result = ProjectCreation::Create(answers(root, true, "*.html;*.htm;"));
    ASSERT_EQ(result.error, "");
    QStringList leftOut = result.leftOut;
    leftOut.sort();
    EXPECT_EQ(leftOut,
              QStringList({root + " dir/lead.html", root + " solo.html", root + "back\\slash.html"}));
    QStringList kept;
    for (const ProjectFile::UsedEntry& used : ProjectFile::Read(root + "Site.tqp").UsedEntries())
        kept << used.entry.RelativePath;
    kept.sort();
    EXPECT_EQ(kept, QStringList({"dir \\page.html", "dir\\page.html", "index.html"}));
}

// An empty refusal means the name is accepted. " .. " is refused like "..", while "..hidden"
// passes. A NUL character inside a name is refused too.
TEST(ProjectCreation, NamesThatWouldLeaveTheFolderAreRefused) {
    for (const char* bad : {"a/b", "..", ".", "x\\y", " .. "})
        EXPECT_FALSE(ProjectCreation::NameRefusal(QString::fromLatin1(bad)).isEmpty()) << bad;
    EXPECT_FALSE(ProjectCreation::NameRefusal(QStringLiteral("a") + QChar(0)).isEmpty());
    for (const char* good : {"My Site", "site.v2", "..hidden"})
        EXPECT_EQ(ProjectCreation::NameRefusal(QString::fromLatin1(good)), "") << good;
}

// A folder already sits at the project file's path, so the write must fail.
TEST(ProjectCreation, AFileThatCannotBeWrittenIsAFailureAndTheFolderKeepsNoHalfFile) {
    const QString root = testenv::makeTempDir("blocked") + u'/';
    QDir().mkpath(root + "Site.tqp"); // a folder where the project file would go
    const ProjectCreation::Result result = ProjectCreation::Create(answers(root, false, ""));
    EXPECT_NE(result.error, "");
    EXPECT_TRUE(QFileInfo(root + "Site.tqp").isDir());
    // No regular or hidden file may remain in root, not even a partly written project.
    EXPECT_EQ(QDir(root).entryList(QDir::Files | QDir::Hidden).size(), 0);
}
