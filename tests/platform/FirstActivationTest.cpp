#include "platform/FirstActivation.h"

#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window system without a window manager shows a window without activating
// it: the user's first click into it does. The offscreen platform activates
// every window as it shows it, whatever the window asks, so here the window's
// activation is kept from it until `click`.
class ActivatedOnlyByAClick : public QObject {
public:
    explicit ActivatedOnlyByAClick(QWidget& window) : m_window(window) { window.installEventFilter(this); }
    void click() {
        m_window.removeEventFilter(this);
        QApplication::setActiveWindow(nullptr);
        m_window.activateWindow();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowActivate;
    }

private:
    QWidget& m_window;
};

// The first activation's work comes once, a turn after the window is first
// on the screen, and never for a window only minimised.
TEST(FirstActivation, ComesOnceAfterTheWindowIsFirstOnTheScreen) {
    struct Case {
        const char* name;
        bool minimisedFirst;
    };
    for (const Case& c : {Case{"shown", false}, Case{"shown minimised, then restored", true}}) {
        SCOPED_TRACE(c.name);
        QWidget window;
        int runs = 0;
        platform::AtFirstActivation(window, [&] { ++runs; });
        if (c.minimisedFirst) {
            window.showMinimized();
            QApplication::processEvents();
            EXPECT_EQ(runs, 0) << "a minimised window is not yet on the screen";
            window.showNormal();
        } else {
            window.show();
        }
        EXPECT_EQ(runs, 0) << "the work came inside the showing";
        ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, testenv::kWaitMs));
        window.hide();
        window.show();
        window.activateWindow();
        window.showMinimized();
        window.showNormal();
        QTest::qWait(20);
        EXPECT_EQ(runs, 1);
    }
}

} // namespace

namespace {

// Without a window manager the work still comes as the window first shows,
// not at the first click into it, and not again at that click.
TEST(FirstActivation, ComesAsTheWindowShowsWhereNoWindowManagerActivatesIt) {
    QWidget window;
    int runs = 0;
    platform::AtFirstActivation(window, [&] { ++runs; });
    ActivatedOnlyByAClick system(window);
    window.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, testenv::kWaitMs)) << "it waited for a click";
    system.click();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window, testenv::kWaitMs));
    QTest::qWait(20);
    EXPECT_EQ(runs, 1);
}

} // namespace
