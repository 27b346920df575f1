#include "platform/PieceWrite.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// A project of 50,000 entries is 40 MB.
constexpr qsizetype kWriteBack = qsizetype(4) << 20;

} // namespace

bool WritePieces(int fd, const QByteArray& bytes, const std::function<bool()>& afterPiece) {
    qsizetype written = 0, started = 0;
    while (written < bytes.size()) {
        const size_t piece = size_t(std::min(bytes.size() - written, kWriteBack));
        const ssize_t n = ::write(fd, bytes.constData() + written, piece);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = ENOSPC;
        if (n <= 0)
            return false;
        written += n;
        if (written - started >= kWriteBack) {
            // Only a hint: the caller's fdatasync is what makes the data safe.
            ::sync_file_range(fd, started, written - started, SYNC_FILE_RANGE_WRITE);
            started = written;
        }
        if (afterPiece && !afterPiece()) {
            errno = EINTR;
            return false;
        }
    }
    return true;
}

} // namespace platform
