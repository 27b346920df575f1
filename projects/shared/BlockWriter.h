#pragma once

#include <QByteArray>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Writes blocks, in the order they are handed over, on a thread of its own,
// so that the thread handing them over goes on receiving the next ones
// meanwhile. A few blocks may wait; handing over one more waits for the
// oldest to be written. After a failed write the rest is dropped.
class BlockWriter {
public:
    // sink writes one block and says whether the whole of it went.
    explicit BlockWriter(std::function<bool(const QByteArray&)> sink);
    // Drops the blocks not yet written and waits for the one being written.
    ~BlockWriter();
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;

    // Takes the block and leaves in its place an empty buffer that keeps
    // the room of an earlier block, to gather the next one in. False once
    // a write has failed.
    bool hand(QByteArray& block);
    // Waits until every block handed over is written; false when one failed.
    bool finish();

private:
    static constexpr std::size_t MaxWaiting = 3;

    void run();

    std::function<bool(const QByteArray&)> m_sink;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_waiting;
    std::vector<QByteArray> m_spare; // written blocks, emptied, for reuse
    bool m_failed = false;
    bool m_stopping = false;
    std::thread m_thread;
};
