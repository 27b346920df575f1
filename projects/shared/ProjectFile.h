#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The project file (".tqp"): fixed 800-byte records, record 1 the project
// header, every further record one file of the project (a blank relative
// path marks a free record). Text fields are Windows-1252 padded with
// blanks, integers 16-bit little-endian, nothing between the fields; a
// header whose texts Windows-1252 cannot hold is UTF-8 and says so. The
// main program, the project wizards and the publishing wizards all read and
// write it through this one codec.

struct ProjectHeader {
    QString Version;
    QString Name;
    QString Description;
    QString RemoteServer;
    QString LocalPublishFolder;
    qint16 OnlyModified = 0;
    qint16 PublishTo = 0;
    qint16 PublishFormat = 0;
    QString Reserved;
};

struct ProjectFileEntry {
    QString FileName;
    QString RelativePath;   // "images\logo.gif"; blank: a free record
    QString RelativeFolder; // "images\"; blank for the project folder itself
    QString NotUsed;
    QString LastPublished;
    QString Reserved;
};

namespace projectfile {

constexpr int kRecordLength = 800;
constexpr int kFileNameWidth = 50;
constexpr int kRelativePathWidth = 250;

QByteArray EncodeHeader(const ProjectHeader& header);
ProjectHeader DecodeHeader(const QByteArray& record);
QByteArray EncodeEntry(const ProjectFileEntry& entry);
ProjectFileEntry DecodeEntry(const QByteArray& record);
// Why the header record cannot hold one of the texts a user gives (name,
// description, server, local folder) whole; empty when it holds them all.
QString HeaderLengthWarning(const ProjectHeader& header);

// The number of records of a file of that length: length / 800 rounded to
// the nearest whole number, a half going to the even one.
qint64 RecordCount(qint64 length);
// The number at the start of a version field (after leading blanks, with an
// optional fraction); 0 when it starts with no digit.
double VersionNumber(const QString& version);
// Files of versions below 4 use another layout and are not opened.
bool VersionAccepted(const QString& version);
// The warning for a file of an earlier version.
QString VersionWarning(const QString& projectFile);

// A relative path as compared and split: with "\" between folders (a "/"
// from another writer reads as "\"), otherwise exactly as given: a path
// read from an entry is already without its field's padding.
QString NormalRelative(const QString& relativePath);
// The folder part of a relative path up to and including its last "\".
QString FolderPart(const QString& relativePath);
// Whether a relative path stays inside the project folder: not absolute, no
// drive, no empty, "." or ".." folder.
bool StaysInsideProject(const QString& relativePath);
// The relative path as a path below the project folder on this system.
QString LocalPath(const QString& projectFolder, const QString& relativePath);

enum class AddResult {
    Added,
    Duplicate,
    Outside,
    TooLong,
    // An entry would read back as another path (see Keeps).
    NotExact,
    // One of the programs' own files (core/OwnFiles.h).
    OwnFile,
};

// What a file's LastPublished holds once it is published: its modification
// time to the millisecond and its size, in hexadecimal ("18c6e2f01a4-1f3"),
// so that a change saved in the same minute or second as the publishing is
// seen. A stamp of an older writer (the time to the minute) or one cut to
// the field's width (a file of 4 GB or more) never equals a new stamp: such
// a file is published again, never left out.
QString PublishStamp(const QFileInfo& file);

} // namespace projectfile

class ProjectFile;

namespace projectfile {
// See below; it enters records straight into the file's bytes.
AddResult AddScanned(ProjectFile& file, QByteArrayView relative);
} // namespace projectfile

// One project file read whole. Changes are made to the records in memory
// and written back as a new file that replaces the old one; a file that was
// not read cleanly (not a whole number of records, no header, an earlier
// version) is never written back.
class ProjectFile {
public:
    struct UsedEntry {
        int record = 0;
        ProjectFileEntry entry;
    };

    // Reads the file; a read error reaches the caller as platform::VbError.
    static ProjectFile Read(const QString& path);
    // A new project of the header alone, not yet written.
    static ProjectFile Create(const QString& path, const ProjectHeader& header);

    const QString& Path() const { return m_path; }
    const ProjectHeader& Header() const { return m_header; }
    int RecordCount() const { return m_count; }
    // Whether the file can be written back: whole records, a header, a
    // version that is accepted.
    bool Sound() const;
    // Whether the file on disk is still the one that was read: the same file
    // (every writer of projects puts a new one in its place), of the same
    // size and times. False for a file not read.
    bool Unchanged() const;

    // The record's fields as stored, each padded to its width.
    ProjectFileEntry Entry(int record) const;
    // The record's relative path, trimmed, read without its other fields.
    QString RelativePathOf(int record) const;
    // The same as the stored Windows-1252 bytes, without decoding them.
    QByteArrayView RelativePathBytes(int record) const;
    // The entries with a relative path, in record order, each relative
    // path as RelativePathOf reads it.
    QList<UsedEntry> UsedEntries() const;
    // The first entry whose relative path is exactly this one (paths compare
    // as the file system does: with regard to case); 0 when none.
    int FindEntry(const QString& relativePath) const;
    // The first entry whose relative path, trimmed, with "\" between
    // folders and as Windows-1252 bytes, is exactly key; 0 when none.
    int FindEncoded(QByteArrayView key) const;
    // Whether an entry's relative path is key (as FindEncoded takes it). A
    // folder walk asks for its files in the order a walk once entered them,
    // so the record after the last one found is tried first.
    bool Lists(QByteArrayView key) const;
    // The first free record, or the record after the last.
    int FreeRecord() const;
    // Replaces a record (RecordCount() + 1 appends one).
    void SetEntry(int record, const ProjectFileEntry& entry);
    // Replaces the header record.
    void SetHeader(const ProjectHeader& header);
    // Sets room aside for this many records, so that adding records up to
    // that number never moves the ones already made. Room not filled takes
    // address space only.
    void Reserve(int records);

    // Writes the records back (new file, then renamed over the old one).
    // Throws platform::VbError when the file was not read soundly.
    void Write() const;

private:
    friend projectfile::AddResult projectfile::AddScanned(ProjectFile& file, QByteArrayView relative);

    bool isFree(int record) const;
    // The record's bytes, the file grown with blank records to hold it.
    char* place(int record);
    void reserveBytes(qsizetype bytes);
    // Keeps the count, the free records and the index after a record was
    // given the relative path key (empty: freed); before is its old one.
    void placed(int record, const QByteArray& before, QByteArrayView key);
    // Enters a file whose fields are already Windows-1252 bytes: key its
    // relative path, the name starting at nameAt. False for a duplicate.
    bool addEncoded(QByteArrayView key, qsizetype nameAt);
    struct Slot {
        size_t hash = 0;
        int record = 0; // 0: empty
    };
    // Where the record's trimmed relative path lies in its field, read from
    // the bytes, and kept once read, so that each scan of a large project
    // does not read every field through its padding. A span is read when
    // its record is first asked for, while the record is at hand in the
    // cache; learnSpans() reads every one not read yet.
    quint32 spanOf(int record) const;
    void trackSpans() const;
    void learnSpans() const;
    // The first record whose path is key, by a pass over the records.
    int scanFor(QByteArrayView key) const;
    void index() const;
    // The slot that holds key, or the empty one where it would go.
    Slot& slotOf(QByteArrayView key, size_t hash) const;
    // Enters the record under its key, which the table does not hold.
    void insert(int record, QByteArrayView key, size_t hash) const;

    QString m_path;
    QByteArray m_bytes;
    ProjectHeader m_header;
    int m_count = 0;
    bool m_sound = false; // as read: later changes in memory do not mend it
    // What the file on disk was when it was about to be read.
    struct Identity {
        quint64 device = 0, inode = 0;
        qint64 size = -1, modified = 0, changed = 0; // times in ns
        bool operator==(const Identity&) const = default;
    };
    static std::optional<Identity> identityOf(const QString& path);
    std::optional<Identity> m_identity;
    // The first record of each used relative path, an open-addressed table
    // of record numbers keyed by the path's bytes in m_bytes, built when
    // first asked, so that adding many files to a large project stays linear
    // and costs no text per record.
    mutable std::vector<Slot> m_slots;
    // Per record from 1: the path's offset in its field << 8 | its length,
    // or kUnknownSpan until it is read.
    static constexpr quint32 kUnknownSpan = 0xFFFFFFFF;
    mutable std::vector<quint32> m_spans;
    mutable bool m_spansKnown = false; // m_spans has a place for every record
    mutable int m_keys = 0;
    mutable bool m_indexed = false;
    // Look-ups answered by a pass over the records: a few cost less than
    // building the index, which is built once they are more.
    mutable int m_scans = 0;
    mutable int m_lastFound = 0; // Lists()'s last record found
    // No record below this one is free.
    mutable int m_freeFrom = 2;
};

// Adding one file to a project, as the add-files command and the
// synchronisation wizard do.
namespace projectfile {

struct Added {
    AddResult result = AddResult::Added;
    QString relativeFolder; // the new entry's folder, for the tree
};

// The entry of a file below the project folder: its relative path, folder
// and name. Empty when the file is not below the folder.
std::optional<ProjectFileEntry> EntryFor(const QString& fullPath, const QString& projectFolder);
// Whether an entry can hold the relative path and its file name whole:
// entries keep Windows-1252 text, which older readers look up byte by byte.
bool Storable(const QString& relativePath);
// Whether the file at this path below the project folder ("/" between
// folders, each name as the file system holds it) can stand in an entry
// for exactly that file, and for no other: Added when it can, else why
// not. An entry's path is read without the blanks at either end of its
// field and split at every "\" (and "/"), and a ":" marks another drive:
// a path with a blank (a space, a tab or line break, a no-break space) at
// either end, a name holding "\" or ":", or a folder named by blanks alone
// would be read back as another file (NotExact); a path or name longer
// than its field, or characters Windows-1252 lacks, are TooLong; the
// programs' own files are never part of a project (OwnFile).
AddResult Keeps(const QString& relative);
// Why a file or a new name cannot be entered, for a result other than
// Added and Duplicate: the end of a sentence naming it.
QString KeepsReason(AddResult result);
// Adds the entry for fullPath into the first free record or after the last
// record; a duplicate, a file outside the folder or one whose path Keeps
// refuses adds nothing.
Added AddEntry(ProjectFile& file, const QString& fullPath);
// AddEntry for a file a folder walk found below the project's folder, given
// as its path below that folder in the file system's bytes with "/"
// between folders. The same checks and the same entry; a plain ASCII path
// is entered without becoming text.
AddResult AddScanned(ProjectFile& file, QByteArrayView relative);
// Sets key to what FindEncoded looks for to find such a path; false when it
// holds characters a project file cannot store.
bool ScannedKey(QByteArrayView relative, QByteArray& key);
// The warning for a project file that is not written back (see Sound()).
QString DamagedWarning(const QString& projectFile);
// The warning for a result other than Added.
QString AddWarning(AddResult result, const QString& fullPath, const QString& projectFolder);
// The one warning naming the files that many additions left out.
QString LeftOutWarning(const QStringList& leftOut);

} // namespace projectfile
