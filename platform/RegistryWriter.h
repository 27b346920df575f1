#pragma once

#include "platform/RegistryFile.h"

#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// What a change did to a file's contents.
enum class ChangeOutcome { Failed, Unchanged, Changed };
using FileChange = std::function<ChangeOutcome(RegistryFile&)>;

// The one thread that writes a process's settings files. A write waits for
// the disk (and perhaps for another program's lock), which the window's
// thread must not: changes are queued here and written in the order they
// were queued, those queued for one file while it waits or is being written
// going out together in its next write, so the latest change wins. Until a
// change is written, pending() hands it to the readers of the process, who
// apply it to the stored file: what was set is read at once. Each change sets
// or removes outright, so one applied again to a file that already holds it
// changes nothing.
class RegistryWriter {
public:
    struct Result {
        bool ok = true;
        QString failure;
        // The last change's outcome, judged against the file as written.
        ChangeOutcome last = ChangeOutcome::Unchanged;
    };
    // Applies the changes to the stored file and writes it.
    using WriteFile = std::function<Result(const QString& path, const std::vector<FileChange>& changes)>;

    // The changes not yet in a file, and a number that grows with every
    // change to them (queued or written), so a reader can tell its view is
    // still current.
    struct Pending {
        std::vector<FileChange> changes;
        quint64 generation = 0;
    };

    explicit RegistryWriter(WriteFile write);
    // Waits for what is queued, at most endingLimitMs, so that an ending
    // loses nothing set before it.
    ~RegistryWriter();
    RegistryWriter(const RegistryWriter&) = delete;
    RegistryWriter& operator=(const RegistryWriter&) = delete;

    static constexpr int endingLimitMs = 10000;

    // Queues changes to the file. A caller that will wait for them keeps
    // the ticket; a failure of changes nobody waits for is kept until
    // takeUnheardFailure().
    quint64 queue(const QString& path, std::vector<FileChange> changes, bool awaited);
    Pending pending(const QString& path) const;

    // The result of the write that held the ticket's changes, waiting for
    // it as long as it takes.
    Result wait(quint64 ticket);
    // Waits until nothing is queued or being written, at most limitMs.
    // False, with why, when that time ran out or a write nobody waited for
    // failed (told once, as by takeUnheardFailure).
    bool waitIdle(int limitMs, QString* failure);
    // Why the last write nobody waited for failed, told once; empty when
    // every such write went through.
    QString takeUnheardFailure();

private:
    struct Queued {
        std::vector<FileChange> changes;
        std::vector<quint64> tickets;
        bool unawaited = false;
    };

    void run();
    void writeNext(std::unique_lock<std::mutex>& lock);

    const WriteFile m_write;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QString> m_order;
    std::map<QString, Queued> m_queued;
    std::map<QString, std::vector<FileChange>> m_writing;
    std::map<quint64, Result> m_results;
    quint64 m_nextTicket = 0;
    quint64 m_generation = 0;
    QString m_unheardFailure;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace platform
