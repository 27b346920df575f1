#pragma once

// Places where file operations fail as they do on a user's machine: a small
// file system of its own (another device, soon full) and the rights of an
// ordinary user, also while the tests run as root.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testenv {

// The process's own mount namespace, made before main while the process
// has one thread: one made later is the calling thread's alone, and a
// thread started before it (the one that writes the settings files) would
// write past what is mounted in it.
inline const bool privateMounts =
    ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;

// A tmpfs of the given size in kilobytes at a fresh folder, mounted in a
// mount namespace of this process alone, so that nothing outlives the test
// even when it crashes. usable() is false where no file system can be
// mounted (an ordinary user without namespaces); the test then skips.
class SmallFileSystem {
public:
    SmallFileSystem(const QString& folder, int kilobytes) : m_folder(folder) {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0777";
        m_mounted = privateMounts && ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0,
                                             options.constData()) == 0;
    }
    ~SmallFileSystem() {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool usable() const { return m_mounted; }
    QString path() const { return m_folder; }

    // Fills what is left with one file, so that the next write fails; false
    // when room is still left.
    bool fill() const {
        QFile filler(m_folder + QStringLiteral("/.filler"));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        struct statvfs fs {};
        return ::statvfs(QFile::encodeName(m_folder).constData(), &fs) == 0 && fs.f_bavail == 0;
    }

private:
    QString m_folder;
    bool m_mounted = false;
};

// While it lives, the process acts with the rights of user and group 65534
// when it runs as root (where read-only folders and unreadable files hold
// for nobody); an ordinary user keeps its own rights, which are those.
// The folders the test uses must let that user in (see openToEveryone).
class OrdinaryUser {
public:
    OrdinaryUser() {
        if (::geteuid() != 0)
            return;
        m_switched = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
    }
    ~OrdinaryUser() {
        if (m_switched) {
            (void)::seteuid(0);
            (void)::setegid(0);
        }
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    bool m_switched = false;
};

// While it lives, this thread opens files by their permissions alone, as an
// ordinary user does, also when the tests run as root.
class ReadingByPermissions {
public:
    ReadingByPermissions() {
        syscall(SYS_capget, &m_header, m_saved);
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &m_header, lowered);
    }
    ~ReadingByPermissions() { syscall(SYS_capset, &m_header, m_saved); }
    ReadingByPermissions(const ReadingByPermissions&) = delete;
    ReadingByPermissions& operator=(const ReadingByPermissions&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
};

// Lets every user pass through each folder from the root down to path, and
// write in path itself.
inline void openToEveryone(const QString& path) {
    QString folder = QDir::cleanPath(path);
    ::chmod(QFile::encodeName(folder).constData(), 0777);
    for (folder = QFileInfo(folder).absolutePath(); folder != u"/";
         folder = QFileInfo(folder).absolutePath()) {
        struct stat st {};
        if (::stat(QFile::encodeName(folder).constData(), &st) == 0)
            ::chmod(QFile::encodeName(folder).constData(), (st.st_mode & 07777) | 0111);
    }
}

} // namespace testenv
