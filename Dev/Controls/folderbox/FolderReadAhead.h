#pragma once

#include "Dev/Controls/folderbox/FolderStamp.h"
#include "Dev/Controls/folderbox/ShellNamespace.h"

#include <QHash>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

// The sub-folders of each folder on the way down to one folder, read and sorted on a thread of its own
// while the host starts, for the folder box to take when it opens the way to that folder. A listing is
// handed out only while its folder is as it was read: the same folder (device and inode) with the same
// times, times that were already some way in the past when the read began, so that a change made after
// the read cannot leave them as they were. Any other folder, or a listing that fails that test, the box
// reads itself, as it would without this.
class FolderReadAhead {
public:
    // Starts reading the folders from "/" down to the folder's parent and the folder itself.
    explicit FolderReadAhead(const QString& folder);
    // Stops after the folder under way.
    ~FolderReadAhead();
    FolderReadAhead(const FolderReadAhead&) = delete;
    FolderReadAhead& operator=(const FolderReadAhead&) = delete;

    // The sorted sub-folders of the folder (its path ending in "/"), when they were read ahead and the
    // folder is unchanged since. Waits while that folder is being read, never for a read not begun (that
    // one is then left out).
    std::optional<QList<ShellNamespace::Item>> Take(const QByteArray& path);
    // Waits until every folder has been read or left.
    void WaitUntilDone();

    // The folders read, from "/" down (the folder's path normalized as the box names folders).
    static QList<QByteArray> FoldersOnTheWay(const QString& folder);

private:
    enum class State { Waiting, Reading, Read, Left };
    struct Folder {
        State state = State::Waiting;
        FolderStamp stamp;
        QList<ShellNamespace::Item> subFolders;
    };

    void run(const QList<QByteArray>& folders);
    // The listing of one folder, or nothing when it failed or its folder moved or changed lately.
    static std::optional<std::pair<FolderStamp, QList<ShellNamespace::Item>>> read(const QByteArray& path);

    std::mutex m_lock;
    std::condition_variable m_read;
    QHash<QByteArray, Folder> m_folders;
    bool m_stopped = false;
    bool m_done = false;
    std::thread m_thread;
};
