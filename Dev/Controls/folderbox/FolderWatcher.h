#pragma once

#include <QList>
#include <QObject>
#include <QThread>
#include <functional>

class QFileSystemWatcher;

// Follows open folders for sub-folders made and removed by other programs. The kernel takes several
// milliseconds to start watching a folder that many entries have passed through (a busy /tmp), and holds
// that folder's lookups meanwhile, so the watches are set up on a thread of their own, and a host can hold
// them back while it starts. A folder that changed after it was read and before its watch stood is
// reported as changed once the watch stands, so nothing is missed however late the watch comes.
class FolderWatcher : public QObject {
    Q_OBJECT
public:
    explicit FolderWatcher(QObject* parent = nullptr);
    ~FolderWatcher() override;

    // Starts following a folder whose entries were just read; a missing folder is not followed.
    void addPath(const QString& path);
    void removePath(const QString& path);
    // While held, the folders added wait; released, they are followed.
    void setHeld(bool held);

signals:
    // The folder's entries changed (delivered on the thread that made the watcher).
    void directoryChanged(const QString& path);

private:
    void post(std::function<void()> work);

    QThread m_thread;
    QFileSystemWatcher* m_watcher = nullptr; // lives on m_thread
    bool m_held = false;
    QList<std::function<void()>> m_waiting;
};
