#pragma once

#include "core/RunProgress.h"

#include <QThread>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <optional>

namespace modMain {

// How often a wait for work on a thread of its own hands the caller's
// thread back to it.
inline constexpr std::chrono::milliseconds kAsideTurn{10};

// Merges the small blocks this thread has freed into larger free ones. The
// C library leaves them apart until the thread's next large request or its
// end, and then merges them all while it holds the lock of their heap: after
// work that freed a large map or page, tens of milliseconds, in which the
// window's thread, freeing any block of that heap, waits. Done as work aside
// ends, it is done while the window still turns. A request of a few KB is
// large enough to be such a request and small enough to come from the heap;
// the block is volatile so that the request is not left out as unused.
inline void MergeFreedBlocks() {
    void* volatile block = std::malloc(4096);
    std::free(block);
}

// Runs `work` on a thread of its own and waits for it, calling `between` on
// this thread at once and then every kAsideTurn until the work has ended:
// the caller lets its window's messages run there, and answers false to
// stop. `work` reads only what it was given (copies, a file's name) and
// touches no window, document or setting. A step over a whole page then
// holds the window no longer than a turn, whatever the page's size.
//
// The thread is a QThread, so the Qt objects the work makes can start
// timers (a text document's layout does).
//
// The work's result; nothing when `between` answered false at any call.
// Work under way is not cut: it ends on its thread before this returns, and
// its result is dropped, so the caller changes nothing. An exception the
// work throws reaches the caller unless the work was stopped.
template <typename Work>
auto RunAside(Work work, const std::function<bool()>& between) -> std::optional<decltype(work())> {
    std::packaged_task<decltype(work())()> task([work = std::move(work)]() mutable {
        // After what the work freed, before the result is told.
        const struct Merged {
            ~Merged() { MergeFreedBlocks(); }
        } merged;
        return work();
    });
    std::future<decltype(work())> result = task.get_future();
    const std::unique_ptr<QThread> thread(QThread::create(std::move(task)));
    thread->start();
    bool go = true;
    do
        go = between() && go;
    while (result.wait_for(kAsideTurn) != std::future_status::ready);
    thread->wait();
    if (!go)
        return std::nullopt;
    return result.get();
}

// A step of a longer run over a page that makes no progress of its own to
// tell (a whole-page pass): it runs aside as above while `progress` is told
// `done` of `total`, where the run stands, at each of the caller's turns.
// Nothing once told to stop; without a progress it runs here.
template <typename Work>
auto StepAside(const RunProgress& progress, qint64 done, qint64 total, Work work)
    -> std::optional<decltype(work())> {
    if (!progress)
        return work();
    return RunAside(std::move(work), [&] { return progress(done, total); });
}

} // namespace modMain
