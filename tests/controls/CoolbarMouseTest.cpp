// Toolbar mouse handling, toggles, selectors and tooltips.
#include "ControlsTestPalette.h"
#include "controls/Coolbar.h"
#include "core/modTooltips.h"
#include "tests/support/TestEnvironment.h"

#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace ctrltest;

namespace {

// Fixture: a 400 by 26 toolbar in a 420 by 60 host, holding nine items: a plain button, a lone
// toggle, three toggle-group buttons, a selector, a disabled button, a separator and a caption.
// The host must be the active window before a test runs, because a bar on an inactive form shows
// no hot button.
class CoolbarMouse : public ::testing::Test {
protected:
    void SetUp() override {
        useFixedLook();
        host.resize(420, 60);
        bar = new Coolbar(&host);
        bar->setGeometry(0, 0, 400, 26);
        bar->Add(CB_IMAGE, "Plain", {}, {}, "Plain tip");
        bar->Add(CB_IMAGE, "Flip", {}, {}, "Flip tip", true);
        bar->Add(CB_SEPARATOR, "bar1");
        bar->Add(CB_IMAGE, "A", {}, {}, "A tip", true, true, "A,B,C");
        bar->Add(CB_IMAGE, "B", {}, {}, "B tip", true, false, "A, B ,C");
        // C has no tooltip, and its group list holds an empty name; TogglesAndToggleGroups relies
        // on that empty entry ending the group before B.
        bar->Add(CB_IMAGE, "C", {}, {}, {}, true, false, "A,,B");
        bar->Add(CB_SELECTOR, "Open", {}, {}, "Open tip");
        // The last argument set here makes Off a disabled button: it can still be hot and show its
        // tip, but it never reports a press.
        bar->Add(CB_IMAGE, "Off", {}, {}, "Off tip", false, false, {}, true);
        bar->Add(CB_CAPTION, "Cap", "Caption");
        bar->Refresh();
        host.show();
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host, testenv::kWaitMs));
        // Created last, so the spy records only presses made in the test body, none from setup.
        spy = std::make_unique<QSignalSpy>(bar, &Coolbar::ButtonPress);
    }

    // A point dx pixels right of the item's left edge, on row 10 of the 26-row strip; for an item
    // whose Left is 40 the default is (45, 10).
    QPoint on(const QString& key, int dx = 5, int y = 10) { return {bar->Item(key)->Left + dx, y}; }

    // Moving first makes the item hot; the press and release at the same point then count as one
    // press.
    void click(const QString& key, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseMove(bar, on(key));
        QTest::mousePress(bar, button, {}, on(key));
        QTest::mouseRelease(bar, button, {}, on(key));
    }

    // Keys from the first argument of every recorded ButtonPress, in signal order.
    QStringList pressedKeys() const {
        QStringList keys;
        for (const QList<QVariant>& args : *spy)
            keys << args[0].toString();
        return keys;
    }

    // Asks the bar for a tooltip at a fixed point. The bar answers with its hot button's text, not
    // with the button under (5, 10), which is why TooltipIsTheHotButtonsText gets B's tip after
    // moving onto B. Returns empty when no tip ends up visible.
    QString tooltipNow() {
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 10), bar->mapToGlobal(QPoint(5, 10)));
        // Hide the last tip at once (hideText lets it fade out later).
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("QTipLabel"))
                widget->hide();
        QApplication::sendEvent(bar, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    QWidget host;
    Coolbar* bar = nullptr;
    std::unique_ptr<QSignalSpy> spy;
};

TEST_F(CoolbarMouse, EveryMouseButtonPressesAndReportsThePlaceBelow) {
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        click("Plain", button);
    ASSERT_EQ(spy->count(), 3);
    const clsCoolbarItem* plain = bar->Item("Plain");
    // The report carries the key plus the button's left edge and the row just below the button,
    // the point a drop-down would hang from.
    EXPECT_EQ(spy->at(0), (QList<QVariant>{"Plain", plain->Left, plain->Bottom + 1}));
}

TEST_F(CoolbarMouse, MovingOffAndBackBeforeReleaseStillPresses) {
    QTest::mouseMove(bar, on("Plain"));
    QTest::mousePress(bar, Qt::LeftButton, {}, on("Plain"));
    QTest::mouseMove(bar, on("Flip"));
    QTest::mouseMove(bar, on("Plain"));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, on("Plain"));
    EXPECT_EQ(pressedKeys(), QStringList{"Plain"});
}

// The press starts on Flip but ends off it, so there is no report and Flip keeps its off state.
TEST_F(CoolbarMouse, ReleaseElsewhereNeitherPressesNorToggles) {
    QTest::mouseMove(bar, on("Flip"));
    QTest::mousePress(bar, Qt::LeftButton, {}, on("Flip"));
    QTest::mouseMove(bar, QPoint(390, 10));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(390, 10));
    EXPECT_TRUE(pressedKeys().isEmpty());
    EXPECT_FALSE(bar->Item("Flip")->IsToggled);
}

TEST_F(CoolbarMouse, TheStripReachesOnePixelBelowTheButtons) {
    QTest::mousePress(bar, Qt::LeftButton, {}, on("Plain", 5, 24));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, on("Plain", 5, 24));
    QTest::mousePress(bar, Qt::LeftButton, {}, on("Plain", 5, 1));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, on("Plain", 5, 1));
    EXPECT_EQ(pressedKeys(), QStringList{"Plain"});
}

// The selector's last eight pixels are its drop part. With Right at 200, x 192 reports
// "Selector:Open" on the press, with the item's Left as x, while x 191 reports plain "Open" only
// on release.
TEST_F(CoolbarMouse, SelectorDropPartReportsAtOnceAndMainPartOnRelease) {
    const clsCoolbarItem* open = bar->Item("Open");
    const QPoint drop(open->Right - 8, 10);
    const QPoint main(open->Right - 9, 10);
    QTest::mouseMove(bar, drop);
    QTest::mousePress(bar, Qt::LeftButton, {}, drop);
    EXPECT_EQ(pressedKeys(), QStringList{"Selector:Open"});
    EXPECT_EQ(spy->at(0)[1].toInt(), open->Left);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, drop);
    EXPECT_EQ(spy->count(), 1);

    QTest::mousePress(bar, Qt::LeftButton, {}, main);
    EXPECT_EQ(spy->count(), 1);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, main);
    EXPECT_EQ(pressedKeys(), (QStringList{"Selector:Open", "Open"}));
}

TEST_F(CoolbarMouse, TogglesAndToggleGroups) {
    click("Flip");
    EXPECT_TRUE(bar->Item("Flip")->IsToggled);
    click("Flip");
    EXPECT_FALSE(bar->Item("Flip")->IsToggled);

    bool toggledWhenReported = false;
    // Reads the state at the moment of the signal, proving the toggle is applied before
    // ButtonPress is raised.
    QObject::connect(bar, &Coolbar::ButtonPress, bar,
                     [&](const QString& key) { toggledWhenReported = bar->Item(key)->IsToggled; });
    click("B");
    EXPECT_TRUE(toggledWhenReported);
    EXPECT_FALSE(bar->Item("A")->IsToggled);
    EXPECT_TRUE(bar->Item("B")->IsToggled);
    click("B");
    EXPECT_TRUE(bar->Item("B")->IsToggled) << "a group button stays on";

    // C's group stops at its empty name: B is never reached.
    bar->Item("A")->IsToggled = true;
    click("C");
    EXPECT_TRUE(bar->Item("C")->IsToggled);
    EXPECT_FALSE(bar->Item("A")->IsToggled);
    EXPECT_TRUE(bar->Item("B")->IsToggled);
}

// A separator, a disabled button and a caption each ignore a full click.
TEST_F(CoolbarMouse, ThingsThatCannotBePressed) {
    for (const char* key : {"bar1", "Off", "Cap"})
        click(key);
    EXPECT_TRUE(pressedKeys().isEmpty());
}

TEST_F(CoolbarMouse, TooltipIsTheHotButtonsText) {
    EXPECT_EQ(tooltipNow(), QString()) << "no button hot";
    QTest::mouseMove(bar, on("B"));
    EXPECT_EQ(tooltipNow(), "B tip");
    QTest::mouseMove(bar, on("Off"));
    EXPECT_EQ(tooltipNow(), "Off tip") << "a disabled button is hot too";
    QTest::mouseMove(bar, on("C"));
    EXPECT_EQ(tooltipNow(), QString());
    QTest::mouseMove(bar, QPoint(395, 10));
    EXPECT_EQ(tooltipNow(), QString());
}

// Each of the nine items added in SetUp, separator and caption included, is one tool. Clearing
// removes the tools but leaves the bar counted as a user; only destroying the bar releases its use
// of the shared window.
TEST_F(CoolbarMouse, EachButtonIsAToolOfTheSharedTooltipWindow) {
    EXPECT_EQ(modTooltips::ToolCount(bar), 9);
    const int users = modTooltips::TooltipUsers();
    bar->Clear();
    EXPECT_EQ(modTooltips::ToolCount(bar), 0);
    EXPECT_EQ(modTooltips::TooltipUsers(), users);
    bar->Add(CB_IMAGE, "Again", {}, {}, "Again tip");
    bar->Refresh();
    QTest::mouseMove(bar, QPoint(8, 10));
    EXPECT_EQ(tooltipNow(), "Again tip");
    delete bar;
    EXPECT_EQ(modTooltips::TooltipUsers(), users - 1);
}

// Another window takes activation, so moving over B must not make it hot and no tip appears.
TEST_F(CoolbarMouse, AnInactiveFormShowsNoHotButton) {
    QWidget other;
    other.resize(50, 50);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, testenv::kWaitMs));
    QTest::mouseMove(bar, on("B"));
    EXPECT_EQ(tooltipNow(), QString());
}

TEST_F(CoolbarMouse, APlacedWindowBecomesHotWhenThePointerEntersIt) {
    auto* box = new QWidget;
    box->resize(30, 20);
    // The placed widget becomes hot through its own Enter event, with no mouse move on the bar
    // itself.
    bar->Add(CB_OBJECT, "Box", {}, {}, "Box tip", false, false, {}, false,
             QVariant::fromValue<QWidget*>(box));
    bar->Refresh();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(box, &enter);
    EXPECT_EQ(tooltipNow(), "Box tip");
}

TEST_F(CoolbarMouse, TheOwnerMayEmptyTheToolbarInsideItsHandler) {
    QStringList seen;
    QObject::connect(bar, &Coolbar::ButtonPress, bar, [&](const QString& key) {
        bar->Clear();
        seen << key;
    });
    // Computed before the click because the handler's Clear removes Open; Right - 2 lies in the
    // drop part.
    const QPoint drop(bar->Item("Open")->Right - 2, 10);
    click("Plain");
    QTest::mousePress(bar, Qt::LeftButton, {}, drop);
    EXPECT_EQ(seen, QStringList{"Plain"});
    EXPECT_EQ(bar->Count(), 0);
    bar->Add(CB_SELECTOR, "Open");
    bar->Refresh();
    // This release belongs to the press on the emptied bar and reports nothing; only a fresh press
    // on the re-added selector's drop part does.
    QTest::mouseRelease(bar, Qt::LeftButton, {}, drop);
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(bar->Item("Open")->Right - 2, 10));
    EXPECT_EQ(seen, (QStringList{"Plain", "Selector:Open"}));
}

} // namespace
