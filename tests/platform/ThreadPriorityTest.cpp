#include "platform/ThreadPriority.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

int niceOf(pid_t thread) {
    return getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
}

} // namespace

// The thread that asks takes the least share; the thread that started it,
// and a thread started beside it, keep theirs.
TEST(ThreadPriority, OnlyTheCallingThreadIsLowered) {
    const pid_t mainThread = gettid();
    const int before = niceOf(mainThread);
    int lowered = 0;
    int besideIt = 0;
    std::thread([&] {
        platform::LowerThisThread();
        lowered = niceOf(gettid());
    }).join();
    std::thread([&] { besideIt = niceOf(gettid()); }).join();
    EXPECT_EQ(lowered, 19);
    EXPECT_EQ(besideIt, before);
    EXPECT_EQ(niceOf(mainThread), before);
}
