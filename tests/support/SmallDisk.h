#pragma once

#include <QFile>
#include <QString>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace testenv {

// A tmpfs of a few pages mounted on a new folder, taken down again at the
// end; root only (mounted tells whether it could be).
struct SmallDisk {
    QString folder;
    bool mounted = false;

    SmallDisk() {
        char base[] = "/tmp/tamvex-full-XXXXXX";
        if (!::mkdtemp(base))
            return;
        folder = base;
        mounted = ::mount("tmpfs", base, "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk() {
        if (mounted)
            ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
        ::rmdir(QFile::encodeName(folder).constData());
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Writes a file until the disk takes no more.
    bool fill() const {
        QFile filler(folder + "/filler");
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        struct statvfs fs {};
        return ::statvfs(QFile::encodeName(folder).constData(), &fs) == 0 && fs.f_bavail == 0;
    }
};

} // namespace testenv
