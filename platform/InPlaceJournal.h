#pragma once

#include "platform/FileLock.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

// The steps of a write into a file itself, in the order they run. Putting
// back the old bytes of a write that never finished runs the steps from
// RoomTaken on.
enum class InPlaceStep {
    // The copy of the old bytes exists, still empty, under a name of its own.
    JournalOpened,
    // The old bytes are in the copy and synced.
    JournalWritten,
    // The copy took the name a later start looks for, and the folder is synced.
    JournalNamed,
    // The room a longer text needs is taken; the file's size is unchanged.
    RoomTaken,
    // A piece of the new bytes is in the file (once for every piece).
    PieceWritten,
    // The file ends where the new bytes end.
    SizeSet,
    // The new bytes are synced; the copy of the old ones goes next.
    FileSynced,
};

// Lets a test stop a write in place after any step, as a crash there would:
// nothing after it runs and nothing is tidied up. The function is called at
// every step and stops the write by returning true. Empty: no stops.
void SetInPlaceStop(std::function<bool(InPlaceStep)> stop);
// True when the write is to stop after this step.
bool InPlaceStopsAt(InPlaceStep step);

// The old bytes of a file that is written in place (every name of it sees
// the save, so no new file can take its place), kept in a private folder of
// the user's until the new bytes are synced. A writer killed in between
// leaves the copy, which the next start finds and offers back: the file
// then never stays in bytes that were in neither version.
//
// The copy is locked for as long as its writer holds it, so that another
// program's start never takes a running write for one that was cut short.
class InPlaceJournal {
public:
    InPlaceJournal(InPlaceJournal&& other) noexcept;
    InPlaceJournal& operator=(InPlaceJournal&&) = delete;
    // Lets go of the copy without removing it, as a crash would.
    ~InPlaceJournal();

    // Keeps the old bytes of `file` in `folder` (made private first),
    // synced and named, with what the new bytes are to be. Nothing, with
    // errno set, when they could not be kept: the file is then not to be
    // touched. Nothing with EINTR when a test stopped it.
    static std::optional<InPlaceJournal> Keep(const QString& folder, const QString& file,
                                              const QByteArray& oldBytes, const QByteArray& newBytes);

    // The file holds a whole version again: the copy goes.
    void Finish();

    // A write that never finished: the file it was writing and the bytes
    // that file held before. Its copy stays locked while this lasts, so
    // that no other start offers it meanwhile.
    struct Unfinished {
        QString journal;
        QString file;
        QByteArray oldBytes;
        // The file's state (as the caller tells states apart) when the user
        // last chose to keep the copy for a later start; empty when never.
        QString keptState;
        // When the write started, in nanoseconds since the epoch.
        qint64 madeAt = 0;
        // What the new bytes were to be.
        qsizetype newSize = 0;
        QByteArray newDigest;
        FileLock lock;
    };

    // The writes that never finished, copies in `folder` whose writers are
    // gone, the latest first. A copy that is not needed is removed on the
    // way: one cut short (its file was never touched) or one whose file
    // holds the old or the new bytes whole.
    static std::vector<Unfinished> FindUnfinished(const QString& folder);

    // Judges the copy again, as FindUnfinished does: false, the copy
    // removed, once its file holds the old or the new bytes whole (another
    // copy's old bytes put back may be those).
    static bool StillUnfinished(const Unfinished& unfinished);

    // Notes in the copy the file's state when the user chose to keep it for
    // a later start. False when the copy could not be written again.
    static bool NoteKept(Unfinished& unfinished, const QString& state);

    // Removes the copy of a write that never finished.
    static void Discard(const Unfinished& unfinished);

private:
    InPlaceJournal(int fd, QByteArray name) : m_fd(fd), m_name(std::move(name)) {}

    int m_fd = -1;
    QByteArray m_name;
};

} // namespace platform
