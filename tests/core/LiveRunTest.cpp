#include "core/LiveRun.h"

#include "core/WorkInFlight.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

namespace {

// Work beside the window that ends only once the window's messages have
// run: it waits for a flag that a message sets, and says whether it saw it.
struct WaitsForMessages {
    std::atomic<bool> ran{false};
    void post(std::function<void()> also = {}) {
        QMetaObject::invokeMethod(
            qApp,
            [this, also] {
                if (also)
                    also();
                ran = true;
            },
            Qt::QueuedConnection);
    }
    bool operator()() const {
        QElapsedTimer waited;
        waited.start();
        while (!ran && waited.elapsed() < testenv::kWaitMs)
            QThread::msleep(5);
        return ran;
    }
};

} // namespace

// Work on a large page done beside the window: the window's messages run
// while it works (it is drawn and hears an ending), and its result comes
// back to the caller.
TEST(LiveRun, WorkAsideLetsTheWindowsMessagesRunAndGivesItsResult) {
    WaitsForMessages work;
    work.post();
    EXPECT_TRUE(modMain::LiveRun::Aside(QStringLiteral("Working..."), [&work] { return work(); }));
}

// Told to end meanwhile, the work still comes to its end: its result is
// what the ending keeps.
TEST(LiveRun, AnEndingDuringWorkAsideLetsTheWorkEnd) {
    WaitsForMessages work;
    work.post([] { WorkInFlight::StopAll(); });
    const QString result = modMain::LiveRun::Aside(QStringLiteral("Working..."), [&work] {
        return work() ? QStringLiteral("whole") : QStringLiteral("not heard");
    });
    EXPECT_EQ(result, "whole");
    EXPECT_FALSE(WorkInFlight::Any());
}
