/*
 * Lists each folder from "/" down to one target on a worker thread that the constructor starts.
 * Each folder's state, stamp and sub-folders sit in m_folders under m_lock. Take, called from the
 * box, waits on m_read only while a folder is being read, marks it Left whatever it finds, and
 * hands the listing out only if the folder's stamp still matches. A folder that Take reaches
 * before the thread does is skipped by run. The destructor sets m_stopped and joins, so the thread
 * finishes at most the folder under way.
 */
#include "Dev/Controls/folderbox/FolderReadAhead.h"

#include <QFile>
#include <time.h>

namespace {

// How far in the past a folder's times must lie when its read begins. A change stamps a folder with the
// kernel's coarse clock, which may lag the precise one by a tick (at most 10 ms); a folder stamped later
// than this may change again within the same stamp, unseen.
constexpr qint64 kSettledNs = 50'000'000;

// Folds a timespec into one count: {2 s, 5 ns} gives 2000000005.
qint64 nanoseconds(const timespec& t) {
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// CLOCK_REALTIME is the clock that st_mtim and st_ctim are stamped against, so began can be
// compared with them.
qint64 now() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return nanoseconds(t);
}

} // namespace

// Every entry exists before the thread starts, so Take finds each folder on the way, and run's
// m_folders[path] never inserts.
FolderReadAhead::FolderReadAhead(const QString& folder) {
    const QList<QByteArray> folders = FoldersOnTheWay(folder);
    for (const QByteArray& path : folders)
        m_folders.insert(path, Folder{});
    // m_thread is declared last, so the lock, the condition and the hash already exist when the
    // thread begins; the thread gets its own copy of the list.
    m_thread = std::thread([this, folders] { run(folders); });
}

FolderReadAhead::~FolderReadAhead() {
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_stopped = true;
    }
    // m_stopped was set under the lock that run takes before each folder, so join waits only for
    // the read under way.
    m_thread.join();
}

QList<QByteArray> FolderReadAhead::FoldersOnTheWay(const QString& folder) {
    const QByteArray path = QFile::encodeName(ShellNamespace::NormalizedPath(folder));
    QList<QByteArray> folders;
    // For a normalized "/home/me/" this yields "/", "/home/" and "/home/me/", top down.
    for (qsizetype end = path.indexOf('/'); end >= 0; end = path.indexOf('/', end + 1))
        folders.append(path.left(end + 1));
    return folders;
}

std::optional<QList<ShellNamespace::Item>> FolderReadAhead::Take(const QByteArray& path) {
    std::unique_lock<std::mutex> guard(m_lock);
    const auto found = m_folders.find(path);
    if (found == m_folders.end())
        return std::nullopt;
    // A Waiting folder is not waited for. It is set to Left here, and run then skips it.
    m_read.wait(guard, [&found] { return found->state != State::Reading; });
    const bool read = found->state == State::Read;
    found->state = State::Left;
    if (!read)
        return std::nullopt;
    QList<ShellNamespace::Item> subFolders = std::move(found->subFolders);
    const FolderStamp stamp = found->stamp;
    // The listing has already been moved out, so the lock is dropped before the stat touches the
    // disk.
    guard.unlock();
    // A folder changed since the read, or no longer there, gives nothing, and the box then reads
    // it itself.
    if (FolderStamp::Of(path) != stamp)
        return std::nullopt;
    return subFolders;
}

void FolderReadAhead::WaitUntilDone() {
    std::unique_lock<std::mutex> guard(m_lock);
    m_read.wait(guard, [this] { return m_done; });
}

void FolderReadAhead::run(const QList<QByteArray>& folders) {
    for (const QByteArray& path : folders) {
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            Folder& folder = m_folders[path];
            // m_stopped is checked only between folders.
            if (m_stopped)
                break;
            if (folder.state != State::Waiting)
                continue;
            folder.state = State::Reading;
        }
        std::optional<std::pair<FolderStamp, QList<ShellNamespace::Item>>> listing = read(path);
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            Folder& folder = m_folders[path];
            // A failed read becomes Left, so a Take waiting on it returns nothing.
            folder.state = listing ? State::Read : State::Left;
            if (listing) {
                folder.stamp = listing->first;
                folder.subFolders = std::move(listing->second);
            }
        }
        m_read.notify_all();
    }
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_done = true;
    }
    m_read.notify_all();
}

std::optional<std::pair<FolderStamp, QList<ShellNamespace::Item>>>
FolderReadAhead::read(const QByteArray& path) {
    const qint64 began = now();
    const std::optional<FolderStamp> before = FolderStamp::Of(path);
    // With began at 10.000 s, a folder modified at 9.980 s lies within the 50 ms and is not read;
    // one modified at 9.900 s is.
    if (!before || before->modified > began - kSettledNs || before->changed > began - kSettledNs)
        return std::nullopt;
    int error = 0;
    const ShellNamespace::Item folder{QString(), path, ShellNamespace::Kind::Folder, true};
    QList<ShellNamespace::Item> subFolders = ShellNamespace({}).SubFolders(folder, error);
    // The stamp is taken again after the listing, so any change made during the read makes the two
    // differ.
    if (error != 0 || FolderStamp::Of(path) != before)
        return std::nullopt;
    return std::make_pair(*before, std::move(subFolders));
}
