#include "platform/FirstActivation.h"

#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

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
