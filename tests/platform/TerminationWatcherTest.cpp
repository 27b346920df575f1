#include "platform/TerminationWatcher.h"

#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

// A logout's SIGTERM and a closed terminal's SIGHUP, even when a thread of
// the program's own takes them, reach the program as Qt signals on the
// thread of its windows, and end nothing.
TEST(TerminationWatcher, SignalsArriveOnTheMainThread) {
    platform::TerminationWatcher watcher;
    ASSERT_TRUE(watcher.isWatching());
    std::vector<std::pair<int, QThread*>> received;
    QObject::connect(&watcher, &platform::TerminationWatcher::terminationRequested, [&](int signalNumber) {
        received.emplace_back(signalNumber, QThread::currentThread());
    });

    std::thread([] { std::raise(SIGTERM); }).join();
    std::raise(SIGHUP);
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 2; }, testenv::kWaitMs));
    EXPECT_EQ(received[0].first, SIGTERM);
    EXPECT_EQ(received[1].first, SIGHUP);
    for (const auto& [signalNumber, thread] : received)
        EXPECT_EQ(thread, QCoreApplication::instance()->thread()) << signalNumber;
}
