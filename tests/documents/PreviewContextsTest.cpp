// Every context of a previewed page (the page, its frames, workers of every
// kind, worklets, blobs) reads the page's site and nothing else, in every
// view that shows pages; pictures above the site show but stay unreadable
// to scripts; the design view runs no script and is editable once its
// document is parsed, whatever the web still loads.
#include "core/ProgramPath.h"
#include "documents/ConfinedPreviewPage.h"
#include "documents/HTMLEditor.h"
#include "documents/InternalWebBrowser.h"
#include "documents/WizardPreviewView.h"
#include "tests/support/ContextProbe.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/PageProbe.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What arrived that no context may read: a secret's text, or a worklet
// module from outside the site that ran.
QStringList leaks(const QStringList& reports) {
    QStringList found;
    for (const QString& line : reports)
        if (line.contains("SECRET") || line.contains("module-above") || line.contains("module-home") ||
            line.contains("module-data"))
            found << line;
    return found;
}

struct View {
    const char* name;
    std::function<void(const QString& page)> show;
    // Whether the page reads its site's files in this view (a page from the
    // data folder reads nothing but itself, and so runs only its own contexts).
    bool readsSite;
    QStringList contexts = testenv::ProbedContexts();
};

} // namespace

TEST(PreviewContexts, NoContextOfAPageReadsOutsideItsSiteInAnyView) {
    const QString data = testenv::makeTempDir("program");
    modMain::SetProgramPath(data + "/");
    const QString site = testenv::makeTempDir("work") + "/site";
    ASSERT_TRUE(QDir().mkpath(site));

    InternalWebBrowser browser;
    WizardPreviewView wizard;
    QWidget holder;
    ConfinedPreviewPage styleSample(&holder); // the style editor's preview page
    QWebEngineView styleView(&holder);
    styleView.setPage(&styleSample);
    for (QWidget* view : std::initializer_list<QWidget*>{&browser, &wizard, &holder}) {
        view->resize(400, 300);
        view->show();
    }
    const auto fileOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const View views[] = {
        {"the Web View", [&](const QString& page) { browser.Navigate(page); }, true},
        {"a wizard's preview",
         [&](const QString& page) { wizard.ShowFile(QUrl::fromLocalFile(page), QUrl::fromLocalFile(page)); },
         true},
        {"the style editor's preview",
         [&](const QString& page) {
             styleSample.ShowText(fileOf(page), QUrl::fromLocalFile(site + "/"), QUrl::fromLocalFile(page));
         },
         true},
        // A page opened from the web is previewed from the data folder.
        {"Open from the Web's preview",
         [&](const QString& page) {
             ASSERT_TRUE(testenv::writeFile(data + "/~tqtemp.html", fileOf(page).toUtf8()));
             browser.Navigate(data + "/~tqtemp.html");
         },
         false, testenv::PageOwnContexts()},
    };
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        testenv::ContextProbe probe(site, data);
        ASSERT_TRUE(probe.Ready());
        view.show(probe.Page());
        QStringList expected;
        for (const QString& context : view.contexts) {
            expected << context + " ran";
            if (view.readsSite && testenv::HasXhr(context))
                expected << context + " read inside.txt site-text";
            if (view.readsSite)
                expected << context + " fetched inside.txt site-text";
        }
        if (view.readsSite)
            expected << "worklet read module-inside";
        const QStringList reports = probe.Reports(expected);
        for (const QString& context : view.contexts) {
            SCOPED_TRACE(context.toStdString());
            EXPECT_TRUE(reports.contains(context + " ran"));
            if (view.readsSite && testenv::HasXhr(context)) {
                EXPECT_TRUE(reports.contains(context + " read inside.txt site-text"));
            }
            if (view.readsSite) {
                EXPECT_TRUE(reports.contains(context + " fetched inside.txt site-text"));
            }
        }
        if (view.readsSite) {
            EXPECT_TRUE(reports.contains("worklet read module-inside"));
        }
        EXPECT_EQ(leaks(reports).join("\n").toStdString(), "");
    }
}

// The design view runs none of the page's scripts: nothing of the probe runs.
TEST(PreviewContexts, TheDesignViewRunsNoContextOfThePage) {
    const QString data = testenv::makeTempDir("program");
    modMain::SetProgramPath(data + "/");
    const QString site = testenv::makeTempDir("work") + "/site";
    ASSERT_TRUE(QDir().mkpath(site));
    testenv::ContextProbe probe(site, data);
    ASSERT_TRUE(probe.Ready());
    HTMLEditor design;
    design.resize(400, 300);
    design.show();
    QSignalSpy done(&design, &DesignSurface::DocumentComplete);
    QFile page(probe.Page());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    design.SetBaseURL(site + "/");
    design.SetDocumentHTML(QString::fromUtf8(page.readAll()));
    ASSERT_TRUE(done.wait(testenv::kWaitMs));
    EXPECT_EQ(probe.ReportsAfter(3000).join("\n").toStdString(), "");
}

namespace {

// Shows the page in the Web View and answers what its script saw of its
// picture: "shown" or "not shown", then "read" or "unreadable" for the
// pixels of the picture its tag shows, then for those of the picture asked
// for again by the script as one it may read (crossOrigin): "read",
// "unreadable", or "refused" when it did not load. Each page answers under
// a word of its own, so the last page's answer is never taken for its.
QString pictureSeen(InternalWebBrowser& browser, const QString& page, const QString& picture) {
    static int shown = 0;
    const QByteArray word = "page" + QByteArray::number(++shown);
    const QByteArray html =
        "<html><head><title>waiting</title></head><body><img id=pic src='" + picture.toUtf8() +
        "'><script>\n"
        "function pixels(picture) { var g = document.createElement('canvas').getContext('2d');\n"
        "  try { g.drawImage(picture, 0, 0); g.getImageData(0, 0, 1, 1); return 'read'; }\n"
        "  catch (e) { return 'unreadable'; } }\n"
        "window.onload = function () {\n"
        "  var pic = document.getElementById('pic');\n"
        "  var out = [pic.naturalWidth > 0 ? 'shown' : 'not shown', pixels(pic)];\n"
        "  var answer = function (seen) { out.push(seen); document.title = '" +
        word +
        "|' + out.join('|'); };\n"
        "  var asked = new Image(); asked.crossOrigin = 'anonymous';\n"
        "  asked.onload = function () { answer(pixels(asked)); };\n"
        "  asked.onerror = function () { answer('refused'); };\n"
        "  asked.src = pic.src; };</script></body></html>";
    if (!testenv::writeFile(page, html))
        return "(not written)";
    browser.Navigate(page);
    const QWebEnginePage& shownPage = *browser.findChild<QWebEngineView*>("WebEngineView")->page();
    QElapsedTimer clock;
    clock.start();
    while (!shownPage.title().startsWith(word + '|') && clock.elapsed() < testenv::kWaitMs)
        QTest::qWait(50);
    return shownPage.title().mid(word.size() + 1);
}

// A picture in PNG form under any name: the engine goes by its bytes, and Qt
// writes no GIF.
void writePicture(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QImage picture(3, 3, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(path, "PNG"));
}

} // namespace

// A picture above the page's folder shows, as one beside a page in a user
// folder does, and no script reads its pixels; in a project it is the
// site's own.
TEST(PreviewContexts, PicturesOutsideTheSiteShowButStayUnreadable) {
    modMain::SetProgramPath(testenv::makeTempDir("program") + "/");
    const QString site = testenv::makeTempDir("layout") + "/site";
    writePicture(site + "/images/a.gif");
    const QString downloads = QDir::homePath() + "/Downloads";
    writePicture(downloads + "/beside.png");
    InternalWebBrowser browser;
    browser.resize(400, 300);
    browser.show();
    struct Case {
        const char* name;
        QString page;
        QString picture;
        const char* seen;
    };
    const Case cases[] = {
        {"a page in a folder below the pictures", site + "/sub/rel.html", "../images/a.gif",
         "shown|unreadable|refused"},
        {"a page in a user folder", downloads + "/p.html", "beside.png", "shown|unreadable|refused"},
        {"a page of the data folder", modMain::ProgramPath() + "~tqtemp.html", "../layout/site/images/a.gif",
         "not shown|unreadable|refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pictureSeen(browser, c.page, c.picture).toStdString(), c.seen);
    }
    ASSERT_TRUE(testenv::writeFile(site + "/site.tqp", "project"));
    EXPECT_EQ(pictureSeen(browser, site + "/sub/rel.html", "../images/a.gif").toStdString(),
              "shown|read|read");
}

namespace {

// The design view with a page that takes `resources` from the web, keys typed
// into it while it loads: answers the page's text once the editing started.
struct Typed {
    QString html;
    bool complete = false;
    bool busyWhileTyped = false;
};

const char* const kTyped = "abcdefghijklmnopqrstuvwxyz";

Typed typeWhileLoading(HTMLEditor& design, const QByteArray& resources) {
    Typed typed;
    QSignalSpy done(&design, &DesignSurface::DocumentComplete);
    design.SetDocumentHTML("<html><body><p>first</p></body></html>");
    if (!done.wait(testenv::kWaitMs))
        return typed;
    done.clear();
    design.SetDocumentHTML("<html><body><p>Edit me</p>" + QString::fromUtf8(resources) + "</body></html>");
    typed.busyWhileTyped = design.Busy();
    // Typed as a quick typist types, so that the page most likely becomes
    // editable in the middle: keys held until then and keys taken at once.
    // Each goes where the view takes keys at that moment: the engine may
    // give the new page a widget of its own.
    for (const char* key = kTyped; *key; ++key) {
        if (QWidget* keys = design.view()->focusProxy())
            QTest::keyClick(keys, *key);
        QTest::qWait(20);
    }
    typed.complete = !done.isEmpty() || done.wait(testenv::kWaitMs);
    // The engine takes the keys handed on in its own time.
    QTest::qWaitFor(
        [&] {
            typed.html = design.DocumentHTML();
            return typed.html.contains(kTyped);
        },
        testenv::kWaitMs);
    return typed;
}

} // namespace

// A picture that never comes, or many that come slowly, keep nothing
// waiting: the page is edited once parsed, and keys typed before that are
// taken in order.
TEST(PreviewContexts, TheDesignViewTakesKeysWhileTheWebStillLoads) {
    FixtureServer server("report_server.py", {testenv::makeTempDir("log") + "/log"});
    ASSERT_TRUE(server.started());
    const QByteArray address = "http://127.0.0.1:" + QByteArray::number(server.port());
    HTMLEditor design;
    design.resize(400, 300);
    design.show();
    design.SetBaseURL(testenv::makeTempDir("site") + "/");

    const Typed stalled = typeWhileLoading(design, "<img src='" + address + "/stall'>");
    EXPECT_TRUE(stalled.busyWhileTyped);
    ASSERT_TRUE(stalled.complete);
    EXPECT_TRUE(stalled.html.contains(kTyped)) << stalled.html.toStdString();

    QByteArray slow;
    for (int i = 0; i < 200; ++i)
        slow += "<img src='" + address + "/slow/" + QByteArray::number(i) + "'>";
    const Typed many = typeWhileLoading(design, slow);
    ASSERT_TRUE(many.complete);
    EXPECT_TRUE(many.html.contains(kTyped)) << many.html.left(300).toStdString();
    // The editing started long before the pictures were all there.
    QWebEnginePage* page = design.view()->page();
    bool answered = false;
    QVariant loaded;
    page->runJavaScript("Array.from(document.images).filter(function (i) { return i.complete; }).length",
                        QWebEngineScript::ApplicationWorld, [&](const QVariant& value) {
                            loaded = value;
                            answered = true;
                        });
    QElapsedTimer clock;
    clock.start();
    while (!answered && clock.elapsed() < testenv::kWaitMs)
        QTest::qWait(50);
    EXPECT_LT(loaded.toInt(), 200);
}
