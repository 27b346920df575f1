// Work over a whole page on a thread of its own while the window's thread
// takes its turns, and a stop heard there.
#include "core/WorkAside.h"

#include "tests/support/TestEnvironment.h"

#include <QBasicTimer>
#include <QDeadlineTimer>
#include <QObject>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Waits, up to the shared limit, until `done` holds.
bool waitFor(const std::function<bool()>& done) {
    const QDeadlineTimer limit(testenv::kWaitMs);
    while (!done() && !limit.hasExpired())
        QThread::msleep(1);
    return done();
}

} // namespace

// The work ends only once the window's thread has taken turns while it ran:
// held on that thread in one call, it would wait for turns that never come.
TEST(WorkAside, TheWindowsThreadTakesItsTurnsWhileTheWorkRuns) {
    std::atomic<int> turns{0};
    const std::optional<bool> saw = modMain::RunAside(
        [&turns] {
            const int before = turns;
            return waitFor([&] { return turns >= before + 3; });
        },
        [&turns] {
            ++turns;
            return true;
        });
    ASSERT_TRUE(saw.has_value());
    EXPECT_TRUE(*saw) << "the window's thread was held until the work ended";
}

// A stop answered between turns: the work's result is dropped, and the work
// has ended on its thread before the caller goes on (nothing of it runs
// behind the caller's back). Its failure is dropped with it.
TEST(WorkAside, AStopDropsTheResultOnceTheWorkHasEnded) {
    struct Case {
        const char* name;
        bool throws;
    };
    for (const Case c : {Case{"a result", false}, Case{"a failure", true}}) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> stopped{false};
        std::atomic<bool> ended{false};
        const std::optional<int> result = modMain::RunAside(
            [&, throws = c.throws] {
                waitFor([&] { return stopped.load(); });
                ended = true;
                if (throws)
                    throw std::runtime_error("unreadable");
                return 7;
            },
            [&] {
                stopped = true;
                return false;
            });
        EXPECT_FALSE(result.has_value());
        EXPECT_TRUE(ended) << "the caller went on while the work still ran";
    }
}

// Qt's objects made in the work start timers (a text document's layout
// does): on a thread Qt did not start they are refused with a warning.
TEST(WorkAside, QtsTimersStartInTheWork) {
    const std::optional<bool> started = modMain::RunAside(
        [] {
            QObject owner;
            QBasicTimer timer;
            timer.start(60000, &owner);
            const bool active = timer.isActive();
            timer.stop();
            return active;
        },
        [] { return true; });
    ASSERT_TRUE(started.has_value());
    EXPECT_TRUE(*started) << "the work's thread has no event dispatcher";
}
