#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>

class BlockWriter;
class QSaveFile;

// The local copy a download writes. The bytes take the target's name only
// once the whole file has come: a failed or stopped download leaves no file
// behind and an existing file byte for byte as it was. Small pieces (a
// network library hands over 16 KB at a time) are gathered into large
// blocks before they go to the file system, as the page cache takes a few
// large writes far faster than many small ones; every block's write is
// checked, the last one by commit, so a write the disk cannot take (full,
// over the size limit) fails the download instead of passing unnoticed. A
// copy of more than one block has its blocks written by a thread of its
// own, so that the page cache's work goes on beside the network's.
//
// A copy that replaces an existing file is synced to disk before it takes
// the name, so that even a crash leaves the old version or the whole new
// one. A new file has no older version to lose: it is linked in without
// waiting for the disk, which for a queue of small files would cost more
// than their transfer.
class DownloadCopy {
public:
    explicit DownloadCopy(QString target);
    ~DownloadCopy();
    DownloadCopy(const DownloadCopy&) = delete;
    DownloadCopy& operator=(const DownloadCopy&) = delete;

    bool open();
    // False when the disk did not take every byte written out so far.
    bool write(const char* data, qint64 length);
    // Writes out what is gathered and gives the copy the target's name;
    // false (and nothing named) on failure.
    bool commit();
    // The system's reason (errno) for the first failure of open, write or
    // commit, so that the user can be told why; 0 when none was given.
    int error() const { return m_error; }

    // What receiveFrom found.
    enum class Receipt {
        Moved,       // bytes went from the socket to the copy
        Ended,       // the sender closed the stream
        Waiting,     // nothing to take yet
        Lost,        // the connection failed
        DiskRefused, // the file system did not take the bytes
        Unsupported, // this socket or file cannot be spliced: nothing was taken
    };
    // Takes what a stream socket holds straight into the copy, through a
    // pipe in the kernel (splice), so the bytes never pass through this
    // process: one copy into the page cache instead of two and a gather.
    // Never waits for the socket; `moved` is the count taken.
    Receipt receiveFrom(int socket, qint64& moved);

    // Whether a file's name is one a copy takes for a moment beside a file
    // it replaces ("<name>.part-<letters>"), which a download killed in
    // that moment leaves behind.
    static bool IsAsideName(QByteArrayView name);

private:
    bool writeGathered();
    bool writeAllGathered();
    bool writeOut(const char* data, qint64 length);
    bool openNew();
    bool openPipe();
    bool drainPipe(qint64 length);
    bool copyPipe(qint64 length);
    int fileHandle() const;
    bool linkNew();
    bool failed();
    void startWriteBack();

    QString m_target;
    int m_fd = -1;                          // a new file: unnamed until commit
    std::unique_ptr<QSaveFile> m_replacing; // a file stands at the name
    QByteArray m_gathered;                  // bytes not yet written out
    qint64 m_written = 0;
    qint64 m_writtenBack = 0;
    // Once there: the only writer of the file, until commit or destruction.
    std::unique_ptr<BlockWriter> m_writer;
    int m_pipe[2] = {-1, -1}; // receiveFrom's way through the kernel
    qint64 m_pipeSize = 0;
    bool m_spliced = false; // receiveFrom has taken bytes
    // Written by the block writer's thread too; read once it has finished.
    int m_error = 0;
};
