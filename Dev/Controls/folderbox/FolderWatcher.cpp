/*
 * Runs a QFileSystemWatcher on a thread of its own and sends each add or remove to it as a
 * function for that thread's event loop. While held, the functions wait in m_waiting and go out in
 * order on release. addPath stamps the folder before posting and again after the watch is set, and
 * emits directoryChanged when the two stamps differ.
 */
#include "Dev/Controls/folderbox/FolderWatcher.h"

#include "Dev/Controls/folderbox/FolderStamp.h"

#include <QFile>
#include <QFileSystemWatcher>

FolderWatcher::FolderWatcher(QObject* parent) : QObject(parent) {
    m_thread.setObjectName(QStringLiteral("FolderWatcher"));
    m_watcher = new QFileSystemWatcher;
    // From here on, invokeMethod calls on m_watcher run on m_thread.
    m_watcher->moveToThread(&m_thread);
    // Emitted on the watcher's thread, the signal reaches this object's receivers through their event queue.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &FolderWatcher::directoryChanged);
    m_thread.start();
}

FolderWatcher::~FolderWatcher() {
    // The work posted so far runs first; nothing is reported after this.
    QFileSystemWatcher* watcher = m_watcher;
    // Deleting through a blocking call lets the watcher die on its own thread, after the work
    // posted before it, and before the thread stops.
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
    const QByteArray native = QFile::encodeName(path);
    const std::optional<FolderStamp> read = FolderStamp::Of(native);
    if (!read)
        return;
    post([this, path, native, read] {
        // A watch that could not be set reports nothing, and the second stamp is taken only once
        // the watch stands.
        if (m_watcher->addPath(path) && FolderStamp::Of(native) != read)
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
