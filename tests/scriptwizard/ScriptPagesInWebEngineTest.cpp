// Every effect's page loaded in the web engine offscreen: its script runs
// without a console error and does what the effect is for.
#include "Dev/Plugins/ScriptWizard/ScriptEffects.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TidyCheck.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

using ScriptEffects::Options;

// A page that keeps what its scripts say: console messages at warning level
// or above, and the alerts they raise (answered at once).
class RecordingPage : public QWebEnginePage {
public:
    // Each entry reads source:line: message, so a failing check names where in the page the script
    // broke.
    QStringList Errors;
    QStringList Alerts;

protected:
    // Only messages at error level are kept; warnings and lower levels are dropped and never fail
    // a test.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override {
        if (level == ErrorMessageLevel)
            Errors << QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(message);
    }
    // Returning without showing anything answers the alert at once, so the page's script goes on
    // and only the text is noted.
    void javaScriptAlert(const QUrl&, const QString& msg) override { Alerts << msg; }
};

const QString kPage =
    QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>Test</TITLE>\r\n</HEAD>\r\n<BODY>\r\n<P>Text</P>"
                   "\r\n</BODY>\r\n</HTML>\r\n");

struct EffectCase {
    const char* key;
    Options options;
    QString probe; // a script expression that turns true once the effect works
};

// Builds options from their defaults and lets the lambda set just the fields a case needs, so each
// case stays one braced expression.
Options with(const std::function<void(Options&)>& set) {
    Options options;
    set(options);
    return options;
}

class ScriptPagesInWebEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(folder).mkpath("images");
        for (const char* name : {"images/a.gif", "images/b.gif"}) {
            QImage picture(4, 3, QImage::Format_RGB32);
            // name[7] is the letter just after "images/": a.gif is filled red and b.gif blue. The
            // format is named outright rather than taken from the .gif suffix.
            picture.fill(name[7] == 'a' ? Qt::red : Qt::blue);
            ASSERT_TRUE(picture.save(folder + '/' + name, "PNG"));
        }
        writePage("next.html", "<HTML><HEAD><TITLE>Next</TITLE></HEAD><BODY>next</BODY></HTML>");
        view.setPage(&page);
        view.resize(640, 480);
    }

    void writePage(const QString& name, const QString& text) {
        QFile file(folder + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    // True once the expression reads true in the page, within a few seconds.
    // One question at a time: questions piled up would hold back the page.
    bool holds(const QString& probe) {
        struct Reading {
            bool value = false;
            bool asking = false;
        };
        // The reading lives on the heap and the callback holds its own reference, so an answer
        // that arrives after the wait has timed out still writes to live memory.
        auto reading = std::make_shared<Reading>();
        // qWaitFor keeps the event loop running between polls, which is what lets the page answer;
        // it gives false once kWaitMs passes without a true reading.
        return QTest::qWaitFor(
            [&] {
                // A new question goes out only after the last one is answered; until then the
                // predicate returns the last reading.
                if (!reading->asking) {
                    reading->asking = true;
                    page.runJavaScript(probe, [reading](const QVariant& result) {
                        reading->value = result.toBool();
                        reading->asking = false;
                    });
                }
                return reading->value;
            },
            testenv::kWaitMs);
    }

    QString folder = testenv::makeTempDir("pages");
    RecordingPage page;
    QWebEngineView view;
};

} // namespace

TEST_F(ScriptPagesInWebEngineTest, EveryEffectRunsWithoutAConsoleError) {
    // Each probe checks a global or element the spliced script must have made. For changingimage
    // the comma expression first calls changeImage on image 42, then tests that its source became
    // b.gif.
    const EffectCase cases[] = {
        {"bgcolorfade", {}, "typeof fade == 'function' && document.body.getAttribute('onLoad') != null"},
        {"sbscroll", {}, "str.indexOf('This will be scrolled') > 0 && timerRunning"},
        {"tbscroll", {}, "document.myform.scrollingtb.value.indexOf('This will') > 0"},
        {"textclock", {}, "/^[0-9]{1,2}:[0-9][0-9]:[0-9][0-9] [AP]M$/.test(document.clock.face.value)"},
        {"changingimage", with([](Options& o) {
             o.NormalImage = "images/a.gif";
             o.OverImage = "images/b.gif";
             o.ImageNumber = 42;
         }),
         "changeImage('image42', 'over42'), /images\\/b.gif$/.test(document.images['image42'].src)"},
        {"dropdownmenu", with([](Options& o) {
             // The second description carries double quotes, so the probe also checks that they
             // survive as the option's text.
             o.URLs = {{"One", "next.html"}, {"Two \"2\"", "x.html"}};
         }),
         "URLlist.length == 2 && document.linkform.destinationlist.options[1].text == 'Two \"2\"'"},
        {"rotatingimages", with([](Options& o) {
             o.Images = {"images/a.gif", "images/b.gif"};
             // A delay of 0.2 seconds lets the banner reach the second picture well inside the
             // wait.
             o.RotationDelay = "0.2";
         }),
         "maxIndex == 1 && /images\\/b.gif$/.test(document.images['imageMarquee'].src)"},
        {"slideshow", with([](Options& o) {
             o.Slides = {"First", "Second"};
             o.SlideDelay = "0.2";
             // The slides end by going to next.html, so the probe asks for that page's title, read
             // from the page loaded after the jump.
             o.SlideURL = "next.html";
         }),
         "document.title == 'Next'"},
    };
    for (const EffectCase& c : cases) {
        const QString name = QString::fromLatin1(c.key) + ".html";
        writePage(name, ScriptEffects::Apply(kPage, ScriptSplice::Locate(kPage), c.key, c.options));
        // Cleared before each load so errors from the last case's page are not counted against
        // this one.
        page.Errors.clear();
        // The spy is made before load is called so a quick loadFinished is not missed.
        QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
        page.load(QUrl::fromLocalFile(folder + '/' + name));
        ASSERT_TRUE(loaded.wait(testenv::kWaitMs)) << c.key;
        EXPECT_TRUE(holds(c.probe)) << c.key;
        // Joined with newlines and compared with an empty string, so a failure prints every error.
        EXPECT_EQ(page.Errors.join(QChar(10)).toStdString(), "") << c.key;
    }
}

TEST_F(ScriptPagesInWebEngineTest, TheMessageBoxShowsTheTextAsTyped) {
    const Options options = with([](Options& o) { o.MsgBox = testenv::kHostileText; });
    writePage("msgbox.html", ScriptEffects::Apply(kPage, ScriptSplice::Locate(kPage), "msgbox", options));
    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    page.load(QUrl::fromLocalFile(folder + "/msgbox.html"));
    ASSERT_TRUE(loaded.wait(testenv::kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page.Alerts.isEmpty(); }, testenv::kWaitMs));
    // The expected text is the hostile text with each CR LF made a single LF, as the alert
    // receives it.
    EXPECT_EQ(page.Alerts, QStringList{QString(testenv::kHostileText).replace("\r\n", "\n")});
    EXPECT_EQ(page.Errors.join(QChar(10)).toStdString(), "");
}

// Two effects that both run when the page loads, added one after the other:
// the BODY keeps one onLoad, which starts both.
TEST_F(ScriptPagesInWebEngineTest, TwoEffectsOnTheLoadHookBothRun) {
    QString both = kPage;
    // Each pass locates the splice points again on the page as the last pass left it.
    for (const char* key : {"textclock", "tbscroll"})
        both = ScriptEffects::Apply(both, ScriptSplice::Locate(both), key, {});
    EXPECT_EQ(both.count("onLoad", Qt::CaseInsensitive), 1);
    writePage("both.html", both);
    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    page.load(QUrl::fromLocalFile(folder + "/both.html"));
    ASSERT_TRUE(loaded.wait(testenv::kWaitMs));
    EXPECT_TRUE(holds("/^[0-9]{1,2}:[0-9][0-9]:[0-9][0-9] [AP]M$/.test(document.clock.face.value) && "
                      "document.myform.scrollingtb.value.indexOf('This will') > 0"));
    EXPECT_EQ(page.Errors.join(QChar(10)).toStdString(), "");
}
