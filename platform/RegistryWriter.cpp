/*
 * Runs one background thread that drains a queue of per-file change lists. queue() appends under
 * the mutex and wakes the thread, and run() takes files in order through writeNext(). writeNext()
 * calls the write function with the lock released, then files the result under each waiting
 * ticket. One condition variable signals every change to the shared state, serving run(), wait()
 * and waitIdle() alike. m_generation grows with each queue and each finished write, so callers of
 * pending() can tell their view went stale.
 */
#include "RegistryWriter.h"

#include <chrono>

namespace platform {

// The thread starts here and calls run() at once; m_thread is declared last, so every member it
// uses is already built.
RegistryWriter::RegistryWriter(WriteFile write) : m_write(std::move(write)), m_thread([this] { run(); }) {}

RegistryWriter::~RegistryWriter() {
    QString failure;
    waitIdle(endingLimitMs, &failure);
    {
        const std::lock_guard lock(m_mutex);
        // Past the limit, only the write under way is finished.
        m_order.clear();
        m_queued.clear();
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

quint64 RegistryWriter::queue(const QString& path, std::vector<FileChange> changes, bool awaited) {
    quint64 ticket = 0;
    {
        const std::lock_guard lock(m_mutex);
        ticket = ++m_nextTicket;
        ++m_generation;
        // A file already waiting gets the new changes appended to its entry and keeps its place in
        // m_order. Example: queueing A, then B, then A again orders [A, B], and A's one write
        // carries both lists.
        const auto [it, fresh] = m_queued.try_emplace(path);
        if (fresh)
            m_order.push_back(path);
        Queued& queued = it->second;
        queued.changes.insert(queued.changes.end(), std::make_move_iterator(changes.begin()),
                              std::make_move_iterator(changes.end()));
        if (awaited)
            queued.tickets.push_back(ticket);
        else
            queued.unawaited = true;
    }
    m_changed.notify_all();
    return ticket;
}

RegistryWriter::Pending RegistryWriter::pending(const QString& path) const {
    const std::lock_guard lock(m_mutex);
    Pending pending;
    pending.generation = m_generation;
    if (const auto writing = m_writing.find(path); writing != m_writing.end())
        pending.changes = writing->second;
    if (const auto queued = m_queued.find(path); queued != m_queued.end())
        pending.changes.insert(pending.changes.end(), queued->second.changes.begin(),
                               queued->second.changes.end());
    return pending;
}

RegistryWriter::Result RegistryWriter::wait(quint64 ticket) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_results.count(ticket) > 0; });
    const auto it = m_results.find(ticket);
    const Result result = it->second;
    // The result is removed as it is taken, so each ticket's result is handed out once.
    m_results.erase(it);
    return result;
}

bool RegistryWriter::waitIdle(int limitMs, QString* failure) {
    std::unique_lock lock(m_mutex);
    const bool idle = m_changed.wait_for(lock, std::chrono::milliseconds(limitMs),
                                         [&] { return m_order.empty() && m_writing.empty(); });
    if (!idle) {
        *failure = QStringLiteral("its write did not end within %1 seconds").arg(limitMs / 1000.0);
        return false;
    }
    *failure = std::exchange(m_unheardFailure, QString());
    return failure->isEmpty();
}

QString RegistryWriter::takeUnheardFailure() {
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_unheardFailure, QString());
}

void RegistryWriter::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Also wakes on m_stopping, but returns only once nothing is queued.
        m_changed.wait(lock, [&] { return m_stopping || !m_order.empty(); });
        if (m_order.empty())
            return;
        writeNext(lock);
    }
}

// Readers keep seeing the changes while they are written: they leave
// m_writing only once the file holds them.
void RegistryWriter::writeNext(std::unique_lock<std::mutex>& lock) {
    const QString path = m_order.front();
    m_order.pop_front();
    // Extracting the entry means changes queued during the write start a fresh entry and a fresh
    // place in m_order, to be written on a later turn. The node keeps the taken changes alive
    // while the lock is released.
    const auto node = m_queued.extract(path);
    const Queued& taken = node.mapped();
    m_writing[path] = taken.changes;
    lock.unlock();
    const Result result = m_write(path, taken.changes);
    lock.lock();
    m_writing.erase(path);
    ++m_generation;
    for (const quint64 ticket : taken.tickets)
        m_results[ticket] = result;
    // Only the latest unheard failure is kept.
    if (!result.ok && taken.unawaited)
        m_unheardFailure = result.failure;
    m_changed.notify_all();
}

} // namespace platform
