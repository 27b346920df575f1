#pragma once

#include <QByteArray>

namespace platform {

// An exclusive lock (flock) on a file, held until this goes or the process
// ends, whichever comes first: a lock left by a killed program is free
// again, unlike a lock file.
class FileLock {
public:
    FileLock() = default;
    // Takes the lock without waiting; an empty lock when the file cannot be
    // opened (a link at the name is not followed) or another holds it.
    static FileLock TryTake(const QByteArray& name);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    ~FileLock();

    bool Held() const { return m_fd >= 0; }

private:
    explicit FileLock(int fd) : m_fd(fd) {}

    int m_fd = -1;
};

} // namespace platform
