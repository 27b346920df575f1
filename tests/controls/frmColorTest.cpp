// The colour pop-up: cells, status line, hover, and how a pick ends.
#include "controls/frmColor.h"

#include "ControlsTestPalette.h"
#include "core/CustomColors.h"
#include "core/HtmlColors.h"
#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

using namespace ctrltest;

namespace {

// Sixteen empty custom slots, for calls where only web-colour cells (below 216) are read.
constexpr std::array<int, 16> kNoCustom{};

// Red sits in the lowest byte: rgb(0, 0, 255) is 255 * 65536 = 16711680, the order CellColor and
// StatusText use.
int rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

// Window position of a cell's middle (the window has a one-pixel border).
QPoint cellPoint(int index) {
    // Cells are 11 pixels apart in rows of 18, and 6 reaches the cell's middle; index 20 is column
    // 2, row 1, giving (29, 18).
    return {11 * (index % 18) + 6 + 1, 11 * (index / 18) + 6 + 1};
}

// By the expected values, cells 0 to 5 step blue by 51, cell 6 starts green at 51 and cell 18, one
// row down, starts red at 51. The loop shows all 216 web cells use only multiples of 51 and are
// distinct, so each six-level combination appears once; cells 216 to 231 read the custom array in
// order.
TEST(ColorCells, WebColoursEachOnceThenCustomColours) {
    EXPECT_EQ(frmColor::CellColor(0, kNoCustom), rgb(0, 0, 0));
    EXPECT_EQ(frmColor::CellColor(5, kNoCustom), rgb(0, 0, 255));
    EXPECT_EQ(frmColor::CellColor(6, kNoCustom), rgb(0, 51, 0));
    EXPECT_EQ(frmColor::CellColor(18, kNoCustom), rgb(51, 0, 0));
    EXPECT_EQ(frmColor::CellColor(108, kNoCustom), rgb(0, 153, 0));
    EXPECT_EQ(frmColor::CellColor(215, kNoCustom), rgb(255, 255, 255));
    QSet<int> seen;
    for (int i = 0; i < 216; ++i) {
        const int c = frmColor::CellColor(i, kNoCustom);
        for (int part : {c & 0xFF, (c >> 8) & 0xFF, c >> 16})
            EXPECT_EQ(part % 51, 0);
        seen.insert(c);
    }
    EXPECT_EQ(seen.size(), 216);
    std::array<int, 16> custom{};
    custom[0] = rgb(1, 2, 3);
    custom[15] = rgb(4, 5, 6);
    EXPECT_EQ(frmColor::CellColor(216, custom), rgb(1, 2, 3));
    EXPECT_EQ(frmColor::CellColor(231, custom), rgb(4, 5, 6));
}

// The label cases include grey 128 (black label) beside grey 127 (not black), the boundary for
// greys.
TEST(ColorCells, StatusTextAndLabelColour) {
    EXPECT_EQ(frmColor::StatusText(rgb(255, 0, 0)), "RGB: 255, 0, 0");
    EXPECT_EQ(frmColor::StatusText(rgb(255, 255, 255)), "RGB: 255, 255, 255");
    const std::pair<int, bool> cases[] = {{rgb(255, 255, 255), true}, {rgb(0, 255, 0), true},
                                          {rgb(255, 0, 0), false},    {rgb(0, 0, 102), false},
                                          {rgb(128, 128, 128), true}, {rgb(127, 127, 127), false}};
    for (const auto& [color, black] : cases)
        EXPECT_EQ(frmColor::LabelIsBlack(color), black) << color;
}

class ColorPopup : public ::testing::Test {
protected:
    // Colour names are off so ColorString holds hex; waiting for activation means later keys and
    // mouse moves reach an active window.
    void SetUp() override {
        useFixedLook();
        modGDI::SetUseColorNames(false);
        owned = std::make_unique<frmColor>();
        popup().show();
        popup().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&popup(), testenv::kWaitMs));
    }

    // Grabbing after each move lets a hover check see the painting that move caused.
    QImage shot() { return popup().grab().toImage(); }
    void moveTo(const QPoint& p) { QTest::mouseMove(&popup(), p); }

    // Held for the whole test; the Mix tests give it the colour dialog's answer through onDialog.
    platform::ScriptedUi ui;
    // Made once the fixed look is in force: the pop-up paints when created.
    std::unique_ptr<frmColor> owned;
    frmColor& popup() { return *owned; }
};

TEST_F(ColorPopup, PaintsCellsStatusLineAndButtons) {
    // Pixel checks add 1 to each inner coordinate for the border: cell 5's middle is 1 + 55 + 5.
    EXPECT_EQ(popup().size(), QSize(201, 193));
    const QImage image = shot();
    EXPECT_EQ(px(image, 1 + 11 * 5 + 5, 1 + 5), hex(QColor(0, 0, 255))) << "cell 5";
    EXPECT_EQ(px(image, 1 + 1, 1 + 1), hex(kShadow)) << "cell outline";
    EXPECT_EQ(px(image, 1 + 11, 1 + 5), hex(kFace)) << "gap between cells";
    EXPECT_EQ(px(image, 1 + 5, 1 + 144), hex(kText));
    EXPECT_EQ(px(image, 1 + 5, 1 + 150), hex(kLight)) << "status band";
    EXPECT_EQ(px(image, 1 + 199 - 70, 1 + 150), hex(Qt::black)) << "swatch of cell 0";
    EXPECT_EQ(px(image, 1 + 105, 1 + 167), hex(kFace)) << "Mix has no frame until hovered";
    moveTo(QPoint(1 + 110, 1 + 170));
    EXPECT_EQ(px(shot(), 1 + 105, 1 + 167), hex(kHighlight)) << "Mix raised at (105, 167)";
    moveTo(QPoint(1 + 160, 1 + 170));
    EXPECT_EQ(px(shot(), 1 + 105, 1 + 167), hex(kFace));
    EXPECT_EQ(px(shot(), 1 + 152, 1 + 167), hex(kHighlight)) << "Cancel raised at (152, 167)";
}

TEST_F(ColorPopup, EnterRightAwayChoosesCellZero) {
    // Nothing has been hovered yet, so the pick is cell 0, black, in hex since names are off.
    QTest::keyClick(&popup(), Qt::Key_Return);
    EXPECT_FALSE(popup().Aborted);
    EXPECT_EQ(popup().ColorString, "#000000");
    EXPECT_FALSE(popup().isVisible());
}

TEST_F(ColorPopup, HoverFramesAndThePaletteMargins) {
    moveTo(cellPoint(0));
    EXPECT_EQ(px(shot(), 1, 1), hex(kFace)) << "cell 0 counts as hovered already";
    moveTo(cellPoint(1));
    // Leaving cell 0 and coming back is what draws its highlight on the outline pixel (1, 1).
    moveTo(cellPoint(0));
    EXPECT_EQ(px(shot(), 1, 1), hex(kHighlight));
    moveTo(cellPoint(20));
    // x 190, y 138 is column 17 of row 12; the last custom cell, 231, stands in column 15.
    moveTo(QPoint(1 + 190, 1 + 138)); // an empty place of the last row
    moveTo(QPoint(1 + 100, 1 + 155)); // the status line
    moveTo(QPoint(0, 50));            // the border
    // None of the moves after cell 20 changes the hovered cell, so Enter still takes cell 20.
    QTest::keyClick(&popup(), Qt::Key_Enter);
    EXPECT_EQ(popup().ColorString, modGDI::ColorToHTML(frmColor::CellColor(20, kNoCustom)));
}

TEST_F(ColorPopup, PressPicksTheCellUnderIt) {
    // The outermost column and row of the drawing area belong to no cell.
    QTest::mouseClick(&popup(), Qt::LeftButton, {}, QPoint(1 + 0, 30));
    QTest::mouseClick(&popup(), Qt::LeftButton, {}, QPoint(1 + 198, 30));
    QTest::mouseClick(&popup(), Qt::LeftButton, {}, QPoint(30, 1 + 0));
    EXPECT_TRUE(popup().isVisible()) << "presses on the margins do nothing";
    // With names on, cell 90 (column 0, row 5) is reported as "Red", and the right button picks as
    // the left does.
    modGDI::SetUseColorNames(true);
    QTest::mouseClick(&popup(), Qt::RightButton, {}, cellPoint(90));
    EXPECT_FALSE(popup().Aborted);
    EXPECT_EQ(popup().ColorString, "Red");
}

TEST_F(ColorPopup, CancelAndEscape) {
    QTest::mouseClick(&popup(), Qt::LeftButton, {}, QPoint(1 + 160, 1 + 170));
    EXPECT_TRUE(popup().Aborted);
    EXPECT_EQ(popup().ColorString, "(Cancel)");

    // A second pop-up, shown without waiting for activation, ends the same way on Escape.
    frmColor second;
    second.show();
    QTest::keyClick(&second, Qt::Key_Escape);
    EXPECT_TRUE(second.Aborted);
    EXPECT_EQ(second.ColorString, "(Cancel)");
}

TEST_F(ColorPopup, MixTakesTheDialogsColourOrEndsCancelled) {
    // The handler plays the colour dialog: (18, 52, 86) is hex 12 34 56, matching the "#123456"
    // expected.
    ui.onDialog([](QDialog& dialog) {
        auto& colors = dynamic_cast<QColorDialog&>(dialog);
        colors.setCurrentColor(QColor(18, 52, 86));
        colors.accept();
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(&popup(), Qt::LeftButton, {}, QPoint(1 + 110, 1 + 170));
    EXPECT_FALSE(popup().Aborted);
    EXPECT_EQ(popup().ColorString, "#123456");

    frmColor second;
    second.show();
    QTest::mouseMove(&second, QPoint(50, 50));
    QTest::mouseMove(&second, QPoint(1 + 110, 1 + 170));
    QTest::keyClick(&second, Qt::Key_Return); // no dialog answer queued: cancelled
    EXPECT_TRUE(second.Aborted);
    EXPECT_EQ(second.ColorString, "(Mix)");
}

TEST_F(ColorPopup, CustomColoursAsTheyStandWhenCreated) {
    // Set before the pop-up is made, so its custom row 12 shows it in cell 216.
    modMain::SetCustomColor(0, rgb(1, 2, 3));
    ui.onDialog([](QDialog& dialog) {
        QColorDialog::setCustomColor(3, QColor(9, 8, 7));
        dynamic_cast<QColorDialog&>(dialog).accept();
        return int(QDialog::Accepted);
    });
    frmColor first;
    EXPECT_EQ(px(first.grab().toImage(), 1 + 11 * 0 + 5, 1 + 11 * 12 + 5), hex(QColor(1, 2, 3)));
    // The move is sent as an event straight to the unshown window so that Mix becomes the hovered
    // item for Return.
    QMouseEvent move(QEvent::MouseMove, QPointF(1 + 110, 1 + 170), QPointF(), Qt::NoButton, {}, {});
    QApplication::sendEvent(&first, &move);
    QTest::keyClick(&first, Qt::Key_Return);
    EXPECT_FALSE(first.Aborted);
    frmColor next;
    // A pop-up made after the accepted Mix shows slot 3 as set inside the dialog, so the custom
    // colours are read when a pop-up is made.
    EXPECT_EQ(px(next.grab().toImage(), 1 + 11 * 3 + 5, 1 + 11 * 12 + 5), hex(QColor(9, 8, 7)));
}

TEST_F(ColorPopup, ClosedByTheWindowManagerCountsAsCancelled) {
    // Closing without a pick leaves the same state as Cancel.
    popup().close();
    EXPECT_TRUE(popup().Aborted);
    EXPECT_EQ(popup().ColorString, "(Cancel)");
}

} // namespace
