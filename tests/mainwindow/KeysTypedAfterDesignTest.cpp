#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainWindowControls.h"
#include "platform/RichTextBox.h"
#include "tests/mainwindow/LiveDesignWindow.h"
#include "tests/support/TypeAhead.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

// A page open in Document Source, the window active and the source editor
// holding the keyboard: the source text.
QString openInSource(designtest::LiveDesignWindow& live) {
    live.open("page.html", "<html><body><p>Some text</p></body></html>");
    live.window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&live.window, testenv::kWaitMs));
    live.window.rtbText()->textBox()->setFocus();
    return live.window.rtbText()->Text();
}

// A typist clicks Design and types at once: on the session's first switch
// the Design view and its web engine are only made then, and the page takes
// a while to load. The keys arrive while the switch still runs and while the
// page loads, and must reach the page in the order typed, none of them lost
// nor typed into the source being hidden.
TEST(KeysTypedAfterDesign, ReachThePageInOrderOnTheFirstSwitch) {
    designtest::LiveDesignWindow live;
    const QString source = openInSource(live);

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

// The page loads before the first key: the focus, once on the page, must not
// go back to the hidden source, where the keys would be lost when the source
// is replaced from Design on the way back.
TEST(KeysTypedAfterDesign, ReachThePageLoadedBeforeTheFirstKey) {
    designtest::LiveDesignWindow live;
    const QString source = openInSource(live);
    QWidget* sourceBox = live.window.rtbText()->textBox();

    QSignalSpy loaded(live.design, &DesignSurface::DocumentComplete);
    live.window.FunctionDispatch("Design");
    ASSERT_TRUE(!loaded.isEmpty() || loaded.wait(testenv::kWaitMs));
    sourceBox->setFocus();
    EXPECT_NE(QApplication::focusWidget(), sourceBox);
    typeahead::RunAllQueued(typeahead::TextSteps(live.window, "Early "));

    const auto shown = [&] { return live.page("document.body.innerText").toString(); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown().contains("Early"); }, testenv::kWaitMs))
        << shown().toStdString();
    EXPECT_EQ(live.window.rtbText()->Text(), source);
}

// Any other view: the source editor keeps the focus while the views change
// over, and the window lets waiting events run on the way. The keys typed
// right after the command still reach the view asked for, in order, and
// none goes into the source the user no longer sees.
TEST(KeysTypedAfterAView, ReachTheSummaryNotTheSourceLeft) {
    designtest::LiveDesignWindow live;
    const QString source = openInSource(live);

    QList<typeahead::Step> steps{[&] { live.window.FunctionDispatch("Document Summary"); }};
    steps << typeahead::TextSteps(live.window, "Early ");
    typeahead::RunAllQueued(steps);

    const QString baseUrl = live.window.controls()->cboBaseURL->currentText();
    EXPECT_EQ(baseUrl.count(QStringLiteral("Early ")), 1) << baseUrl.toStdString();
    EXPECT_EQ(live.window.rtbText()->Text(), source);
}

} // namespace
