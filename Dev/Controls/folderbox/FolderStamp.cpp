/*
 * Takes a folder's device, inode, and nanosecond modification and change times from stat; a path
 * that fails stat or is not a directory gives nothing.
 */
#include "Dev/Controls/folderbox/FolderStamp.h"

#include <sys/stat.h>

namespace {

qint64 nanoseconds(const timespec& t) {
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

} // namespace

std::optional<FolderStamp> FolderStamp::Of(const QByteArray& path) {
    struct stat info {};
    if (::stat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    return FolderStamp{quint64(info.st_dev), quint64(info.st_ino), nanoseconds(info.st_mtim),
                       nanoseconds(info.st_ctim)};
}
