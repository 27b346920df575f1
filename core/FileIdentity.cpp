#include "core/FileIdentity.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace modMain {

FileIdentity::FileIdentity(const QString& path) : m_text(path) {
    if (!QDir::isAbsolutePath(path))
        return;
    m_cleaned = QDir::cleanPath(path);
    struct stat status {};
    // The file a link leads to: a link and its target are one file.
    if (::stat(QFile::encodeName(path).constData(), &status) == 0) {
        m_exists = true;
        m_device = status.st_dev;
        m_inode = status.st_ino;
    }
}

bool FileIdentity::operator==(const FileIdentity& other) const {
    if (m_text == other.m_text)
        return true;
    if (m_cleaned.isEmpty() || other.m_cleaned.isEmpty())
        return false;
    // Where both exist the file system decides: "link/.." is not the
    // folder a cleaned text would make of it.
    if (m_exists && other.m_exists)
        return m_device == other.m_device && m_inode == other.m_inode;
    return m_cleaned == other.m_cleaned;
}

bool SameFile(const QString& a, const QString& b) {
    return FileIdentity(a) == FileIdentity(b);
}

} // namespace modMain
