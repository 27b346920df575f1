#include "platform/ProcessRuns.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

// Zero and negative numbers would ask after a whole process group (this
// one's, or every process the user may signal), which always "runs": a
// stale copy or a temporary folder marked with such a number would never
// be cleared.
TEST(ProcessRuns, OnlyALiveProcessOfThatNumberRuns) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);

    EXPECT_TRUE(platform::ProcessRuns(::getpid()));
    EXPECT_TRUE(platform::ProcessRuns(1)); // another user's, where signals are refused
    EXPECT_FALSE(platform::ProcessRuns(child));
    EXPECT_FALSE(platform::ProcessRuns(0));
    EXPECT_FALSE(platform::ProcessRuns(-1));
}
