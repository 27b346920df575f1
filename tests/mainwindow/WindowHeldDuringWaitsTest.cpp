#include "core/WorkInFlight.h"
#include "tests/mainwindow/LiveDesignWindow.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A click on Design lets window messages run while the view is set up and
// the page loads. What reaches the window through them then must not run
// beneath the switch: the first activation's questions wait for it, and a
// command does nothing.
TEST(WindowHeldDuringWaits, TheFirstActivationAndACommandPostedDuringADesignLoadWaitForIt) {
    designtest::LiveDesignWindow live;
    live.open("page.html", "<html><body><p>Some text</p></body></html>");
    const int documents = live.window.documents().DocumentCount();
    live.window.fields().FirstActivation = true;

    bool switching = false;
    struct Seen {
        bool ran = false;
        bool activated = false;
        bool commandDone = false;
        int documents = 0;
    } inside;
    QTimer::singleShot(0, &live.window, [&] {
        if (!switching)
            return;
        inside.ran = true;
        live.window.Form_Activate();
        inside.activated = !live.window.fields().FirstActivation;
        inside.commandDone = live.window.FunctionDispatch("New");
        inside.documents = live.window.documents().DocumentCount();
    });
    QSignalSpy loaded(live.design, &DesignSurface::DocumentComplete);
    switching = true;
    live.window.FunctionDispatch("Design");
    switching = false;

    // The posted messages did come through the switch's own waits.
    ASSERT_TRUE(inside.ran);
    EXPECT_FALSE(inside.activated);
    EXPECT_FALSE(inside.commandDone);
    EXPECT_EQ(inside.documents, documents);
    ASSERT_TRUE(loaded.wait(testenv::kWaitMs));
    // The activation ran once the window was free; the switch ended on the page it began with.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !live.window.fields().FirstActivation; }, testenv::kWaitMs));
    EXPECT_EQ(live.window.seams().state.WorkspaceView, 2);
    EXPECT_EQ(live.window.documents().DocumentCount(), documents);
    EXPECT_FALSE(WorkInFlight::Any());
}

} // namespace
