// Pane frame geometry, painting and mouse.
#include "controls/WindowContainer.h"

#include "ControlsTestPalette.h"
#include "controls/IconResources.h"
#include "core/modGDI.h"
#include "platform/VbError.h"
#include "tests/support/TestEnvironment.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace ctrltest;

namespace {

class PaneFrame : public ::testing::Test {
protected:
    // The pane is created after useFixedLook. The 200 by 300 pane is placed in a larger host, and
    // the tests' 199 and 299 are its last pixel.
    void SetUp() override {
        useFixedLook();
        host.resize(260, 340);
        pane = new WindowContainer(&host);
        pane->setGeometry(0, 0, 200, 300);
        host.show();
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host, testenv::kWaitMs));
    }

    // Height of a caption as the pane measures it.
    int textHeight(const QString& caption) {
        // Measures the caption with the pane's font on a 1 by 1 scratch image. The expected
        // caption heights are built from this value.
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter p(&scratch);
        p.setFont(pane->font());
        return modGDI::MeasureText(p, caption, 0, modGDI::DT_NOCLIP).height();
    }

    QImage shot() { return pane->grab().toImage(); }

    QWidget host;
    WindowContainer* pane = nullptr;
};

TEST_F(PaneFrame, FramedPaneGeometry) {
    // The caption bar is h = 3 + t + 2 high, and the client area starts 2 below it.
    pane->setCaption("Attributes");
    const int t = textHeight("Attributes");
    const int h = 3 + t + 2;
    EXPECT_EQ(pane->ClientTop, h + 2);
    const QImage image = shot();
    // The outer frame is sunken, with shadow at the top left and highlight at the bottom right.
    // The caption frame inside it is raised.
    EXPECT_EQ(px(image, 0, 0), hex(kShadow)) << "sunken outer frame";
    EXPECT_EQ(px(image, 199, 299), hex(kHighlight));
    EXPECT_EQ(px(image, 1, 1), hex(kHighlight)) << "raised caption frame";
    EXPECT_EQ(px(image, 198, h), hex(kShadow));
    // The close box is 15 high and centred in the bar at x 181. For t = 13, h is 18 and closeY is
    // (18 - 15) / 2 + 2 = 3.
    const int closeY = (h - 15) / 2 + 2;
    EXPECT_EQ(px(image, 181 + 4, closeY + 4), hex(kText)) << "close cross";
    EXPECT_EQ(px(image, 181, closeY), hex(kFace)) << "close box flat";
}

TEST_F(PaneFrame, DropDownCaptionGeometry) {
    pane->setDropDown(true);
    pane->setCaption("Local Files");
    const int t = textHeight("Local Files");
    // A drop-down caption adds more padding, 7 above and 5 below, and the close box moves left to
    // x 178.
    const int h = 7 + t + 5;
    EXPECT_EQ(pane->ClientTop, h + 2);
    const QImage image = shot();
    const int closeY = (h - 15) / 2 + 2;
    EXPECT_EQ(px(image, 178 + 4, closeY + 4), hex(kText));
}

TEST_F(PaneFrame, StyleTwoFramesOnlyTheCaptionBar) {
    // Style 2 frames the caption bar alone, and the client area corner stays button face.
    pane->setStyle(2);
    pane->setCaption("Projects");
    const int h = pane->ClientTop - 2;
    const QImage image = shot();
    EXPECT_EQ(px(image, 0, 0), hex(kShadow));
    EXPECT_EQ(px(image, 199, h + 1), hex(kHighlight));
    EXPECT_EQ(px(image, 0, 299), hex(kFace)) << "no frame round the client area";
}

TEST_F(PaneFrame, StyleOneIsADarkBandWithoutCloseBox) {
    // Style 1 draws no close box even with HideX false, so the click lands on nothing.
    pane->setHideX(false);
    pane->setStyle(1);
    pane->SetCaption("Selectors", "new");
    pane->Refresh();
    const int h = pane->ClientTop - 2;
    const QImage image = shot();
    EXPECT_EQ(px(image, 150, 3), hex(kShadow)) << "the band";
    EXPECT_EQ(px(image, 0, 299), hex(kFace)) << "no frames";
    // The icon is 16 pixels, vertically centred, 22 from the right edge.
    const QImage icon = image.copy(200 - 22, (h - 16) / 2 + 1, 16, 16);
    EXPECT_NE(icon.pixelColor(8, 8), kShadow) << "icon at the right edge";
    QSignalSpy closed(pane, &WindowContainer::XPress);
    const QPoint where(181 + 5, (h - 15) / 2 + 2 + 5);
    // Moving before the click sets the pointer state the pane tracks for its close box.
    QTest::mouseMove(pane, where);
    QTest::mouseClick(pane, Qt::LeftButton, {}, where);
    EXPECT_EQ(closed.count(), 0);
}

TEST_F(PaneFrame, EmptyCaptionHasNoCaptionFrameAndNoCloseBox) {
    // With no caption the top still counts the height of an empty text, but no caption frame is
    // drawn.
    pane->Refresh();
    EXPECT_EQ(pane->ClientTop, 3 + textHeight("") + 2 + 2);
    const QImage image = shot();
    EXPECT_EQ(px(image, 1, 1), hex(kFace));
    QSignalSpy closed(pane, &WindowContainer::XPress);
    QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(186, 5));
    EXPECT_EQ(closed.count(), 0);
}

TEST_F(PaneFrame, IconStandsBeforeTheCaption) {
    pane->SetCaption("Attributes", "new");
    const int h = pane->ClientTop - 2;
    const QImage image = shot();
    const QImage icon = controls::LoadIconResource("new").toImage();
    // The icon stands at x 7, centred in the bar. More than 40 matching opaque pixels out of 256
    // counts as drawn there.
    const QPoint at(7, (h - 16) / 2 + 2);
    int same = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (icon.pixelColor(x, y).alpha() == 255 &&
                image.pixelColor(at.x() + x, at.y() + y) == icon.pixelColor(x, y))
                ++same;
    EXPECT_GT(same, 40);
}

TEST_F(PaneFrame, CloseBoxClicks) {
    pane->setCaption("Attributes");
    const int h = pane->ClientTop - 2;
    const QPoint on(186, (h - 15) / 2 + 2 + 5);
    QSignalSpy closed(pane, &WindowContainer::XPress);
    // Moving from outside onto the box makes it raise under the pointer.
    QTest::mouseMove(pane, QPoint(100, 150));
    QTest::mouseMove(pane, on);
    EXPECT_EQ(px(shot(), 181, on.y() - 5), hex(kHighlight)) << "raised under the pointer";
    QTest::mousePress(pane, Qt::LeftButton, {}, on);
    EXPECT_EQ(px(shot(), 181, on.y() - 5), hex(kShadow)) << "sunken while pressed";
    QTest::mouseRelease(pane, Qt::LeftButton, {}, on);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(px(shot(), 181, on.y() - 5), hex(kFace)) << "flat after the click";

    // A press dragged off before release, and a right click, both leave the count at 1.
    QTest::mousePress(pane, Qt::LeftButton, {}, on);
    QTest::mouseMove(pane, QPoint(100, 150));
    QTest::mouseRelease(pane, Qt::LeftButton, {}, QPoint(100, 150));
    QTest::mousePress(pane, Qt::RightButton, {}, on);
    QTest::mouseRelease(pane, Qt::RightButton, {}, on);
    EXPECT_EQ(closed.count(), 1);

    pane->setHideX(true);
    // setHideX does not repaint by itself, so the cross stays until Refresh. After that, clicking
    // the spot does nothing.
    EXPECT_EQ(px(shot(), 181 + 4, on.y() - 1), hex(kText)) << "HideX shows at the next painting";
    pane->Refresh();
    QTest::mouseClick(pane, Qt::LeftButton, {}, on);
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(PaneFrame, DropDownCaptionReportsWhileDrawnPressed) {
    pane->setDropDown(true);
    pane->setCaption("Local Files");
    int presses = 0;
    std::string cornerDuring;
    int left = 0, bottom = 0;
    // The handler grabs the pane while it runs, which shows the caption drawn pressed during the
    // signal.
    QObject::connect(pane, &WindowContainer::CaptionPress, pane, [&](int& l, int& b) {
        ++presses;
        left = l;
        bottom = b;
        cornerDuring = px(shot(), 3, 3);
    });
    QTest::mouseMove(pane, QPoint(20, 12));
    QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(20, 12));
    ASSERT_EQ(presses, 1);
    // The signal passes x 3 and the bar's bottom, 7 + t + 4, one above the caption bar's height of
    // 7 + t + 5.
    EXPECT_EQ(left, 3);
    EXPECT_EQ(bottom, 7 + textHeight("Local Files") + 4);
    EXPECT_EQ(cornerDuring, hex(kShadow));
    EXPECT_EQ(px(shot(), 3, 3), hex(kFace)) << "flat after the click";
}

TEST_F(PaneFrame, StoredPropertiesAndIconFailures) {
    // Stored keys are read in any case and written back capitalised. An unknown icon name is kept
    // without error when read.
    pane->ReadProperties(
        {{"caption", "Area Properties"}, {"STYLE", 2}, {"hidex", true}, {"Image", "nosuchicon"}});
    EXPECT_EQ(pane->Caption(), "Area Properties");
    EXPECT_EQ(pane->Style(), 2);
    EXPECT_TRUE(pane->HideX());
    EXPECT_EQ(pane->WriteProperties(),
              (QVariantMap{
                  {"Caption", "Area Properties"}, {"Style", 2}, {"HideX", true}, {"Image", "nosuchicon"}}));
    // setImage with an unknown name throws 326 but still stores the name.
    try {
        pane->setImage("missing");
        FAIL() << "no error";
    } catch (const platform::VbError& error) {
        EXPECT_EQ(error.number(), 326);
    }
    EXPECT_EQ(pane->Image(), "missing");
}

TEST_F(PaneFrame, ResizeRepaintsAndTellsTheHost) {
    pane->setCaption("Attributes");
    int clientTopSeen = -1;
    // Resize is emitted after ClientTop is worked out for the new size. The frame is then
    // repainted, with highlight at the new bottom right corner.
    QObject::connect(pane, &WindowContainer::Resize, pane, [&] { clientTopSeen = pane->ClientTop; });
    pane->resize(150, 200);
    EXPECT_EQ(clientTopSeen, pane->ClientTop);
    EXPECT_EQ(px(shot(), 149, 199), hex(kHighlight));
}

} // namespace
