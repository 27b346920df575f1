// The preview browser: its viewport geometry, and on the real web engine
// (offscreen) its loads, reloads and cancelled navigations.
#include "documents/InternalWebBrowser.h"

#include "platform/UiSeam.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

// One row per resolution and control size: whether scroll bars show, each bar's enabled state and
// maximum, and the rectangle the page frame takes; 0 means the frame fills the control and 1 to 3
// are fixed page sizes.
struct GeometryCase {
    int resolution;
    QSize control;
    bool bars;
    bool hEnabled;
    int hMax;
    bool vEnabled;
    int vMax;
    QRect frame;
};

TEST(InternalWebBrowserLayout, FramesAndBarsByResolution) {
    // The page sizes follow from the rows: at resolution 1 the {600, 400} control leaves a 584x384
    // frame, so hMax 56 and vMax 96 give 640x480; resolution 2 gives 784+16 by 484+116, so
    // 800x600; resolution 3 gives 984+40, so 1024 wide, with a height no more than 784.
    const GeometryCase cases[] = {
        {0, {300, 200}, false, false, 0, false, 0, {0, 0, 300, 200}},
        {1, {640, 480}, false, false, 0, false, 0, {0, 0, 640, 480}},
        {1, {900, 700}, false, false, 0, false, 0, {0, 0, 900, 700}},
        {1, {700, 400}, true, false, 0, true, 96, {0, 0, 684, 384}},
        {1, {600, 400}, true, true, 56, true, 96, {0, 0, 584, 384}},
        {1, {656, 300}, true, false, 0, true, 196, {0, 0, 640, 284}},
        {2, {800, 500}, true, true, 16, true, 116, {0, 0, 784, 484}},
        {3, {1000, 800}, true, true, 40, false, 0, {0, 0, 984, 784}},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "resolution " << c.resolution << " control " << c.control.width()
                                        << "x" << c.control.height());
        const auto layout = InternalWebBrowser::LayoutFor(c.resolution, c.control);
        EXPECT_FALSE(layout.keep);
        EXPECT_EQ(layout.barsShown, c.bars);
        EXPECT_EQ(layout.frame, c.frame);
        if (!c.bars)
            continue;
        const int W = c.control.width();
        const int H = c.control.height();
        // Both bars are 16 thick, and each stops 16 or 17 pixels short of the corner so they never
        // overlap.
        EXPECT_EQ(layout.hBar, QRect(0, H - 16, W - 17, 16));
        EXPECT_EQ(layout.vBar, QRect(W - 17, 0, 16, H - 16));
        EXPECT_EQ(layout.hEnabled, c.hEnabled);
        EXPECT_EQ(layout.hMax, c.hMax);
        EXPECT_EQ(layout.vEnabled, c.vEnabled);
        EXPECT_EQ(layout.vMax, c.vMax);
    }
    // Resolutions outside 0 to 3, negative ones included, leave the current layout as it is.
    EXPECT_TRUE(InternalWebBrowser::LayoutFor(4, {100, 100}).keep);
    EXPECT_TRUE(InternalWebBrowser::LayoutFor(-1, {100, 100}).keep);
}

TEST(InternalWebBrowserLayout, BarsPanAFixedSizePageAndTheSetterStartsAtTheTop) {
    InternalWebBrowser browser;
    browser.resize(600, 400);
    browser.show();
    browser.SetResolution(1);
    QWebEngineView* page = browser.view();
    EXPECT_TRUE(browser.hScroll()->isVisibleTo(&browser));
    browser.hScroll()->setValue(30);
    // The view's y shows the value was clamped: 200 asked, but the page moves up only 96.
    browser.vScroll()->setValue(200); // above its maximum of 96
    EXPECT_EQ(page->geometry(), QRect(-30, -96, 640, 480));
    browser.SetResolution(1);
    EXPECT_EQ(browser.hScroll()->value(), 0) << "the same resolution set again still starts at the top";
    EXPECT_EQ(page->geometry(), QRect(0, 0, 640, 480));
    browser.vScroll()->setValue(50);
    // At 590 wide the frame is 574, so hMax grows to 66 while vMax stays 96, and 50 is still in
    // range.
    browser.resize(590, 400);
    EXPECT_EQ(browser.vScroll()->value(), 50) << "a resize keeps the place";
    browser.resize(1000, 800);
    EXPECT_FALSE(browser.hScroll()->isVisibleTo(&browser));
    // The page keeps its 640x480 size at the top left rather than stretching to the larger
    // control.
    EXPECT_EQ(page->geometry(), QRect(0, 0, 640, 480)) << "the viewport fits: no panning";
    browser.SetResolution(7);
    EXPECT_EQ(browser.Resolution(), 7);
    EXPECT_EQ(page->geometry(), QRect(0, 0, 640, 480)) << "an unknown resolution moves nothing";
    browser.SetResolution(0);
    EXPECT_EQ(page->geometry(), browser.rect()) << "full size fills the control";
}

// Truncating matters because the same path is written twice, and a longer first title must not
// leave bytes behind.
void writePage(const QString& path, const QString& title) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(("<html><head><title>" + title + "</title></head><body>x</body></html>").toUtf8());
}

// The title the page reports once its load ends.
QString loadedTitle(InternalWebBrowser& browser, const QString& path) {
    QSignalSpy done(&browser, &PreviewBrowser::NavigateComplete2);
    browser.Navigate(path);
    // The marker string turns a timed-out load into a readable mismatch in the caller's EXPECT_EQ
    // instead of an empty title.
    if (!done.wait(testenv::kWaitMs))
        return QStringLiteral("(no load)");
    // The signal's first argument is the navigated location, checked against the plain path that
    // was passed to Navigate.
    EXPECT_EQ(done.first().first().toString(), path) << "a local file is reported by its path";
    return browser.LocationName();
}

TEST(InternalWebBrowser, ShowsARewrittenFileAnewAndLetsTheHostCancel) {
    InternalWebBrowser browser;
    browser.resize(400, 300);
    browser.show();
    EXPECT_EQ(browser.LocationName(), "") << "nothing before the first page";
    const QString path = testenv::makeTempDir("preview") + "/~tqtemp.html";
    writePage(path, "First");
    QSignalSpy begun(&browser, &PreviewBrowser::DownloadBegin);
    QSignalSpy progress(&browser, &PreviewBrowser::ProgressChange);
    EXPECT_EQ(loadedTitle(browser, path), "First");
    EXPECT_GE(begun.count(), 1);
    ASSERT_FALSE(progress.isEmpty());
    // The second argument of the last ProgressChange is 0 once the load has finished.
    EXPECT_EQ(progress.last().at(1).toInt(), 0) << "the last progress says loading ended";
    writePage(path, "Second");
    // The same path is loaded again after its file was rewritten; seeing "Second" shows the file
    // was read again.
    EXPECT_EQ(loadedTitle(browser, path), "Second") << "never a cached copy";

    const QString other = testenv::makeTempDir("other") + "/page.html";
    writePage(other, "Other");
    QStringList asked;
    // The handler cancels through its bool reference, and only the page.html navigation is
    // stopped.
    QObject::connect(&browser, &PreviewBrowser::BeforeNavigate2, [&](const QString& url, bool& cancel) {
        asked << url;
        cancel = url.endsWith("page.html");
    });
    QSignalSpy settled(&browser, &PreviewBrowser::NavigateComplete2);
    browser.Navigate(other);
    // The wait is expected to time out because the load was cancelled, so no later expectation
    // depends on its result.
    settled.wait(1500);
    // The hook runs once for that navigation and receives the same path string.
    EXPECT_EQ(asked, QStringList{other});
    EXPECT_EQ(browser.LocationName(), "Second") << "the cancelled page never came";
    EXPECT_EQ(browser.view()->geometry(), browser.rect()) << "the page fills the control";
}

// A page's alert, confirm and prompt show what its script gave them, as
// plain text, in the program's own boxes.
TEST(InternalWebBrowser, APagesScriptBoxesShowItsTextAsItStands) {
    platform::ScriptedUi ui;
    // A box the seam never sees would wait for a click: it is closed, and
    // the messages below miss it.
    QTimer stray;
    // Every 200 ms any modal dialog still open is rejected, so a box that ScriptedUi does not
    // handle ends the test's wait instead of blocking it.
    QObject::connect(&stray, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            box->reject();
    });
    stray.start(200);
    QString label;
    // The prompt comes to this handler as a QInputDialog: it checks the default text it was given,
    // then replaces it with quotes that must survive back into the script.
    ui.onDialog([&](QDialog& d) {
        auto& input = dynamic_cast<QInputDialog&>(d);
        label = input.labelText();
        EXPECT_EQ(input.textValue(), "a & <b>");
        input.setTextValue("typed \"x\"");
        return int(QDialog::Accepted);
    });
    InternalWebBrowser browser;
    browser.resize(400, 300);
    browser.show();
    const QString path = testenv::makeTempDir("scripted") + "/page.html";
    // The script sets the title from confirm's result and prompt's returned text, so the title
    // shows both answers once the load ends.
    ASSERT_TRUE(testenv::writeFile(path, "<html><head><title>Before</title><script>\n"
                                         "alert('Say \"hi\" & <b>bold</b> &lt;');\n"
                                         "var ok = confirm(\"Q & A? <i>\");\n"
                                         "var typed = prompt(\"Name <x> & y\", \"a & <b>\");\n"
                                         "document.title = ok + '|' + typed;\n"
                                         "</script></head><body>x</body></html>"));
    EXPECT_EQ(loadedTitle(browser, path), "true|typed \"x\"");
    QStringList shown;
    for (const platform::MessageRequest& message : ui.messages())
        shown << message.prompt;
    // The alert and confirm texts are compared character for character, so markup, ampersands and
    // the &lt; entity must all appear unchanged, neither rendered nor decoded.
    EXPECT_EQ(shown, (QStringList{"Say \"hi\" & <b>bold</b> &lt;", "Q & A? <i>"}));
    EXPECT_EQ(label, "Name <x> & y");
}

// A shown browser with a page of one line loaded, and the print dialog
// answered with the PDF file each print is to go to.
struct PrintingBrowser {
    InternalWebBrowser browser;
    platform::ScriptedUi ui;
    // folder is declared after browser and ui, and is set before the constructor body writes the
    // page into it.
    QString folder = testenv::makeTempDir("webprint");

    PrintingBrowser() {
        browser.resize(400, 300);
        browser.show();
        const QString path = folder + "/page.html";
        EXPECT_TRUE(testenv::writeFile(path, "<html><head><title>Printed</title></head>"
                                             "<body><p>Words of the printed page</p></body></html>"));
        EXPECT_EQ(loadedTitle(browser, path), "Printed");
    }
    void printTo(const QString& file) {
        // The print dialog handler sends the output to a PDF file, so the printed result can be
        // checked on disk.
        ui.onDialog([file](QDialog& dialog) {
            QPrinter& printer = *dynamic_cast<QPrintDialog&>(dialog).printer();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return int(QDialog::Accepted);
        });
        browser.PrintContents();
    }
};

// Two prints asked for at once both arrive, the second after the first;
// each is the engine's own print of the page, its text kept.
TEST(InternalWebBrowser, TwoQuickPrintsBothArriveWithThePagesText) {
    PrintingBrowser p;
    const QStringList files = {p.folder + "/first.pdf", p.folder + "/second.pdf"};
    for (const QString& file : files)
        p.printTo(file);
    for (const QString& file : files) {
        // Printing finishes later, so the test waits for each file to appear before it reads the
        // text out of the PDF.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file); }, testenv::kWaitMs))
            << file.toStdString();
        EXPECT_TRUE(testenv::PdfText(file).contains("Words of the printed page")) << file.toStdString();
    }
    // No message box was shown, which means neither print reported a failure.
    EXPECT_TRUE(p.ui.messages().empty());
}

// A print that cannot be written says so, naming the file, and leaves none.
TEST(InternalWebBrowser, APrintThatCannotBeWrittenSaysSo) {
    PrintingBrowser p;
    // The gone folder is never created, so the PDF cannot be written to this path.
    const QString nowhere = p.folder + "/gone/page.pdf";
    p.printTo(nowhere);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.ui.messages().empty(); }, testenv::kWaitMs));
    // The error message names the full target path and ends with the reason "Path not found."
    EXPECT_EQ(p.ui.messages()[0].prompt, "The page could not be printed to " + nowhere + ": Path not found.");
    EXPECT_FALSE(QFile::exists(nowhere));
}

} // namespace
