#pragma once

#include <QString>
#include <sys/types.h>

namespace modMain {

// Which file a path names, for every "already open" and "same file" check
// of the programs and wizards. Two absolute paths name one file when the
// file system says so (one device and inode: "./" and ".." steps, a
// symbolic link, a second hard link); where a file does not exist (yet),
// when their cleaned forms are equal ("/site/./a.html", "/site/b/../a.html",
// "/site/a.html/"). Case counts: Linux file systems tell "A.html" from
// "a.html". A name that is not an absolute path (an untitled document's, a
// web page's) names only itself, compared as text.
class FileIdentity {
public:
    explicit FileIdentity(const QString& path);

    bool operator==(const FileIdentity& other) const;

private:
    QString m_text;
    QString m_cleaned; // empty for a name that is no absolute path
    bool m_exists = false;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

// Whether the two paths name one file (see FileIdentity).
bool SameFile(const QString& a, const QString& b);

} // namespace modMain
