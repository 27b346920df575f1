// A window that can show a web view keeps its native window when its first
// view starts drawing: a native window remade while the user can type into
// it loses the keys the server had queued for the one that went.
#include "Dev/TQStyleEditor/frmStyleEditor.h"
#include "core/ProgramPath.h"
#include "tests/mainwindow/LiveDesignWindow.h"
#include "tests/support/TestEnvironment.h"

#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QWebEngineView>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Whether a web view of the window draws its page: the engine's drawing
// widget joins a view once its page starts.
bool webViewDrawing(QWidget& window) {
    for (QWebEngineView* view : window.findChildren<QWebEngineView*>()) {
        if (!view->isVisible())
            continue;
        for (QWidget* drawing : view->findChildren<QWidget*>())
            if (drawing->inherits("QQuickWidget") && drawing->isVisible())
                return true;
    }
    return false;
}

// Shows the window as the user first sees it, then its first web view, and
// checks the window system's window under it is still the one shown first.
void expectTheNativeWindowKeptAsTheFirstViewShows(QWidget& window, const std::function<void()>& showView) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testenv::kWaitMs));
    ASSERT_FALSE(webViewDrawing(window)) << "a web view drew before it was asked for";
    const QPointer<QWindow> shown = window.windowHandle();
    const WId shownId = window.winId();
    showView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return webViewDrawing(window); }, testenv::kWaitMs))
        << "the web view never drew";
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown && shown == window.windowHandle()) << "the window's native window was remade";
    EXPECT_EQ(window.winId(), shownId);
}

} // namespace

TEST(WebViewHostWindow, TheMainWindowKeepsItsNativeWindowAsItsFirstViewOfAPageShows) {
    for (const char* command : {"Design", "Web View"}) {
        SCOPED_TRACE(command);
        designtest::LiveDesignWindow t;
        t.open(QStringLiteral("page.html"), "<html><body><h1>Heading</h1></body></html>");
        expectTheNativeWindowKeptAsTheFirstViewShows(
            t.window, [&] { t.window.FunctionDispatch(QLatin1String(command)); });
    }
}

TEST(WebViewHostWindow, TheStyleEditorKeepsItsNativeWindowAsItsFirstPreviewShows) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    frmStyleEditor window{QString()};
    window.Load();
    QTabBar* tabs = window.tabs();
    expectTheNativeWindowKeptAsTheFirstViewShows(window, [&] {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tabs->count() - 1).center());
    });
}
