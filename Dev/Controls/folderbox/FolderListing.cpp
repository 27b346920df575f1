#include "Dev/Controls/folderbox/FolderListing.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace FolderListing {
namespace {

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Whether an entry is a folder: its type when the file system gives one, otherwise (and for links) what
// it leads to.
bool isFolder(int folderFd, const dirent* entry) {
    if (entry->d_type == DT_DIR)
        return true;
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return false;
    struct stat info;
    return fstatat(folderFd, entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

// Whether the open folder holds a sub-folder; the stream is closed.
bool holdsSubFolder(DIR* stream) {
    const int fd = dirfd(stream);
    bool found = false;
    while (const dirent* entry = readdir(stream)) {
        if (!isDotOrDotDot(entry->d_name) && isFolder(fd, entry)) {
            found = true;
            break;
        }
    }
    closedir(stream);
    return found;
}

} // namespace

QList<QByteArray> ReadSubFolders(const QByteArray& folder, int& error) {
    QList<QByteArray> result;
    error = 0;
    DIR* stream = opendir(folder.constData());
    if (!stream) {
        error = errno;
        return result;
    }
    const int fd = dirfd(stream);
    errno = 0;
    while (const dirent* entry = readdir(stream)) {
        if (!isDotOrDotDot(entry->d_name) && isFolder(fd, entry))
            result.append(QByteArray(entry->d_name));
        errno = 0;
    }
    if (errno != 0)
        error = errno;
    closedir(stream);
    return result;
}

bool HasSubFolders(const QByteArray& folder) {
    DIR* stream = opendir(folder.constData());
    return stream ? holdsSubFolder(stream) : true;
}

} // namespace FolderListing
