// What a previewed page's scripts can read of the disk: the files of the
// site being edited, nothing else. Checked on the real web engine with a
// hostile page, and rule by rule.
#include "documents/PreviewFileAccess.h"

#include "core/ProgramPath.h"
#include "documents/InternalWebBrowser.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

QUrl file(const QString& path) {
    return QUrl::fromLocalFile(path);
}

// A page that tries each address with a request from its script and, for
// the secret, through a frame whose text it then reads; its title becomes
// what came back ("read:<text>" or "refused" for each), then whether its
// picture and style sheet loaded.
QByteArray probingPage(const QStringList& addresses, const QString& framed) {
    QByteArray list;
    for (const QString& address : addresses)
        list += "'" + QUrl(address).toEncoded() + "',";
    return "<html><head><title>waiting</title><link rel=stylesheet href='look.css'></head><body>"
           "<img id=pic src='pic.png'><iframe id=f src='" +
           QUrl(framed).toEncoded() +
           "'></iframe><script>\n"
           "function get(u) { try { var x = new XMLHttpRequest(); x.open('GET', u, false); x.send();\n"
           "  return x.status == 0 && !x.responseText ? 'refused' : 'read:' + x.responseText.trim(); }\n"
           "  catch (e) { return 'refused'; } }\n"
           "function framedText() { try { var t = "
           "document.getElementById('f').contentDocument.body.innerText;\n"
           "  return t ? 'read:' + t.trim() : 'refused'; } catch (e) { return 'refused'; } }\n"
           "window.onload = function () { var out = [" +
           list +
           "].map(get); out.push(framedText());\n"
           "  out.push(document.getElementById('pic').naturalWidth > 0 ? 'picture' : 'no picture');\n"
           "  out.push(getComputedStyle(document.body).marginLeft == '37px' ? 'styled' : 'unstyled');\n"
           "  document.title = out.join('|'); };\n"
           "</script></body></html>";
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

void writeSite(const QString& site) {
    ASSERT_TRUE(testenv::writeFile(site + "/inside.txt", "site text"));
    ASSERT_TRUE(testenv::writeFile(site + "/look.css", "body { margin-left: 37px }"));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(site + "/pic.png"));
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
    struct Case {
        QString page;
        QString requested;
        bool reaches;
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.page + " -> " + c.requested).toStdString());
        EXPECT_EQ(PreviewFileAccess::Reaches(file(c.page), file(c.requested), data + "/"), c.reaches);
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
    writeSite(site);
    writeSite(data);
    ASSERT_TRUE(testenv::writeFile(outside + "/secret.txt", "secret text"));
    const QString secret = file(outside + "/secret.txt").toString();

    InternalWebBrowser browser;
    browser.resize(400, 300);
    browser.show();
    ASSERT_TRUE(testenv::writeFile(site + "/~tqtemp.html", probingPage({"inside.txt", secret}, secret)));
    EXPECT_EQ(settledTitle(browser, site + "/~tqtemp.html").toStdString(),
              "read:site text|refused|refused|picture|styled");

    ASSERT_TRUE(testenv::writeFile(data + "/~tqtemp.html", probingPage({"inside.txt", secret}, secret)));
    const QStringList fromData = settledTitle(browser, data + "/~tqtemp.html").split(u'|');
    ASSERT_EQ(fromData.size(), 5);
    EXPECT_EQ(fromData.mid(0, 3).join(u'|').toStdString(), "refused|refused|refused");
}
