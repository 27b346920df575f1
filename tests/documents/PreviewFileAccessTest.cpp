// What a previewed page's scripts can read of the disk: the files of the
// site being edited, nothing else. Checked on the real web engine with a
// hostile page, and rule by rule.
#include "documents/PreviewFileAccess.h"

#include "core/ProgramPath.h"
#include "documents/InternalWebBrowser.h"
#include "tests/support/PageProbe.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

QUrl file(const QString& path) {
    return QUrl::fromLocalFile(path);
}

QString settledTitle(InternalWebBrowser& browser, const QString& page) {
    QSignalSpy reached(&browser, &PreviewBrowser::NavigateComplete2);
    browser.Navigate(page);
    if (!reached.wait(testenv::kWaitMs))
        return QStringLiteral("(no load)");
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < testenv::kWaitMs) {
        const QString title = browser.LocationName();
        if (title.contains(u'|'))
            return title;
        QTest::qWait(50);
    }
    return QStringLiteral("(no answer)");
}

} // namespace

TEST(PreviewFileAccess, APageReachesItsSiteOnly) {
    const QString data = testenv::makeTempDir("data");
    const QString site = testenv::makeTempDir("site");
    const QString outside = testenv::makeTempDir("elsewhere");
    QDir().mkpath(site + "/sub");
    ASSERT_TRUE(testenv::writeFile(outside + "/secret", "s"));
    ASSERT_TRUE(QFile::link(outside + "/secret", site + "/link-out"));
    const QString page = site + "/page.html";
    const QString dataPage = data + "/~tqtemp.html";
    // A project: its pages in sub-folders use the project's shared files.
    const QString project = testenv::makeTempDir("project");
    QDir().mkpath(project + "/pages/deeper");
    ASSERT_TRUE(testenv::writeFile(project + "/site.tqp", "project"));
    const QString projectPage = project + "/pages/deeper/page.html";
    // A page in the folder above the data folder, and a help page inside it.
    const QString above = QFileInfo(data).path() + "/above.html";
    const QString helpPage = data + "/help/index.html";
    // A page saved straight into a folder that holds much else: the home
    // folder, one above it, the root, the shared temporary folder.
    const QString home = QDir::homePath();
    const QString homePage = home + "/page.html";
    const QString aboveHome = QFileInfo(home).path();
    // The desktop's user folders: by their usual names, whether
    // xdg-user-dirs renames them or names none, and by the names it gives.
    // One holds a project file, which makes no project of the folders below
    // it.
    const QString documents = home + "/Documents";
    const QString dokumente = home + "/Dokumente";
    const QString desktop = home + "/Desktop";
    const QString music = home + "/Musik";
    const QString userDirs = qEnvironmentVariable("XDG_CONFIG_HOME") + "/user-dirs.dirs";
    ASSERT_TRUE(testenv::writeFile(userDirs, "XDG_MUSIC_DIR=\"$HOME/Musik\"\n"
                                             "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"));
    ASSERT_TRUE(QDir().mkpath(documents + "/site"));
    ASSERT_TRUE(testenv::writeFile(documents + "/old.tqp", "project"));
    const auto cleanUp = qScopeGuard([&] {
        QFile::remove(userDirs);
        QFile::remove(documents + "/old.tqp");
    });
    using Kind = PreviewFileAccess::Kind;
    struct Case {
        QString page;
        QString requested;
        bool reaches;
        Kind kind = Kind::ResourceTypeXhr;
    };
    const Case cases[] = {
        {page, site + "/pic.png", true},
        {page, site + "/sub/deep/script.js", true},
        {page, page, true},
        {page, site + "/../elsewhere/secret", false},
        {page, outside + "/secret", false},
        {page, site + "/link-out", false},
        {page, site + "x/neighbour.html", false},
        {projectPage, project + "/css/look.css", true},
        {projectPage, project + "/../elsewhere/secret", false},
        {dataPage, data + "/config/tasks.dat", false},
        {dataPage, dataPage, true},
        {above, data + "/config/servers.dat", false},
        {above, QFileInfo(data).path() + "/site/pic.png", true},
        {helpPage, data + "/help/images/pic.png", true},
        {helpPage, data + "/config/servers.dat", false},
        {homePage, homePage, true},
        {homePage, home + "/pic.png", true, Kind::ResourceTypeImage},
        {homePage, home + "/look.css", true, Kind::ResourceTypeStylesheet},
        {homePage, home + "/menu.js", true, Kind::ResourceTypeScript},
        {homePage, home + "/pic.png", false},
        {homePage, home + "/notes.txt", false},
        {homePage, home + "/notes.txt", false, Kind::ResourceTypeScript},
        {homePage, home + "/id_rsa", false, Kind::ResourceTypeImage},
        {homePage, home + "/other.html", false, Kind::ResourceTypeSubFrame},
        {homePage, home + "/sub/pic.png", false, Kind::ResourceTypeImage},
        {homePage, home + "/.ssh/id_rsa", false},
        {aboveHome + "/page.html", aboveHome + "/pic.png", true, Kind::ResourceTypeImage},
        {documents + "/p.html", documents + "/taxes/2025.txt", false},
        {documents + "/p.html", documents + "/notes.txt", false},
        {documents + "/p.html", documents + "/pic.png", true, Kind::ResourceTypeImage},
        {documents + "/site/page.html", documents + "/taxes/2025.txt", false},
        {documents + "/site/page.html", documents + "/site/sub/notes.txt", true},
        {desktop + "/p.html", desktop + "/passwords.txt", false},
        {music + "/p.html", music + "/list.txt", false},
        {home + "/Music/p.html", home + "/Music/list.txt", false},
        {home + "/Music/p.html", home + "/Music/cover.png", true, Kind::ResourceTypeImage},
        {dokumente + "/p.html", dokumente + "/taxes/2025.txt", false},
        {dokumente + "/site/p.html", dokumente + "/site/notes.txt", true},
        {home + "/Pictures/p.html", home + "/Pictures/private/notes.txt", false},
        {home + "/Downloads/p.html", home + "/Downloads/statement.pdf", false},
        {aboveHome + "/page.html", aboveHome + "/notes.txt", false},
        {"/page.html", "/etc/passwd", false},
        {"/tmp/page.html", "/tmp/notes.txt", false},
        {"/tmp/page.html", "/tmp/pic.png", true, Kind::ResourceTypeImage},
        {home + "/site/page.html", home + "/site/sub/notes.txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.page + " -> " + c.requested + " as " + QString::number(c.kind)).toStdString());
        EXPECT_EQ(PreviewFileAccess::Reaches(file(c.page), file(c.requested), data + "/", c.kind), c.reaches);
    }
    EXPECT_FALSE(PreviewFileAccess::Reaches(QUrl("https://example.test/"), file(site + "/pic.png"), data));
}

// A hostile page in the site being edited reads the site's files but not a
// secret beside it, neither by a request nor through a frame; its pictures
// and style sheets still load. Previewed from the data folder (a page opened
// from the web), it reads no local file at all.
TEST(PreviewFileAccess, AHostilePageReadsTheSiteButNotTheDisk) {
    const QString data = testenv::makeTempDir("program");
    modMain::SetProgramPath(data + "/");
    const QString site = testenv::makeTempDir("my site");
    const QString outside = testenv::makeTempDir("private");
    testenv::WriteSite(site);
    testenv::WriteSite(data);
    ASSERT_TRUE(testenv::writeFile(outside + "/secret.txt", "secret text"));
    const QString secret = file(outside + "/secret.txt").toString();

    InternalWebBrowser browser;
    browser.resize(400, 300);
    browser.show();
    ASSERT_TRUE(
        testenv::writeFile(site + "/~tqtemp.html", testenv::ProbingPage({"inside.txt", secret}, secret)));
    EXPECT_EQ(settledTitle(browser, site + "/~tqtemp.html").toStdString(),
              "read:site text|refused|refused|picture|styled");

    ASSERT_TRUE(
        testenv::writeFile(data + "/~tqtemp.html", testenv::ProbingPage({"inside.txt", secret}, secret)));
    const QStringList fromData = settledTitle(browser, data + "/~tqtemp.html").split(u'|');
    ASSERT_EQ(fromData.size(), 5);
    EXPECT_EQ(fromData.mid(0, 3).join(u'|').toStdString(), "refused|refused|refused");
}

// A page saved straight into the home folder (the tests' own) reads nothing
// there by its scripts or a frame, beside it or below; its own pictures and
// style sheets beside it still load.
TEST(PreviewFileAccess, APageInTheHomeFolderReadsNothingThere) {
    modMain::SetProgramPath(testenv::makeTempDir("program") + "/");
    const QString home = testenv::WriteHomeFiles();
    InternalWebBrowser browser;
    browser.resize(400, 300);
    browser.show();
    ASSERT_TRUE(testenv::writeFile(home + "/~tqtemp.html",
                                   testenv::ProbingPage({"inside.txt", "sub/inside.txt"}, "inside.txt")));
    EXPECT_EQ(settledTitle(browser, home + "/~tqtemp.html").toStdString(),
              "refused|refused|refused|picture|styled");
}
