#include "mainwindow/StatusPanels.h"

#include "documents/ActivityTimer.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

// The window's controls stand above the status bar: a bar that grew when the
// first activity frame showed would resize the page in the browser while it
// loads. With a small font a text panel is lower than a frame.
TEST(StatusPanels, APicturePanelHasRoomForItsFramesBeforeTheFirstShows) {
    QStatusBar bar;
    QFont small = bar.font();
    small.setPixelSize(8);
    bar.setFont(small);
    StatusPanels panels(bar);
    panels.Add(QStringLiteral("Message"), StatusPanels::Stretch);
    QLabel* picture = panels.Add(QStringLiteral("Image"), 20, StatusPanels::Kind::Picture);
    bar.show();
    QApplication::processEvents();
    const int before = bar.sizeHint().height();
    QPixmap frame(ActivityTimer::kFrameSize, ActivityTimer::kFrameSize);
    frame.fill(Qt::red);
    picture->setPixmap(frame);
    QApplication::processEvents();
    EXPECT_EQ(bar.sizeHint().height(), before);
    EXPECT_GE(picture->height(), ActivityTimer::kFrameSize + 2 * picture->frameWidth());
}

} // namespace
