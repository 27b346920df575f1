#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QElapsedTimer>
#include <QHash>
#include <QPair>
#include <QString>
#include <functional>
#include <sys/stat.h>
#include <vector>

// The walk over a project's folder tree that the project and
// synchronisation wizards share: depth-first, each folder's entries in the
// order the file system lists them, a subfolder searched where it is listed.
// Hidden files and folders are taken like any other, the programs' own
// files (core/OwnFiles.h) never; a link to a folder is not entered, so a
// link back up the tree cannot make the walk endless.
namespace FolderScan {

// One folder's names and their types as one listing gave them, with the
// folder's identity and times then, and a table for looking a name up: a
// folder of a site holds hundreds of names.
class Listing {
public:
    // Reads the folder open as fd and closes fd; false when it could not be
    // listed whole.
    bool Read(int fd);
    qsizetype Count() const { return qsizetype(m_entries.size()); }
    QByteArrayView Name(qsizetype i) const {
        return QByteArrayView(m_names).sliced(m_entries[size_t(i)].at, m_entries[size_t(i)].size);
    }
    unsigned char Type(qsizetype i) const { return m_entries[size_t(i)].type; }
    // The type of the name, or -1 when the folder does not hold it.
    int TypeOf(QByteArrayView name) const;
    QPair<quint64, quint64> Identity() const { return {m_device, m_inode}; }
    // Whether the folder, as stat now finds it, still holds these names.
    bool StillCurrent(const struct stat& now) const;

private:
    struct Entry {
        quint32 at, size, hash;
        unsigned char type;
    };
    void add(QByteArrayView name, unsigned char type);
    void seal();

    QByteArray m_names;
    std::vector<Entry> m_entries;
    std::vector<quint32> m_table; // entry + 1; 0: empty
    quint64 m_device = 0, m_inode = 0;
    qint64 m_changed = 0, m_modified = 0, m_taken = 0; // ns since the epoch
};

// Listings one scan read, for a later scan to take instead of reading the
// folders again. A listing is taken only for the very folder it was read
// from and only while that folder's change and modification times are
// those it had then.
class Listings {
public:
    void Keep(Listing listing);
    // The listing kept for the folder stat describes, if it still holds.
    const Listing* Current(const struct stat& now) const;
    void Clear() { m_kept.clear(); }

private:
    QHash<QPair<quint64, quint64>, Listing> m_kept;
};

struct Options {
    // "*.html;*.gif;" - a file is taken when "*." and its extension and ";"
    // occur in the list, compared without regard to case.
    QString Extensions;
    // A file of this name, compared without regard to case, is passed over
    // in every folder (the project file itself).
    QString SkipName;
    // Asked before each entry; true ends the walk.
    std::function<bool()> Stopped;
    // Told the folder and name about to be looked at, at most every 40 ms.
    std::function<void(const QString& path)> Status;
    // Listings of an earlier scan, taken for the folders unchanged since.
    const Listings* Kept = nullptr;
};

// Says when a status line is due again: the first time, then at most every
// 40 ms, so that a long walk does not spend its time painting.
class StatusThrottle {
public:
    bool Due();

private:
    QElapsedTimer m_since;
};

// The extension list a scan of a site starts with: the host's web document
// list (trimmed) followed by the kinds of file a site of today is made of
// (pictures, fonts, scripts, style sheets, media, data) that it does not
// name already. A list the user saved is used as saved.
QString DefaultExtensions(const QString& documents);

// Whether the extension list takes a file of that name.
bool ExtensionTaken(const QString& extensions, const QString& fileName);

// Walks folder (ending in "/") and hands each file taken to take as its path
// below folder: the file system's bytes, "/" between folders. A folder that
// cannot be listed gives nothing. Sites hold tens of thousands of files, so
// the walk reads the folders itself and makes no text of a name it passes.
void Walk(const QString& folder, const Options& options,
          const std::function<void(QByteArrayView relative)>& take);

// The full path of a file Walk handed over.
QString FullPath(const QString& folder, QByteArrayView relative);

} // namespace FolderScan
