// Every view that shows a page shows it as the web will: what the page
// takes from the web (its style sheet with a web font, a picture, a script)
// loads from a loopback server standing in for the web.
#include "documents/WebPageProfile.h"

#include "core/ProgramPath.h"
#include "documents/HTMLEditor.h"
#include "documents/InternalWebBrowser.h"
#include "documents/WizardPreviewView.h"
#include "tests/support/PageProbe.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WebFiles.h"

#include <QSignalSpy>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct ShownIn {
    const char* view;
    // Shows the page, the one saved or its markup; answers the view's page,
    // or nullptr when it did not load.
    std::function<QWebEnginePage*()> show;
    // The title of the page shown: each markup is titled after its view, so
    // that no answer comes from the page shown before.
    QString title;
    // The world the page is asked in: the design view runs no script of the page's.
    quint32 world;
    std::string shown;
};

} // namespace

TEST(WebPageProfile, EveryViewShowsWhatThePageTakesFromTheWeb) {
    modMain::SetProgramPath(testenv::makeTempDir("program") + "/");
    testenv::WebFiles web;
    ASSERT_TRUE(web.Ready());
    const QString site = testenv::makeTempDir("site");
    const QString page = site + "/page.html";
    const QString saved = QStringLiteral("the saved page");
    ASSERT_TRUE(testenv::writeFile(page, web.Page(saved)));
    const QUrl pageUrl = QUrl::fromLocalFile(page);

    InternalWebBrowser browser;
    HTMLEditor design;
    WizardPreviewView wizardPreview;
    for (QWidget* view : std::initializer_list<QWidget*>{&browser, &design, &wizardPreview}) {
        view->resize(500, 300);
        view->show();
    }
    const auto markup = [&web](const char* title) { return QString::fromUtf8(web.Page(title)); };
    const std::string all = testenv::kAllWebFilesShown;
    const ShownIn views[] = {
        {"the Web View", [&] { return &testenv::ShowInMainPreview(browser, page); }, saved,
         QWebEngineScript::MainWorld, all},
        {"the design view",
         [&]() -> QWebEnginePage* {
             QSignalSpy done(&design, &DesignSurface::DocumentComplete);
             design.SetDocumentHTML(markup("the design markup"));
             design.SetBaseURL(site + "/");
             return done.wait(testenv::kWaitMs) ? design.view()->page() : nullptr;
         },
         "the design markup", QWebEngineScript::ApplicationWorld, "sheet|font|picture|no script"},
        {"a wizard's preview of its file",
         [&] {
             wizardPreview.ShowFile(pageUrl, pageUrl);
             return wizardPreview.page();
         },
         saved, QWebEngineScript::MainWorld, all},
        {"a wizard's preview of its text",
         [&] {
             wizardPreview.ShowText(markup("the wizard text"), pageUrl, pageUrl);
             return wizardPreview.page();
         },
         "the wizard text", QWebEngineScript::MainWorld, all},
    };
    for (const ShownIn& v : views) {
        SCOPED_TRACE(v.view);
        QWebEnginePage* shown = v.show();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(testenv::WebFilesShown(*shown, v.title, v.world).toStdString(), v.shown);
    }
}
