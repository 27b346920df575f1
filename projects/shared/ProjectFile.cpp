/*
 * Reads, edits and writes a project file of fixed-length records. Record 1 is the header, and
 * every later record is an entry whose relative-path field is its key. The projectfile functions
 * encode and decode records, decide whether a path can be kept exactly, and word the warnings.
 * ProjectFile holds the whole file as one byte array edited in place. Look-ups use the trimmed
 * bytes of the path field: a per-record span cache tells where that text lies, the first sixteen
 * look-ups scan, and later ones use an open-addressing table built lazily and kept current by
 * placed. New records go through FreeRecord, place and placed in that order, and Write refuses a
 * file found unsound.
 */
#include "projects/shared/ProjectFile.h"

#include "core/FileHelpers.h"
#include "core/HugePages.h"
#include "core/OwnFiles.h"
#include "platform/Codec.h"
#include "platform/FileErrors.h"
#include "platform/RegularFile.h"
#include "platform/VbError.h"
#include "projects/shared/FixedRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Byte widths of Version, Name, Description, RemoteServer and LocalPublishFolder in record order,
// 653 bytes in all.
constexpr int kHeaderFieldWidths[] = {3, 50, 300, 50, 250};
// Byte widths of FileName, RelativePath, RelativeFolder, NotUsed, LastPublished and Reserved in
// record order, 800 bytes in all.
constexpr int kEntryFieldWidths[] = {50, 250, 250, 20, 20, 210};

// Offset of the header's reserved field: the 653 bytes of header text plus the three 16-bit
// integers EncodeHeader appends after them.
constexpr int kReservedAt = 659;

// A header whose text holds a character that Windows-1252 has not is
// written in UTF-8, with this mark at the start of its reserved field; every
// other header keeps the Windows-1252 bytes that earlier files have, and a
// file without the mark reads as one of them.
QByteArrayView utf8Mark() {
    return "\xEF\xBB\xBF";
}

// Reserved is checked as well, so a character Windows-1252 lacks in any of the six texts switches
// the whole header to UTF-8.
bool needsUtf8(const ProjectHeader& header) {
    for (const QString* text : {&header.Version, &header.Name, &header.Description, &header.RemoteServer,
                                &header.LocalPublishFolder, &header.Reserved})
        if (!platform::fitsCp1252(*text))
            return true;
    return false;
}

fixedrecord::Reader recordReader(const QByteArray& record) {
    return fixedrecord::Reader(record, projectfile::kRecordLength);
}

// The path field follows the file name field, and the folder field follows the path field, as in
// kEntryFieldWidths.
constexpr int kRelativePathAt = projectfile::kFileNameWidth;
constexpr int kRelativeFolderAt = kRelativePathAt + projectfile::kRelativePathWidth;

// The bytes whose characters QString::trimmed() takes away: the ASCII
// blanks and the no-break space.
bool isBlank(char c) {
    // '\t' through '\r' are the bytes 9 to 13.
    return c == ' ' || (c >= '\t' && c <= '\r') || uchar(c) == 0xA0;
}

// Returns a view into the same bytes and only moves its ends. Example: "  a\b" padded with spaces
// to the field's width gives a view of "a\b" starting 2 bytes in.
QByteArrayView trimmedBytes(QByteArrayView field) {
    const char* begin = field.data();
    const char* end = begin + field.size();
    // A path field is mostly padding: blanks are passed many at a time.
#ifdef __SSE2__
    const __m128i blanks = _mm_set1_epi8(' ');
    // Each round compares the last 16 bytes with spaces. A mask other than 0xFFFF means one byte
    // differs, and the byte loop below finishes, including tabs and no-break spaces this loop
    // never skips.
    while (end - begin >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, blanks)) != 0xFFFF)
            break;
        end -= 16;
    }
#else
    // The same as the SSE2 loop, eight bytes at a time, read through memcpy so that no alignment
    // is needed.
    constexpr quint64 kEightBlanks = 0x2020202020202020ULL;
    while (end - begin >= 8) {
        quint64 word;
        std::memcpy(&word, end - 8, 8);
        if (word != kEightBlanks)
            break;
        end -= 8;
    }
#endif
    // The end is trimmed first and then the start; an all-blank field ends as an empty view.
    while (end > begin && isBlank(end[-1]))
        --end;
    while (begin < end && isBlank(*begin))
        ++begin;
    return QByteArrayView(begin, end - begin);
}

// Keys compare and hash with a "/" from another writer read as "\".
char normalByte(char c) {
    return c == '/' ? '\\' : c;
}

size_t hashKey(QByteArrayView key) {
    // Each byte, after normalByte, is xored in and the hash multiplied, so "a/b" and "a\b" hash
    // alike. The final xor folds high bits into the low ones that pick the table slot.
    quint64 hash = 14695981039346656037ULL;
    for (const char c : key)
        hash = (hash ^ uchar(normalByte(c))) * 1099511628211ULL;
    return size_t(hash ^ (hash >> 29));
}

bool sameKey(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size())
        return false;
    // Identical bytes are settled by one memcmp; the byte loop runs only when they differ, to
    // accept a "/" against a "\".
    if (std::memcmp(a.data(), b.data(), size_t(a.size())) == 0)
        return true;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (normalByte(a[i]) != normalByte(b[i]))
            return false;
    return true;
}

// A path from a folder walk whose bytes are already those of its entry and
// for which AddEntry's checks come down to its lengths: printable ASCII
// (the same bytes in Windows-1252), no "\" (it would split the name) or
// ":" (a drive), no blank at either end and no folder of blanks alone
// (trimming would change the path). Anything else takes AddEntry's way.
bool plainRelative(QByteArrayView relative) {
    // Examples: "a/b.txt" passes. " a" fails. "a//b" fails at the second "/" because the part
    // before it is empty, "a/ /b" fails the same way, and "a/" fails on the final check.
    if (relative.isEmpty() || relative.front() == ' ' || relative.back() == ' ')
        return false;
    bool blankPart = true;
    for (const char c : relative) {
        if (uchar(c) < 0x20 || uchar(c) > 0x7E || c == '\\' || c == ':')
            return false;
        if (c == '/') {
            if (blankPart)
                return false;
            blankPart = true;
        } else if (c != ' ') {
            blankPart = false;
        }
    }
    return !blankPart;
}

} // namespace

namespace projectfile {

QByteArray EncodeHeader(const ProjectHeader& header) {
    const bool utf8 = needsUtf8(header);
    // The encoder is chosen once, so every text field of the header uses the same encoding.
    const auto field = utf8 ? fixedrecord::Utf8TextField : fixedrecord::TextField;
    QByteArray record;
    const QString* texts[] = {&header.Version, &header.Name, &header.Description, &header.RemoteServer,
                              &header.LocalPublishFolder};
    for (int i = 0; i < 5; ++i)
        record += field(*texts[i], kHeaderFieldWidths[i]);
    fixedrecord::AppendInteger(record, quint16(header.OnlyModified));
    fixedrecord::AppendInteger(record, quint16(header.PublishTo));
    fixedrecord::AppendInteger(record, quint16(header.PublishFormat));
    // The mark goes in before the reserved text, which then gets only the room left, so the record
    // is still exactly kRecordLength bytes.
    if (utf8)
        record.append(utf8Mark());
    record += field(header.Reserved, kRecordLength - record.size());
    return record;
}

ProjectHeader DecodeHeader(const QByteArray& record) {
    fixedrecord::Reader reader = recordReader(record);
    // std::min keeps the slice inside a short record; a record too short to hold the mark reads as
    // Windows-1252.
    const bool utf8 =
        QByteArrayView(record).sliced(std::min<qsizetype>(record.size(), kReservedAt)).startsWith(utf8Mark());
    const auto text = [&](int width) { return utf8 ? reader.utf8Text(width) : reader.text(width); };
    ProjectHeader header;
    QString* texts[] = {&header.Version, &header.Name, &header.Description, &header.RemoteServer,
                        &header.LocalPublishFolder};
    for (int i = 0; i < 5; ++i)
        *texts[i] = text(kHeaderFieldWidths[i]);
    header.OnlyModified = qint16(reader.integer());
    header.PublishTo = qint16(reader.integer());
    header.PublishFormat = qint16(reader.integer());
    if (utf8)
        reader.bytes(int(utf8Mark().size()));
    // The reserved width loses the mark's size, so reading stops at the record's end just as
    // EncodeHeader's last field did.
    header.Reserved = text(kRecordLength - kReservedAt - (utf8 ? int(utf8Mark().size()) : 0));
    return header;
}

QString HeaderLengthWarning(const ProjectHeader& header) {
    // The round trip shows what the encoder cut, in whichever encoding it picked. Both sides are
    // trimmed, since padding blanks are not a loss. Version is not checked.
    const ProjectHeader stored = DecodeHeader(EncodeHeader(header));
    struct Field {
        const QString ProjectHeader::*text;
        const char* caption;
        int width;
    };
    static constexpr Field fields[] = {
        {&ProjectHeader::Name, "project name", kHeaderFieldWidths[1]},
        {&ProjectHeader::Description, "description", kHeaderFieldWidths[2]},
        {&ProjectHeader::RemoteServer, "remote server's description", kHeaderFieldWidths[3]},
        {&ProjectHeader::LocalPublishFolder, "local publish folder", kHeaderFieldWidths[4]}};
    // Only the first field that differs is reported. Example: a 60-byte Name is stored as 50
    // bytes, so the message names 50.
    for (const Field& field : fields)
        if ((stored.*field.text).trimmed() != (header.*field.text).trimmed())
            return QStringLiteral("The ") + QLatin1String(field.caption) +
                   QStringLiteral(" is too long for the project file, which keeps %1 bytes for it; a "
                                  "character outside the Western European ones takes two to four of them.  "
                                  "Please shorten it.")
                       .arg(field.width);
    return QString();
}

QByteArray EncodeEntry(const ProjectFileEntry& entry) {
    const QString* texts[] = {&entry.FileName, &entry.RelativePath,  &entry.RelativeFolder,
                              &entry.NotUsed,  &entry.LastPublished, &entry.Reserved};
    QByteArray record;
    // Entries are always written as Windows-1252 text fields, unlike the header.
    for (int i = 0; i < 6; ++i)
        record += fixedrecord::TextField(*texts[i], kEntryFieldWidths[i]);
    return record;
}

ProjectFileEntry DecodeEntry(const QByteArray& record) {
    fixedrecord::Reader reader = recordReader(record);
    ProjectFileEntry entry;
    QString* texts[] = {&entry.FileName, &entry.RelativePath,  &entry.RelativeFolder,
                        &entry.NotUsed,  &entry.LastPublished, &entry.Reserved};
    for (int i = 0; i < 6; ++i)
        *texts[i] = reader.text(kEntryFieldWidths[i]);
    return entry;
}

qint64 RecordCount(qint64 length) {
    return fixedrecord::RecordCount(length, kRecordLength);
}

double VersionNumber(const QString& version) {
    // Examples: "4.01 beta" gives 4.01, " .5" gives 0.5, and "v4" does not match and gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch match = number.match(version);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

bool VersionAccepted(const QString& version) {
    return VersionNumber(version) >= 4;
}

QString PublishStamp(const QFileInfo& file) {
    // Modification time in milliseconds and size, both in hex; example: a 255-byte file ends in
    // "-ff". A change in either one changes the stamp.
    return QString::number(file.lastModified().toMSecsSinceEpoch(), 16) + u'-' +
           QString::number(file.size(), 16);
}

QString VersionWarning(const QString& projectFile) {
    return QStringLiteral("The project ") + projectFile +
           QStringLiteral(" was created in an earlier version of Tamvex and is not compatible with the new "
                          "project file format.  Please recreate this project using this version of Tamvex.");
}

QString NormalRelative(const QString& relativePath) {
    return QString(relativePath).replace(u'/', u'\\');
}

QString FolderPart(const QString& relativePath) {
    // Example: "a\b\c.txt" gives "a\b\", and "c.txt" gives an empty folder. Only "\" counts, so a
    // path must be normalized first.
    const qsizetype slash = relativePath.lastIndexOf(u'\\');
    return slash < 0 ? QString() : relativePath.left(slash + 1);
}

bool StaysInsideProject(const QString& relativePath) {
    const QString path = NormalRelative(relativePath);
    // A path ending in "\" splits into an empty last part and is refused as well.
    if (path.isEmpty() || path.startsWith(u'\\') || path.contains(u':'))
        return false;
    for (const QString& part : path.split(u'\\'))
        if (part.trimmed().isEmpty() || part == u"." || part == u"..")
            return false;
    return true;
}

QString LocalPath(const QString& projectFolder, const QString& relativePath) {
    QString path = NormalRelative(relativePath);
    path.replace(u'\\', u'/');
    // No separator is added, so projectFolder must already end in "/".
    return projectFolder + path;
}

namespace {

// The path of a file below the folder, "/" between folders; empty when the
// file is not below it.
std::optional<QString> relativeBelow(const QString& fullPath, const QString& projectFolder) {
    // The trailing "/" keeps "/proj2/x" from passing as below "/proj".
    const QString folder = QDir::cleanPath(projectFolder) + u'/';
    const QString file = QDir::cleanPath(fullPath);
    if (!file.startsWith(folder) || file.size() == folder.size())
        return std::nullopt;
    return file.mid(folder.size());
}

ProjectFileEntry entryOf(const QString& relative) {
    ProjectFileEntry entry;
    // Example: "sub/a.txt" gives path "sub\a.txt", folder "sub\" and name "a.txt".
    entry.RelativePath = QString(relative).replace(u'/', u'\\');
    entry.RelativeFolder = FolderPart(entry.RelativePath);
    entry.FileName = entry.RelativePath.mid(entry.RelativeFolder.size());
    return entry;
}

// The characters an entry's field loses at either end when it is read
// (those QString::trimmed() takes that Windows-1252 holds).
bool blankAtEnd(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r') || u == 0xA0;
}

} // namespace

std::optional<ProjectFileEntry> EntryFor(const QString& fullPath, const QString& projectFolder) {
    const std::optional<QString> relative = relativeBelow(fullPath, projectFolder);
    return relative ? std::optional(entryOf(*relative)) : std::nullopt;
}

namespace {

// A field that would be cut or would lose characters names another file.
bool fits(const QString& value, int width) {
    bool lossless = true;
    // toCp1252 clears lossless when a character has no byte. Both that flag and the byte length
    // must pass.
    return platform::toCp1252(value, &lossless).size() <= width && lossless;
}

} // namespace

bool Storable(const QString& relativePath) {
    const QString path = QString(relativePath).replace(u'/', u'\\');
    // The whole path is held to the path width, and the name after its last "\" to the name width.
    return fits(path, kRelativePathWidth) && fits(path.mid(FolderPart(path).size()), kFileNameWidth);
}

AddResult Keeps(const QString& relative) {
    // The order of the checks decides which reason is reported: Outside, then OwnFile, then
    // NotExact, then TooLong. Example: "a//b" is Outside and " a.txt" is NotExact.
    const QStringList names = relative.split(u'/');
    for (const QString& name : names)
        if (name.isEmpty() || name == u"." || name == u"..")
            return AddResult::Outside;
    if (modMain::IsOwnFileName(names.last()))
        return AddResult::OwnFile;
    if (blankAtEnd(relative.front()) || blankAtEnd(relative.back()) || relative.contains(u'\\') ||
        relative.contains(u':'))
        return AddResult::NotExact;
    // A folder of blanks alone, as in "a/  /b", would trim to nothing when read back.
    for (const QString& name : names)
        if (name.trimmed().isEmpty())
            return AddResult::NotExact;
    return Storable(relative) ? AddResult::Added : AddResult::TooLong;
}

QString KeepsReason(AddResult result) {
    switch (result) {
    case AddResult::Outside:
        return QStringLiteral("it does not lie within the main project folder.");
    case AddResult::TooLong:
        return QStringLiteral("its path within the project folder is longer than 250 characters, its name "
                              "longer than 50, or it holds characters that a project file cannot store.");
    case AddResult::NotExact:
        return QStringLiteral("a project file cannot keep its path exactly, so the project would stand for "
                              "another file: a path with a blank at either end, a name holding \"\\\" or "
                              "\":\", or a folder named by blanks alone.");
    case AddResult::OwnFile:
        return QStringLiteral("it is a temporary file of Tamvex's own, which is never part of a project.");
    case AddResult::Added:
    case AddResult::Duplicate:
        break;
    }
    return QString();
}

Added AddEntry(ProjectFile& file, const QString& fullPath) {
    const std::optional<QString> relative = relativeBelow(fullPath, QFileInfo(file.Path()).absolutePath());
    if (!relative)
        return {AddResult::Outside, {}};
    if (const AddResult refused = Keeps(*relative); refused != AddResult::Added)
        return {refused, {}};
    const ProjectFileEntry entry = entryOf(*relative);
    // The look-up treats "/" and "\" as equal, so a path that differs only in its separators is a
    // Duplicate.
    if (file.FindEntry(entry.RelativePath) != 0)
        return {AddResult::Duplicate, {}};
    // FreeRecord may hand back a blank record in the middle rather than one past the end.
    file.SetEntry(file.FreeRecord(), entry);
    return {AddResult::Added, entry.RelativeFolder};
}

AddResult AddScanned(ProjectFile& file, QByteArrayView relative) {
    // A path that fails the quick check goes the full way: the full path is rebuilt from the
    // project folder, with decodeName turning the file system's bytes into text.
    if (!plainRelative(relative))
        return AddEntry(file, QFileInfo(file.Path()).absolutePath() + u'/' +
                                  QFile::decodeName(relative.toByteArray()))
            .result;
    // For a plain path the bytes themselves are the key, since printable ASCII is the same in
    // Windows-1252, and byte lengths are character lengths.
    QByteArray key = relative.toByteArray();
    key.replace('/', '\\');
    // Without a folder, lastIndexOf gives -1 and nameAt becomes 0.
    const qsizetype nameAt = key.lastIndexOf('\\') + 1;
    if (modMain::IsOwnFileName(QByteArrayView(key).sliced(nameAt)))
        return AddResult::OwnFile;
    if (key.size() > kRelativePathWidth || key.size() - nameAt > kFileNameWidth)
        return AddResult::TooLong;
    // addEncoded makes its own duplicate look-up and returns false without writing.
    return file.addEncoded(key, nameAt) ? AddResult::Added : AddResult::Duplicate;
}

bool ScannedKey(QByteArrayView relative, QByteArray& key) {
    // ASCII bytes are copied as they are. Anything else is decoded from the file system's encoding
    // and turned into Windows-1252, and false means some character cannot be stored, so key is of
    // no use.
    bool ascii = true;
    for (const char c : relative)
        ascii = ascii && uchar(c) < 0x80;
    key.truncate(0);
    if (ascii) {
        key.append(relative);
    } else {
        bool lossless = true;
        key = platform::toCp1252(QFile::decodeName(relative.toByteArray()), &lossless);
        if (!lossless)
            return false;
    }
    key.replace('/', '\\');
    return true;
}

QString DamagedWarning(const QString& projectFile) {
    return QStringLiteral("The project file ") + projectFile +
           QStringLiteral(" is damaged or of another version.  It was not changed.");
}

QString AddWarning(AddResult result, const QString& fullPath, const QString& projectFolder) {
    switch (result) {
    case AddResult::Duplicate:
        return QStringLiteral("The file ") + fullPath + QStringLiteral(" already exists in the project.");
    case AddResult::Outside:
        return QStringLiteral("The file ") + fullPath +
               QStringLiteral(" does not exist within the main project folder ") + projectFolder +
               QStringLiteral(".  It cannot be added to this project.");
    case AddResult::TooLong:
    case AddResult::NotExact:
    case AddResult::OwnFile:
        return QStringLiteral("The file ") + fullPath + QStringLiteral(" cannot be added to this project: ") +
               KeepsReason(result);
    case AddResult::Added:
        break;
    }
    return QString();
}

QString LeftOutWarning(const QStringList& leftOut) {
    // A box cannot show thousands of lines; the first ones and a count.
    constexpr qsizetype kShown = 20;
    // Example: 25 paths list the first 20 and then "... and 5 more."
    QString text = QStringLiteral("These files were left out of the project: a project file cannot keep "
                                  "their paths exactly (longer than 250 characters, a name longer than 50, "
                                  "characters it cannot store, a blank at either end, or a name holding "
                                  "\"\\\" or \":\"):\n") +
                   leftOut.mid(0, kShown).join(u'\n');
    if (leftOut.size() > kShown)
        text += QStringLiteral("\n... and ") + QString::number(leftOut.size() - kShown) +
                QStringLiteral(" more.");
    return text;
}

} // namespace projectfile

namespace {

// The file whole, as platform::ReadRegularFile reads it, into memory that
// may be mapped in large pages: a project of 50,000 entries is 40 MB, and
// faulting it in page by page costs as much as reading it.
QByteArray readProject(const QString& path) {
    QFile file;
    struct stat st {};
    if (!platform::OpenRegularFile(file, path, &st))
        throw platform::fileError(path, errno);
    // Below 8 MB, readAll alone reads the file.
    constexpr qint64 kLargePages = qint64(8) << 20;
    QByteArray bytes;
    // The array is sized from stat and huge pages are asked for before the reads touch it. The
    // loop stops at the end of the file or at an error.
    if (st.st_size >= kLargePages) {
        bytes.resize(qsizetype(st.st_size));
        AskHugePages(bytes.data(), bytes.data() + bytes.size());
        qsizetype done = 0;
        while (done < bytes.size()) {
            const qint64 n = file.read(bytes.data() + done, bytes.size() - done);
            if (n <= 0)
                break;
            done += qsizetype(n);
        }
        // The file may have shrunk since it was looked at.
        bytes.truncate(done);
    }
    // A small file whole, or what a large one grew by since.
    bytes += file.readAll();
    // An error after partial data still throws, so a short read never passes as a whole file.
    if (file.error() != QFileDevice::NoError)
        throw platform::fileError(path, EIO);
    return bytes;
}

} // namespace

ProjectFile ProjectFile::Read(const QString& path) {
    ProjectFile project;
    project.m_path = path;
    // Taken before the read: a change made while reading makes the file
    // differ from it, never the other way round.
    project.m_identity = identityOf(path);
    project.m_bytes = readProject(path);
    project.m_count = int(projectfile::RecordCount(project.m_bytes.size()));
    project.m_header = projectfile::DecodeHeader(project.m_bytes.left(projectfile::kRecordLength));
    // An empty file, a length that is not a whole number of records, or a version below 4 makes
    // the project unsound, and Write then refuses it.
    project.m_sound = !project.m_bytes.isEmpty() &&
                      project.m_bytes.size() % projectfile::kRecordLength == 0 &&
                      projectfile::VersionAccepted(project.m_header.Version);
    return project;
}

ProjectFile ProjectFile::Create(const QString& path, const ProjectHeader& header) {
    ProjectFile project;
    project.m_path = path;
    project.m_header = header;
    project.m_bytes = projectfile::EncodeHeader(header);
    // Only the header record exists. No identity is taken, so Unchanged reports false for a
    // created project.
    project.m_count = 1;
    project.m_sound = projectfile::VersionAccepted(header.Version);
    return project;
}

bool ProjectFile::Sound() const {
    return m_sound;
}

std::optional<ProjectFile::Identity> ProjectFile::identityOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    constexpr qint64 kNs = 1000000000;
    // Times are joined into nanoseconds; example: tv_sec 2 and tv_nsec 5 give 2000000005. Device
    // and inode notice a replaced file even when size and times agree.
    return Identity{quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
                    qint64(st.st_mtim.tv_sec) * kNs + st.st_mtim.tv_nsec,
                    qint64(st.st_ctim.tv_sec) * kNs + st.st_ctim.tv_nsec};
}

bool ProjectFile::Unchanged() const {
    return m_identity && identityOf(m_path) == m_identity;
}

ProjectFileEntry ProjectFile::Entry(int record) const {
    // Records count from 1 and record 1 is the header, so entries start at record 2, at offset
    // (record - 1) * kRecordLength.
    return projectfile::DecodeEntry(
        m_bytes.mid(qsizetype(record - 1) * projectfile::kRecordLength, projectfile::kRecordLength));
}

QList<ProjectFile::UsedEntry> ProjectFile::UsedEntries() const {
    QList<UsedEntry> used;
    for (int record = 2; record <= m_count; ++record) {
        if (isFree(record))
            continue;
        ProjectFileEntry entry = Entry(record);
        // The path comes from the same trimmed bytes the look-ups compare, so it matches what
        // FindEntry finds.
        entry.RelativePath = RelativePathOf(record);
        used.append({record, std::move(entry)});
    }
    return used;
}

void ProjectFile::index() const {
    if (m_indexed)
        return;
    // Example: m_count 100 grows the size from 64 to 128 to 256. That is at least twice the record
    // count and a power of two, so a mask can pick the slot.
    size_t size = 64;
    while (size < 2 * size_t(m_count))
        size *= 2;
    m_slots.assign(size, Slot());
    m_keys = 0;
    m_indexed = true;
    // In record order: a later duplicate keeps the first record.
    for (int record = 2; record <= m_count; ++record) {
        const QByteArrayView key = RelativePathBytes(record);
        if (key.isEmpty())
            continue;
        // The table is large enough for every record: no growing here.
        const size_t hash = hashKey(key);
        Slot& slot = slotOf(key, hash);
        // A filled slot means the same path from an earlier record, which keeps its place; m_keys
        // counts distinct paths only.
        if (slot.record == 0) {
            slot = {hash, record};
            ++m_keys;
        }
    }
}

ProjectFile::Slot& ProjectFile::slotOf(QByteArrayView key, size_t hash) const {
    // Linear probing wraps with the mask. The loop ends because the table is never more than half
    // full: index sizes it so, and insert grows it first.
    const size_t mask = m_slots.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = m_slots[at];
        // The hash spares reading the records of other paths.
        if (slot.record == 0 || (slot.hash == hash && sameKey(RelativePathBytes(slot.record), key)))
            return slot;
    }
}

void ProjectFile::insert(int record, QByteArrayView key, size_t hash) const {
    // At most half full, so that a look-up meets an empty slot soon.
    if (2 * (m_keys + 1) > int(m_slots.size())) {
        // Slots are placed again by their stored hashes, so no record is read; empty slots are
        // skipped.
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        for (const Slot& kept : old) {
            size_t at = kept.hash & mask;
            while (kept.record != 0 && m_slots[at].record != 0)
                at = (at + 1) & mask;
            if (kept.record != 0)
                m_slots[at] = kept;
        }
    }
    // For a new key, slotOf returns the empty slot where probing stopped.
    slotOf(key, hash) = {hash, record};
    ++m_keys;
}

int ProjectFile::FindEntry(const QString& relativePath) const {
    const QString wanted = projectfile::NormalRelative(relativePath);
    bool lossless = true;
    // A path with a character Windows-1252 lacks can match no record, so 0 is returned without a
    // search.
    const QByteArray key = platform::toCp1252(wanted, &lossless);
    // Every stored path decodes to characters Windows-1252 has.
    return wanted.isEmpty() || !lossless ? 0 : FindEncoded(key);
}

int ProjectFile::FindEncoded(QByteArrayView key) const {
    // The counter only counts up: after 16 scans every look-up goes through the table, which is
    // built again whenever placed drops it.
    constexpr int kScansBeforeIndex = 16;
    if (key.isEmpty())
        return 0;
    if (!m_indexed && m_scans < kScansBeforeIndex) {
        ++m_scans;
        return scanFor(key);
    }
    index();
    return slotOf(key, hashKey(key)).record;
}

quint32 ProjectFile::spanOf(int record) const {
    const qsizetype at = qsizetype(record - 1) * projectfile::kRecordLength + kRelativePathAt;
    // A record out of range gives 0, the same as an empty path at offset 0.
    if (record < 1 || at + projectfile::kRelativePathWidth > m_bytes.size())
        return 0;
    const QByteArrayView field = QByteArrayView(m_bytes).sliced(at, projectfile::kRelativePathWidth);
    const QByteArrayView path = trimmedBytes(field);
    // The offset inside the field goes above the low 8 bits and the length into them. Example: a
    // path 2 bytes in and 3 bytes long gives (2 << 8) | 3 = 515. Both parts stay below 256 for a
    // 250-byte field.
    return quint32(path.data() - field.data()) << 8 | quint32(path.size());
}

void ProjectFile::trackSpans() const {
    if (m_spansKnown)
        return;
    // One span for each record counted so far, all unknown until a record is first looked at.
    m_spans.assign(size_t(std::max(m_count, 0)), kUnknownSpan);
    m_spansKnown = true;
}

void ProjectFile::learnSpans() const {
    trackSpans();
    for (int record = 1; record <= int(m_spans.size()); ++record)
        if (m_spans[size_t(record - 1)] == kUnknownSpan)
            m_spans[size_t(record - 1)] = spanOf(record);
}

int ProjectFile::scanFor(QByteArrayView key) const {
    learnSpans();
    // The low byte holds the length, so records of another length are skipped without reading
    // their bytes.
    for (int record = 2; record <= int(m_spans.size()); ++record)
        if ((m_spans[size_t(record - 1)] & 0xFF) == quint32(key.size()) &&
            sameKey(RelativePathBytes(record), key))
            return record;
    return 0;
}

bool ProjectFile::Lists(QByteArrayView key) const {
    // The record after the last hit is tried first: a walk in record order hits it with one
    // comparison. next >= 2 keeps the header out.
    const int next = m_lastFound + 1;
    if (!key.isEmpty() && next >= 2 && next <= m_count && sameKey(RelativePathBytes(next), key)) {
        m_lastFound = next;
        // A walk in the order the project was made asks for the record
        // after this one next: its path is fetched while the walk goes on.
        if (next < m_count)
            __builtin_prefetch(m_bytes.constData() + qsizetype(next) * projectfile::kRecordLength +
                               kRelativePathAt);
        return true;
    }
    const int record = FindEncoded(key);
    // A hit moves m_lastFound, so a walk carries on from wherever it was found.
    if (record != 0)
        m_lastFound = record;
    return record != 0;
}

QByteArrayView ProjectFile::RelativePathBytes(int record) const {
    trackSpans();
    // A record beyond the known spans reads as an empty path, which is the same as a free one.
    if (record < 1 || record > int(m_spans.size()))
        return {};
    quint32& known = m_spans[size_t(record - 1)];
    if (known == kUnknownSpan)
        known = spanOf(record);
    const quint32 span = known;
    const qsizetype at = qsizetype(record - 1) * projectfile::kRecordLength + kRelativePathAt + (span >> 8);
    // The view points into m_bytes and lasts only until they are next written or grown.
    return QByteArrayView(m_bytes.constData() + at, span & 0xFF);
}

QString ProjectFile::RelativePathOf(int record) const {
    return platform::fromCp1252(RelativePathBytes(record));
}

bool ProjectFile::isFree(int record) const {
    return RelativePathBytes(record).isEmpty();
}

int ProjectFile::FreeRecord() const {
    // m_freeFrom only moves forward here, past used records; placed moves it back. Example: ten
    // records all used gives 11.
    for (; m_freeFrom <= m_count; ++m_freeFrom)
        if (isFree(m_freeFrom))
            return m_freeFrom;
    return m_count + 1;
}

char* ProjectFile::place(int record) {
    const qsizetype at = qsizetype(record - 1) * projectfile::kRecordLength;
    // The array grows by half again each time, or to exactly what is needed when that is more.
    if (m_bytes.size() < at + projectfile::kRecordLength) {
        // Grown by half again, so that adding record after record stays linear.
        if (m_bytes.capacity() < at + projectfile::kRecordLength)
            reserveBytes(std::max(at + projectfile::kRecordLength, m_bytes.size() * 3 / 2));
        // Padding with spaces makes every record skipped over read as blank.
        m_bytes.resize(at + projectfile::kRecordLength, ' ');
    }
    // Records added in between are blank: their paths are empty.
    if (m_spansKnown && m_spans.size() < size_t(record))
        m_spans.resize(size_t(record), 0);
    return m_bytes.data() + at;
}

void ProjectFile::Reserve(int records) {
    // Only capacity changes; size and record count stay as they are.
    const qsizetype bytes = qsizetype(records) * projectfile::kRecordLength;
    if (m_bytes.capacity() < bytes)
        reserveBytes(bytes);
}

void ProjectFile::reserveBytes(qsizetype bytes) {
    m_bytes.reserve(bytes);
    // Taken 4 KB at a time, the fresh room of a large project costs more to
    // fault in, and later to copy into the file, than all else a walk does
    // (core/HugePages.h).
    AskHugePages(m_bytes.data() + m_bytes.size(), m_bytes.data() + m_bytes.capacity());
}

void ProjectFile::placed(int record, const QByteArray& before, QByteArrayView key) {
    if (m_spansKnown)
        m_spans[size_t(record - 1)] = spanOf(record);
    // A blank entry, or blank records between the old end and this one.
    if (key.isEmpty())
        m_freeFrom = std::min(m_freeFrom, record);
    // When a record lands past the end, the records in between are blank. Example: count 5 and
    // record 8 leave m_freeFrom at most 6.
    m_freeFrom = std::min(m_freeFrom, m_count + 1);
    m_count = std::max(m_count, record);
    if (!m_indexed)
        return;
    if (!before.isEmpty()) {
        // A path whose first record changes is found again at the next look-up.
        const int first = slotOf(before, hashKey(before)).record;
        if (first == record || first == 0) {
            m_indexed = false;
            return;
        }
    }
    if (key.isEmpty())
        return;
    const size_t hash = hashKey(key);
    Slot& first = slotOf(key, hash);
    // A new path is inserted. For a path already held, the lower record number wins, keeping the
    // rule that a path's first record is the one found.
    if (first.record == 0)
        insert(record, key, hash);
    else if (first.record > record)
        first.record = record;
}

void ProjectFile::SetEntry(int record, const ProjectFileEntry& entry) {
    // Copied, since a view would see the new bytes once the memcpy below has run.
    const QByteArray before = RelativePathBytes(record).toByteArray();
    const QByteArray bytes = projectfile::EncodeEntry(entry);
    std::memcpy(place(record), bytes.constData(), projectfile::kRecordLength);
    // The key is taken from the encoded bytes, so it is exactly what RelativePathBytes will return
    // for this record.
    placed(record, before,
           trimmedBytes(QByteArrayView(bytes).sliced(kRelativePathAt, projectfile::kRelativePathWidth)));
}

bool ProjectFile::addEncoded(QByteArrayView key, qsizetype nameAt) {
    if (FindEncoded(key) != 0)
        return false;
    const int record = FreeRecord();
    char* bytes = place(record);
    // Blanking first makes the other fields, and the padding after each written part, spaces.
    // Example: key "sub\a.txt" with nameAt 4 writes the name "a.txt", the whole path and the
    // folder "sub\".
    std::memset(bytes, ' ', projectfile::kRecordLength);
    std::memcpy(bytes, key.data() + nameAt, size_t(key.size() - nameAt));
    std::memcpy(bytes + kRelativePathAt, key.data(), size_t(key.size()));
    std::memcpy(bytes + kRelativeFolderAt, key.data(), size_t(nameAt));
    // No old path is passed, since FreeRecord only returns a record without one.
    placed(record, QByteArray(), key);
    return true;
}

void ProjectFile::SetHeader(const ProjectHeader& header) {
    // An empty buffer gets record 1 first, so the header always goes at offset 0. m_sound is left
    // as it was.
    if (m_bytes.size() < projectfile::kRecordLength)
        m_bytes.resize(projectfile::kRecordLength, ' ');
    m_bytes.replace(0, projectfile::kRecordLength, projectfile::EncodeHeader(header));
    m_header = header;
    m_count = std::max(m_count, 1);
}

void ProjectFile::Write() const {
    if (!Sound())
        throw platform::VbError(57, projectfile::DamagedWarning(m_path));
    modMain::WriteWholeBytes(m_path, m_bytes);
}
