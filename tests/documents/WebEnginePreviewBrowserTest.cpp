// The preview browser on the real web engine, offscreen.
#include "documents/WebEnginePreviewBrowser.h"

#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QSignalSpy>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

void writePage(const QString& path, const QString& title) {
    QFile file(path);
    // Truncate lets the same path be rewritten with a new title; ASSERT works here because the
    // function returns void.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(("<html><head><title>" + title + "</title></head><body>x</body></html>").toUtf8());
}

// The title the page reports once its load ends.
QString loadedTitle(WebEnginePreviewBrowser& browser, const QString& path) {
    // The spy exists before Navigate so a fast load is still caught; after 20 seconds "(no load)"
    // fails the comparison instead of hanging.
    QSignalSpy done(&browser, &PreviewBrowser::NavigateComplete2);
    browser.Navigate(path);
    if (!done.wait(20000))
        return QStringLiteral("(no load)");
    return browser.LocationName();
}

TEST(WebEnginePreviewBrowser, ShowsARewrittenFileAnewAndLetsTheHostCancel) {
    WebEnginePreviewBrowser browser;
    browser.resize(400, 300);
    browser.show();
    EXPECT_EQ(browser.LocationName(), "") << "nothing before the first page";
    const QString path = testenv::makeTempDir("preview") + "/~tqtemp.html";
    writePage(path, "First");
    EXPECT_EQ(loadedTitle(browser, path), "First");
    writePage(path, "Second");
    EXPECT_EQ(loadedTitle(browser, path), "Second") << "never a cached copy";

    const QString other = testenv::makeTempDir("other") + "/page.html";
    writePage(other, "Other");
    // Cancels any URL ending in "page.html"; the preview path ends in "temp.html" and is
    // unaffected.
    QObject::connect(&browser, &PreviewBrowser::BeforeNavigate2,
                     [](const QString& url, bool& cancel) { cancel = url.endsWith("page.html"); });
    browser.Navigate(other);
    QSignalSpy settled(&browser, &PreviewBrowser::NavigateComplete2);
    // The wait's result is ignored: it only gives a cancelled load time to show, had it not been
    // cancelled.
    settled.wait(1500);
    EXPECT_EQ(browser.LocationName(), "Second") << "the cancelled page never came";
    EXPECT_EQ(browser.view()->geometry(), browser.rect()) << "the page fills the control";
}

} // namespace
