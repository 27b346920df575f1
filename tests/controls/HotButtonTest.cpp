// Hot button and colour button: faces, label colour, mouse, keys, pop-up.
#include "controls/HotButton.h"

#include "ControlsTestPalette.h"
#include "controls/frmColor.h"
#include "core/HtmlColors.h"
#include "core/modGDI.h"
#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace ctrltest;

namespace {

// Packs a colour with red in the low byte: rgb(0, 128, 0) is 32768 and rgb(0, 0, 255) is 16711680.
int rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

// Fixture: a 120 by 24 HotButton in an active host window. Its border colour (1, 2, 3) is one no
// other part of the picture uses, so that pixel is easy to find. The clicks spy records every
// Click made in the test body.
class HotButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        useFixedLook();
        modGDI::SetUseColorNames(false);
        host.resize(300, 120);
        host.move(20, 20);
        button = new HotButton(&host);
        button->setGeometry(10, 10, 120, 24);
        button->setBorderColor(rgb(1, 2, 3));
        host.show();
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host, testenv::kWaitMs));
        clicks = std::make_unique<QSignalSpy>(button, &HotButton::Click);
    }

    QImage shot() { return button->grab().toImage(); }
    void enter() {
        // Starting from a point of host outside the button makes the second move a fresh entry
        // onto it.
        QTest::mouseMove(&host, QPoint(200, 100));
        QTest::mouseMove(button, QPoint(20, 12));
    }
    // Whether some pixel of the swatch shows this colour.
    bool swatchShows(const QColor& color) {
        // Scans x 4 to 104 and y 4 to 19, inside the swatch frame, and stops at the first match.
        const QImage image = shot();
        for (int y = 4; y <= 23 - 4; ++y)
            for (int x = 4; x <= 119 - 15; ++x)
                if (image.pixelColor(x, y) == color)
                    return true;
        return false;
    }

    QWidget host;
    HotButton* button = nullptr;
    std::unique_ptr<QSignalSpy> clicks;
};

// A plain button shows a bordered face after Refresh and no change when hot. While pressed it
// shows the text colour at (2, 2), and the release raises one Click.
TEST_F(HotButtonTest, PlainButtonFaces) {
    button->setCaption("Jump to Tag");
    EXPECT_EQ(px(shot(), 60, 2), hex(kFace)) << "nothing drawn before Refresh";
    button->Refresh();
    EXPECT_EQ(px(shot(), 0, 0), hex(QColor(1, 2, 3)));
    EXPECT_EQ(px(shot(), 2, 2), hex(kFace));
    enter();
    EXPECT_EQ(px(shot(), 2, 2), hex(kFace)) << "a plain button has no hot look";
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 12));
    EXPECT_EQ(px(shot(), 2, 2), hex(kText)) << "pressed";
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(20, 12));
    EXPECT_EQ(clicks->count(), 1);
}

TEST_F(HotButtonTest, ColourButtonLooks) {
    button->setStyle(1);
    button->setColor(rgb(128, 128, 128));
    EXPECT_EQ(px(shot(), 104, 19), hex(QColor(128, 128, 128))) << "swatch corner (w - 15, h - 4)";
    EXPECT_EQ(px(shot(), 3, 3), hex(kText)) << "swatch frame";
    EXPECT_EQ(px(shot(), 110, 10), hex(kText)) << "arrow at (w - 9, h / 2 - 1)";
    EXPECT_TRUE(swatchShows(Qt::black)) << "black label on 384";
    // Greys of 128 and 127 lie on either side of the point where the label switches from black to
    // white.
    button->setColor(rgb(127, 127, 127));
    EXPECT_FALSE(swatchShows(Qt::black));
    EXPECT_TRUE(swatchShows(Qt::white)) << "white label on 381";
    enter();
    EXPECT_EQ(px(shot(), 2, 2), hex(kShadow)) << "hot colour button";

    button->setStyle(2);
    button->Refresh();
    EXPECT_EQ(px(shot(), 104, 19), hex(kShadow)) << "style 2: frame and face only";
}

TEST_F(HotButtonTest, ReleaseOffTheButtonDoesNothingAndBackOnActs) {
    enter();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 12));
    // Dragging off the button drops the pressed look, and a release there gives no Click.
    QTest::mouseMove(button, QPoint(200, 12), -1);
    EXPECT_EQ(px(shot(), 2, 2), hex(kFace));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(200, 12));
    EXPECT_EQ(clicks->count(), 0);

    enter();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 12));
    // Coming back before the release restores the pressed look, and the release then clicks.
    QTest::mouseMove(button, QPoint(200, 12));
    QTest::mouseMove(button, QPoint(20, 12));
    EXPECT_EQ(px(shot(), 2, 2), hex(kText)) << "pressed look again";
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(20, 12));
    EXPECT_EQ(clicks->count(), 1);
}

TEST_F(HotButtonTest, ADoubleClickActsOnce) {
    enter();
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 12));
    // The double click's second press must not produce a second Click.
    QTest::mouseDClick(button, Qt::LeftButton, {}, QPoint(20, 12));
    EXPECT_EQ(clicks->count(), 1);
}

// Return clicks at once. Space shows the pressed look on press and clicks on release. Escape
// raises Cancel and no Click.
TEST_F(HotButtonTest, KeysAndFocus) {
    QSignalSpy cancels(button, &HotButton::Cancel);
    button->setFocus();
    EXPECT_NE(px(shot(), 3, 3), hex(kFace)) << "focus box";
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks->count(), 1);
    QTest::keyPress(button, Qt::Key_Space);
    EXPECT_EQ(px(shot(), 2, 2), hex(kText)) << "Space shows the pressed look";
    EXPECT_EQ(clicks->count(), 1);
    QTest::keyRelease(button, Qt::Key_Space);
    EXPECT_EQ(clicks->count(), 2);
    QTest::keyClick(button, Qt::Key_Escape);
    EXPECT_EQ(cancels.count(), 1);
    EXPECT_EQ(clicks->count(), 2);
}

TEST_F(HotButtonTest, ColourButtonDropsThePopupBelowAndTakesItsColour) {
    platform::ScriptedUi ui;
    QPoint placed;
    bool clickedBeforeClose = false;
    // ScriptedUi runs this handler instead of showing the colour pop-up. The handler records where
    // the pop-up was placed and whether Click had come yet, then points at cell 5 and presses
    // Return.
    ui.onDialog([&](QDialog& dialog) {
        auto& popup = dynamic_cast<frmColor&>(dialog);
        placed = popup.pos();
        clickedBeforeClose = clicks->count() > 0;
        // Straight to the pop-up: it is not shown while the seam runs it.
        const QPoint cell5(1 + 11 * 5 + 5, 6);
        QMouseEvent move(QEvent::MouseMove, cell5, popup.mapToGlobal(cell5), Qt::NoButton, {}, {});
        QApplication::sendEvent(&popup, &move);
        // The test expects the cell chosen here to give rgb(0, 0, 255).
        QTest::keyClick(&popup, Qt::Key_Return);
        return popup.result();
    });
    button->setStyle(1);
    button->setColor(rgb(255, 0, 0));
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(placed, button->mapToGlobal(QPoint(0, button->height())));
    // Click is raised only after the pop-up closes.
    EXPECT_FALSE(clickedBeforeClose);
    EXPECT_EQ(clicks->count(), 1);
    EXPECT_EQ(button->Color(), rgb(0, 0, 255));
}

// Mix from a colour button: the dialog's hex box starts at the button's
// colour, and what it refuses, or Enter in it untouched, keeps that colour
// (before, the box started at the dialog's default and such an Enter gave
// it).
TEST_F(HotButtonTest, MixStartsAtTheButtonsColourAndTheHexBoxTakesOnlyAColour) {
    // rgb(0, 128, 0) is 32768, written #008000 in the hex box. The empty case presses Enter
    // without typing, "zzz" and "#12" are refused, and only "#00ff80" changes the colour.
    const int comments = rgb(0, 128, 0);
    const std::pair<const char*, int> cases[] = {
        {"", comments}, {"zzz", comments}, {"#12", comments}, {"#00ff80", rgb(0, 255, 128)}};
    button->setStyle(1);
    for (const auto& [typed, expected] : cases) {
        SCOPED_TRACE(typed);
        button->setColor(comments);
        QString startedAt;
        // Each case gets a fresh ScriptedUi holding two handlers, used in the order the dialogs
        // open. The first serves the pop-up, whose mix point (111, 171) opens the mix dialog, and
        // the second serves that dialog.
        platform::ScriptedUi ui;
        ui.onDialog([](QDialog& dialog) {
            auto& popup = dynamic_cast<frmColor&>(dialog);
            const QPoint mix(1 + 110, 1 + 170);
            QMouseEvent move(QEvent::MouseMove, mix, popup.mapToGlobal(mix), Qt::NoButton, {}, {});
            QApplication::sendEvent(&popup, &move);
            QTest::keyClick(&popup, Qt::Key_Return);
            return popup.result();
        });
        ui.onDialog([&, typed = QString(typed)](QDialog& dialog) {
            dialog.show();
            QLineEdit* hexBox = nullptr;
            for (QLabel* label : dialog.findChildren<QLabel*>()) {
                if (label->text() == "&HTML:")
                    hexBox = qobject_cast<QLineEdit*>(label->buddy());
            }
            EXPECT_NE(hexBox, nullptr);
            // Without the box the dialog is rejected, so the failure shows through EXPECT_NE
            // rather than a null dereference.
            if (!hexBox)
                return int(QDialog::Rejected);
            startedAt = hexBox->text();
            if (!typed.isEmpty()) {
                hexBox->setFocus();
                hexBox->selectAll();
                QTest::keyClicks(hexBox, typed);
            }
            QTest::keyClick(hexBox, Qt::Key_Return);
            return dialog.result();
        });
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_EQ(startedAt, "#008000");
        EXPECT_EQ(button->Color(), expected);
    }
}

// Escape closes the pop-up. The colour stays red, yet the button still raises its Click.
TEST_F(HotButtonTest, CancelledPopupKeepsTheColourAndStillClicks) {
    platform::ScriptedUi ui;
    ui.onDialog([](QDialog& dialog) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        return dialog.result();
    });
    button->setStyle(1);
    button->setColor(rgb(255, 0, 0));
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(button->Color(), rgb(255, 0, 0));
    EXPECT_EQ(clicks->count(), 1);
}

// The pop-up opens below only when at least its full height, kClientHeight + 2, is left below the
// button. One row less puts it above, with its bottom touching the button's top.
TEST_F(HotButtonTest, PopupGoesAboveWhenTheScreenEndsBelow) {
    const QRect screen = host.screen()->geometry();
    const int popupHeight = frmColor::kClientHeight + 2;
    struct Case {
        int bottomGap; // screen rows left below the button's bottom edge
        bool below;
    } cases[] = {{popupHeight, true}, {popupHeight - 1, false}};
    for (const Case& c : cases) {
        platform::ScriptedUi ui;
        QPoint placed;
        ui.onDialog([&](QDialog& dialog) {
            placed = dialog.pos();
            return int(QDialog::Rejected);
        });
        // Put the button's bottom edge c.bottomGap rows above the screen's end.
        const int wantedTop = screen.bottom() + 1 - c.bottomGap - button->height();
        host.move(20, 100);
        // The host is first put at a known place, then shifted by the difference between the
        // wanted and the actual global top. This absorbs whatever lies between the host's position
        // and its button.
        host.move(20, 100 + wantedTop - button->mapToGlobal(QPoint(0, 0)).y());
        const QPoint top = button->mapToGlobal(QPoint(0, 0));
        ASSERT_EQ(top.y(), wantedTop);
        button->setStyle(1);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_EQ(placed.y(), c.below ? top.y() + button->height() : top.y() - popupHeight) << c.bottomGap;
    }
}

// Loading without BorderColor gives the button-text system colour. The later calls check a stored
// value that reads back as the button-shadow colour, and that WriteProperties returns exactly the
// three loaded entries.
TEST_F(HotButtonTest, StoredProperties) {
    HotButton loaded;
    loaded.ReadProperties({{"Caption", "Stop"}, {"Style", 1}, {"Color", 255}});
    EXPECT_EQ(loaded.BorderColor(), modGDI::GetSystemColor(modGDI::COLOR_BTNTEXT));
    loaded.ReadProperties({{"BorderColor", int(0x80000010u)}});
    EXPECT_EQ(loaded.BorderColor(), modGDI::GetSystemColor(modGDI::COLOR_BTNSHADOW));
    loaded.ReadProperties({{"BorderColor", 8421504}, {"Color", 255}, {"Style", 1}});
    EXPECT_EQ(loaded.WriteProperties(),
              (QVariantMap{{"BorderColor", 8421504}, {"Color", 255}, {"Style", 1}}));
}

} // namespace
