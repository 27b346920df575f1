#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "platform/RichTextBox.h"
#include "tests/mainwindow/LiveDesignWindow.h"
#include "tests/support/TypeAhead.h"

#include <gtest/gtest.h>

namespace {

// A typist clicks Design and types at once: on the session's first switch
// the Design view and its web engine are only made then, and the page takes
// a while to load. The keys arrive while the switch still runs and while the
// page loads, and must reach the page in the order typed, none of them lost
// nor typed into the source being hidden.
TEST(KeysTypedAfterDesign, ReachThePageInOrderOnTheFirstSwitch) {
    designtest::LiveDesignWindow live;
    live.open("page.html", "<html><body><p>Some text</p></body></html>");
    live.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&live.window, testenv::kWaitMs));
    live.window.rtbText()->textBox()->setFocus();
    const QString source = live.window.rtbText()->Text();

    QSignalSpy loaded(live.design, &DesignSurface::DocumentComplete);
    QList<typeahead::Step> steps{[&] { live.window.FunctionDispatch("Design"); }};
    steps << typeahead::TextSteps(live.window, "Early ");
    typeahead::RunAllQueued(steps);
    ASSERT_TRUE(!loaded.isEmpty() || loaded.wait(testenv::kWaitMs));

    const auto shown = [&] { return live.page("document.body.innerText").toString(); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown().contains("Early"); }, testenv::kWaitMs))
        << shown().toStdString();
    EXPECT_EQ(shown().count(u'E'), 1) << shown().toStdString();
    EXPECT_EQ(live.window.rtbText()->Text(), source);
}

} // namespace
