#include "Dev/TQFtp/MMTimer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using modMMTimer::TickCount;

namespace {

int32_t ticks() {
    return TickCount.load(std::memory_order_relaxed);
}

// Waits up to two seconds for the count to reach n.
bool reaches(int32_t n) {
    for (int i = 0; i < 200 && ticks() < n; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ticks() >= n;
}

} // namespace

TEST(MMTimer, CountsWhileEnabledResetsOnStartAndStopsJoined) {
    MMTimer timer;
    EXPECT_FALSE(timer.Running());
    TickCount = 7;
    timer.SetEnabled(true); // an interval of 0 starts nothing, yet resets
    EXPECT_FALSE(timer.Running());
    EXPECT_EQ(ticks(), 0);

    timer.SetInterval(5);
    EXPECT_TRUE(timer.Running());
    EXPECT_TRUE(reaches(3));
    timer.SetEnabled(true); // enabling a running timer starts it again from 0
    EXPECT_LT(ticks(), 3);
    EXPECT_TRUE(reaches(2));

    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Running());
    const int32_t stopped = ticks();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(ticks(), stopped);

    timer.SetEnabled(true);
    EXPECT_TRUE(reaches(1));
    timer.SetInterval(-1); // no period: stopped
    EXPECT_FALSE(timer.Running());
}

TEST(MMTimer, TwoTimersShareTheCountAndDestructionJoins) {
    {
        MMTimer a;
        MMTimer b;
        a.SetInterval(4);
        b.SetInterval(4);
        a.SetEnabled(true);
        b.SetEnabled(true);
        EXPECT_TRUE(reaches(10));
        a.SetEnabled(true); // either start resets the shared count
        EXPECT_LT(ticks(), 10);
    } // both threads joined here: nothing counts afterwards
    const int32_t after = ticks();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(ticks(), after);
}

TEST(MMTimer, CountStopsAtItsLargestValue) {
    MMTimer timer;
    timer.SetInterval(1);
    timer.SetEnabled(true);
    TickCount = std::numeric_limits<int32_t>::max() - 1;
    EXPECT_TRUE(reaches(std::numeric_limits<int32_t>::max()));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ticks(), std::numeric_limits<int32_t>::max());
}
