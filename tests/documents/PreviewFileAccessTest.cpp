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

TEST(PreviewFileAccess, ScriptsReadTheSiteAndTagsShowUpToTheUserFolder) {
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
    struct Case {
        QString page;
        QString file;
        bool reads;
        bool shows;
    };
    const QString work = home + "/work/site";
    const QString dataNeighbour = QFileInfo(data).path() + "/site/page.html";
    const Case cases[] = {
        {page, site + "/pic.png", true, true},
        {page, site + "/sub/deep/script.js", true, false},
        {page, page, true, false},
        {page, site + "/../elsewhere/secret", false, false},
        {page, outside + "/secret", false, false},
        {page, site + "/link-out", false, false},
        {page, site + "x/neighbour.html", false, false},
        {projectPage, project + "/css/look.css", true, true},
        {projectPage, project + "/../elsewhere/secret", false, false},
        {dataPage, data + "/config/tasks.dat", false, false},
        {dataPage, data + "/pic.png", false, false},
        {dataPage, dataPage, true, false},
        {above, data + "/config/servers.dat", false, false},
        {above, QFileInfo(data).path() + "/site/pic.png", true, true},
        {dataNeighbour, data + "/images/pic.png", false, false},
        {helpPage, data + "/help/images/pic.png", true, false},
        {helpPage, data + "/config/servers.dat", false, false},
        {homePage, homePage, true, false},
        {homePage, home + "/pic.png", false, true},
        {homePage, home + "/look.css", false, true},
        {homePage, home + "/menu.js", false, true},
        {homePage, home + "/notes.txt", false, false},
        {homePage, home + "/id_rsa", false, false},
        {homePage, home + "/other.html", false, false},
        {homePage, home + "/sub/pic.png", false, false},
        {homePage, home + "/.ssh/id_rsa", false, false},
        {aboveHome + "/page.html", aboveHome + "/pic.png", false, true},
        {aboveHome + "/page.html", aboveHome + "/notes.txt", false, false},
        // Above a site, up to the folder below the home folder, a user folder or the root.
        {work + "/sub/rel.html", work + "/images/a.gif", false, true},
        {work + "/sub/rel.html", home + "/work/other/font.woff2", false, true},
        {work + "/sub/rel.html", work + "/scripts/menu.js", false, false},
        {work + "/sub/rel.html", home + "/work/notes.txt", false, false},
        {work + "/sub/rel.html", home + "/pic.png", false, false},
        {documents + "/site/sub/p.html", documents + "/site/images/a.gif", false, true},
        {documents + "/site/sub/p.html", documents + "/pic.png", false, false},
        {"/srv/www/site/p.html", "/srv/shared/logo.png", false, true},
        {"/srv/www/site/p.html", "/etc/logo.png", false, false},
        {documents + "/p.html", documents + "/taxes/2025.txt", false, false},
        {documents + "/p.html", documents + "/notes.txt", false, false},
        {documents + "/p.html", documents + "/pic.png", false, true},
        {documents + "/site/page.html", documents + "/taxes/2025.txt", false, false},
        {documents + "/site/page.html", documents + "/site/sub/notes.txt", true, false},
        {desktop + "/p.html", desktop + "/passwords.txt", false, false},
        {music + "/p.html", music + "/list.txt", false, false},
        {home + "/Music/p.html", home + "/Music/list.txt", false, false},
        {home + "/Music/p.html", home + "/Music/cover.png", false, true},
        {dokumente + "/p.html", dokumente + "/taxes/2025.txt", false, false},
        {dokumente + "/site/p.html", dokumente + "/site/notes.txt", true, false},
        {home + "/Pictures/p.html", home + "/Pictures/private/notes.txt", false, false},
        {home + "/Downloads/p.html", home + "/Downloads/statement.pdf", false, false},
        {"/page.html", "/etc/passwd", false, false},
        {"/tmp/page.html", "/tmp/notes.txt", false, false},
        {"/tmp/page.html", "/tmp/pic.png", false, true},
        {home + "/site/page.html", home + "/site/sub/notes.txt", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.page + " -> " + c.file).toStdString());
        const PreviewFileAccess access(c.page, data + "/");
        EXPECT_EQ(access.Reads(c.file), c.reads);
        EXPECT_EQ(access.Shows(c.file), c.shows);
    }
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
    const QString secret = QUrl::fromLocalFile(outside + "/secret.txt").toString();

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

// Where a page's links may take the Web View: anywhere in its site and to
// another web page, never to another file outside the site nor into the
// data folder, whose saved servers no page is to show.
TEST(PreviewFileAccess, APagesLinksLeadToItsSiteAndToOtherWebPagesOnly) {
    const QString data = testenv::makeTempDir("program");
    const QString site = testenv::makeTempDir("site");
    const QString other = testenv::makeTempDir("other");
    const QString downloads = QDir::homePath() + "/Downloads";
    const PreviewFileAccess page(site + "/page.html", data);
    const PreviewFileAccess saved(downloads + "/saved.html", data);
    const PreviewFileAccess help(data + "/help/index.html", data);
    const struct {
        const PreviewFileAccess& from;
        QString file;
        bool leads;
    } cases[] = {
        {page, site + "/inside.txt", true},
        {page, other + "/page.html", true},
        {page, other + "/page.HTM", true},
        {page, other + "/notes.txt", false},
        {page, QDir::homePath() + "/.ssh/id_rsa", false},
        {page, "/etc/passwd", false},
        {page, data + "/config/servers.dat", false},
        {page, data + "/help/index.html", false},
        {saved, downloads + "/next.html", true},
        {saved, downloads + "/picture.png", false},
        {help, data + "/help/next.html", true},
        {help, data + "/config/servers.dat", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.from.Leads(c.file), c.leads) << c.file.toStdString();
}

// The rule above as the Web View follows a page that moves itself: into the
// data folder it stays where it is, to another folder's page it goes.
TEST(PreviewFileAccess, APageThatMovesItselfIntoTheDataFolderStaysWhereItIs) {
    const QString data = testenv::makeTempDir("program");
    modMain::SetProgramPath(data + "/");
    ASSERT_TRUE(testenv::writeFile(data + "/config/servers.dat", "saved servers"));
    const QUrl away = testenv::AwayPage(testenv::makeTempDir("elsewhere"));
    const QString site = testenv::makeTempDir("site");
    ASSERT_TRUE(testenv::writeFile(
        site + "/~tqtemp.html",
        "<html><head><title>page</title></head><body><script>location.href = '" +
            QUrl::fromLocalFile(data + "/config/servers.dat").path(QUrl::FullyEncoded).toUtf8() +
            "';\nsetTimeout(function () { location.href = '" + away.path(QUrl::FullyEncoded).toUtf8() +
            "'; }, 1000);</script></body></html>"));

    InternalWebBrowser browser;
    browser.resize(400, 300);
    browser.show();
    browser.Navigate(site + "/~tqtemp.html");
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < testenv::kWaitMs && browser.LocationName() != u"moved")
        QTest::qWait(50);
    EXPECT_EQ(browser.LocationName().toStdString(), "moved")
        << "the page went into the data folder and stayed";
}
