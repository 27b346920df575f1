/*
 * Queues blocks under one mutex for a thread started in the constructor, which writes them through
 * the sink in order outside the lock and returns each emptied buffer to the spares that hand gives
 * back. hand blocks while MaxWaiting blocks wait; finish and the destructor set the stop flag and
 * join.
 */
#include "projects/shared/BlockWriter.h"

BlockWriter::BlockWriter(std::function<bool(const QByteArray&)> sink)
    : m_sink(std::move(sink)), m_thread([this] { run(); }) {}

BlockWriter::~BlockWriter() {
    {
        std::lock_guard lock(m_lock);
        m_waiting.clear();
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool BlockWriter::hand(QByteArray& block) {
    std::unique_lock lock(m_lock);
    m_changed.wait(lock, [this] { return m_failed || m_waiting.size() < MaxWaiting; });
    if (m_failed)
        return false;
    m_waiting.push_back(std::move(block));
    block = QByteArray();
    if (!m_spare.empty()) {
        block = std::move(m_spare.back());
        m_spare.pop_back();
    }
    lock.unlock();
    m_changed.notify_all();
    return true;
}

bool BlockWriter::finish() {
    {
        std::lock_guard lock(m_lock);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    return !m_failed;
}

void BlockWriter::run() {
    std::unique_lock lock(m_lock);
    for (;;) {
        // Once stopping, the thread still writes until the queue is empty; the destructor clears
        // the queue first, so only the block already taken completes.
        m_changed.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
        if (m_waiting.empty())
            return;
        QByteArray block = std::move(m_waiting.front());
        m_waiting.pop_front();
        // After a failure, queued blocks are still popped but not written, so the queue drains and
        // finish can return.
        const bool skip = m_failed;
        lock.unlock();
        const bool written = skip || m_sink(block);
        block.resize(0); // keeps its room
        lock.lock();
        m_failed = m_failed || !written;
        m_spare.push_back(std::move(block));
        m_changed.notify_all();
    }
}
