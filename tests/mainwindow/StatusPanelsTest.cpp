#include "mainwindow/StatusPanels.h"

#include "documents/ActivityTimer.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QStatusBar>
#include <QTest>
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

// The CAPS and INS panels show the keys' state, not a fixed label: INS is
// dark while the Insert toggle is on and grey while it is off, each press of
// Insert in the program flips it, and panels made later (the next view) show
// the state as it is then. Caps Lock reads as off where no display tells.
TEST(StatusPanels, TheKeyboardPanelsFollowTheirKeys) {
    QWidget window;
    auto* bar = new QStatusBar(&window);
    auto* field = new QLineEdit(&window);
    StatusPanels panels(*bar);
    QLabel* caps = panels.Add(QStringLiteral("Caps"), 0, StatusPanels::Kind::CapsLock);
    QLabel* insert = panels.Add(QStringLiteral("Insert"), 0, StatusPanels::Kind::InsertKey);
    window.show();
    window.activateWindow();
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusObject() == field; }, testenv::kWaitMs));
    EXPECT_EQ(caps->text(), "CAPS");
    EXPECT_EQ(insert->text(), "INS");
    EXPECT_FALSE(caps->isEnabled());
    const bool startedOn = insert->isEnabled();
    for (bool expected : {!startedOn, startedOn, !startedOn}) {
        QTest::keyClick(field, Qt::Key_Insert);
        EXPECT_EQ(insert->isEnabled(), expected);
    }
    panels.Clear();
    EXPECT_EQ(panels.Add(QStringLiteral("Insert"), 0, StatusPanels::Kind::InsertKey)->isEnabled(),
              !startedOn);
    QTest::keyClick(field, Qt::Key_Insert);
    EXPECT_EQ(panels.Panel(QStringLiteral("Insert"))->isEnabled(), startedOn);
}

} // namespace
