#include "Dev/Controls/folderbox/FolderWatcher.h"

#include <QFile>
#include <QFileSystemWatcher>
#include <sys/stat.h>

namespace {

// What tells one state of a folder's entries from another: an entry made, removed or renamed changes the
// folder's time, and a folder replaced by another of the same name has another inode.
struct FolderStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};

    static FolderStamp of(const QString& path) {
        FolderStamp stamp;
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
            stamp.exists = true;
            stamp.device = st.st_dev;
            stamp.inode = st.st_ino;
            stamp.modified = st.st_mtim;
        }
        return stamp;
    }
    bool operator==(const FolderStamp& o) const {
        return exists == o.exists && device == o.device && inode == o.inode &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

} // namespace

FolderWatcher::FolderWatcher(QObject* parent) : QObject(parent) {
    m_thread.setObjectName(QStringLiteral("FolderWatcher"));
    m_watcher = new QFileSystemWatcher;
    m_watcher->moveToThread(&m_thread);
    // Emitted on the watcher's thread, the signal reaches this object's receivers through their event queue.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &FolderWatcher::directoryChanged);
    m_thread.start();
}

FolderWatcher::~FolderWatcher() {
    // The work posted so far runs first; nothing is reported after this.
    QFileSystemWatcher* watcher = m_watcher;
    QMetaObject::invokeMethod(
        watcher, [watcher] { delete watcher; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void FolderWatcher::post(std::function<void()> work) {
    if (m_held)
        m_waiting.append(std::move(work));
    else
        QMetaObject::invokeMethod(m_watcher, std::move(work));
}

void FolderWatcher::addPath(const QString& path) {
    const FolderStamp read = FolderStamp::of(path);
    if (!read.exists)
        return;
    post([this, path, read] {
        if (m_watcher->addPath(path) && !(FolderStamp::of(path) == read))
            emit directoryChanged(path);
    });
}

void FolderWatcher::removePath(const QString& path) {
    post([this, path] { m_watcher->removePath(path); });
}

void FolderWatcher::setHeld(bool held) {
    m_held = held;
    if (held)
        return;
    for (std::function<void()>& work : m_waiting)
        QMetaObject::invokeMethod(m_watcher, std::move(work));
    m_waiting.clear();
}
