/*
 * Walks a folder tree through open descriptors and hands each accepted file's path, relative to
 * the root and as raw bytes, to a callback. Files pass through a skipped name, an extension list
 * and the program's own file names. Walker keeps one relative-path buffer, appending a name on the
 * way in and truncating it on the way back. A Listing read earlier and kept in Listings, keyed by
 * device and inode, replaces reading a folder only while the folder's times match it and lie well
 * before it was taken. Stop and status callbacks are polled once per entry, and status lines are
 * throttled.
 */
#include "Dev/Plugins/common/FolderScan.h"

#include "core/OwnFiles.h"
#include "platform/VbConvert.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderScan {

namespace {

constexpr qint64 kStatusInterval = 40; // ms between two status lines
// File-system times are kept in coarse ticks: a change in the same tick as
// a listing, just after it, may leave the folder's times as they were. A
// listing is taken again only for folders whose times lie well before it.
constexpr qint64 kSettled = 2'000'000'000; // ns

qint64 nanoseconds(const timespec& time) {
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// 32-bit FNV-1a over the raw bytes, so equal names always land in the same Listing slot.
quint32 nameHash(QByteArrayView name) {
    quint32 h = 2166136261U;
    for (const char c : name)
        h = (h ^ uchar(c)) * 16777619U;
    return h;
}

bool isAscii(QByteArrayView bytes) {
    for (const char c : bytes)
        if (uchar(c) >= 0x80)
            return false;
    return true;
}

bool isAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Names are turned into text only where text is needed: for status lines, and for comparisons that
// are not plain ASCII.
QString decoded(QByteArrayView name) {
    return QFile::decodeName(name.toByteArray());
}

// The extension test on a name's bytes. Between ASCII texts a comparison
// without regard to case is one of lower-case bytes; anything else is
// decoded and goes through ExtensionTaken.
class ExtensionTest {
public:
    explicit ExtensionTest(const QString& extensions)
        : m_list(extensions), m_ascii(isAscii(extensions)), m_lower(extensions.toLatin1().toLower()) {}

    // Example: "Photo.JPG" builds the needle "*.jpg;", which is found in a lower-cased list
    // "*.gif;*.jpg;". A name without a dot builds "*.;", the same pattern ExtensionTaken looks
    // for.
    bool takes(QByteArrayView name) {
        if (!m_ascii || !isAscii(name))
            return ExtensionTaken(m_list, decoded(name));
        const qsizetype dot = name.lastIndexOf('.');
        m_needle.truncate(0); // keeps its memory, unlike clear()
        m_needle.append("*.");
        if (dot >= 0)
            for (const char c : name.sliced(dot + 1))
                m_needle.append(char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c));
        m_needle.append(';');
        return m_lower.contains(m_needle);
    }

private:
    QString m_list;
    bool m_ascii;
    QByteArray m_lower;
    QByteArray m_needle;
};

// The name passed over in every folder, compared as ExtensionTest compares.
class SkipTest {
public:
    explicit SkipTest(const QString& name) : m_name(name), m_ascii(isAscii(name)), m_bytes(name.toLatin1()) {}

    // An empty SkipName matches nothing. Between ASCII names, equal length plus a case-blind byte
    // comparison is the whole test.
    bool matches(QByteArrayView name) const {
        if (m_name.isEmpty())
            return false;
        if (m_ascii && isAscii(name))
            return name.size() == m_bytes.size() &&
                   qstrnicmp(name.data(), m_bytes.constData(), name.size()) == 0;
        return decoded(name).compare(m_name, Qt::CaseInsensitive) == 0;
    }

private:
    QString m_name;
    bool m_ascii;
    QByteArray m_bytes;
};

// Holds references to root, options and take, so these must outlive it; Walk keeps them alive for
// the whole walk.
struct Walker {
    const QString& root;
    const Options& options;
    const std::function<void(QByteArrayView)>& take;
    ExtensionTest extensions;
    SkipTest skip;
    StatusThrottle throttle;
    QByteArray relative; // of the folder listed: empty, or ending in "/"
    bool stopped = false;

    Walker(const QString& root, const Options& options, const std::function<void(QByteArrayView)>& take)
        : root(root), options(options), take(take), extensions{options.Extensions}, skip{options.SkipName} {}

    // The full path is decoded and built only when the throttle lets a line through.
    void status(QByteArrayView name) {
        if (options.Status && throttle.Due())
            options.Status(root + decoded(relative) + decoded(name));
    }

    // Lists the folder open as fd and closes it.
    void walk(int fd) {
        struct stat st {};
        // The kept listing is used only when Kept is set, fstat succeeds and Current accepts the
        // folder's present times; otherwise the folder is read from disk.
        const Listing* kept = options.Kept && ::fstat(fd, &st) == 0 ? options.Kept->Current(st) : nullptr;
        if (kept) {
            for (qsizetype i = 0; i < kept->Count() && !stopped; ++i)
                look(fd, kept->Name(i).data(), kept->Type(i));
            ::close(fd);
            return;
        }
        // When fdopendir succeeds it owns fd and closedir closes it; when it fails, fd has to be
        // closed here.
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            return;
        }
        while (!stopped) {
            const dirent* entry = ::readdir(dir);
            if (!entry)
                break;
            // dirfd gives back the listed folder's descriptor, so the *at calls below resolve
            // names inside it.
            look(::dirfd(dir), entry->d_name, entry->d_type);
        }
        ::closedir(dir);
    }

    void look(int folder, const char* name, unsigned char type) {
        const QByteArrayView bytes(name);
        if (bytes == "." || bytes == "..")
            return;
        // Polled before every entry except "." and ".."; once set, both loops in walk end.
        stopped = options.Stopped && options.Stopped();
        if (stopped)
            return;
        status(bytes);
        visit(folder, name, type);
    }

    void visit(int folder, const char* name, unsigned char type) {
        struct stat st {};
        // Some file systems leave d_type unknown; the entry is then looked up without following
        // links. An entry that has vanished is passed over.
        if (type == DT_UNKNOWN) {
            if (::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                return;
            type = IFTODT(st.st_mode);
        }
        if (type == DT_DIR) {
            enter(folder, name);
            return;
        }
        // A link counts as what it points at: a folder behind it is not
        // entered, a file is taken, a link to nothing is passed over.
        if (type == DT_LNK && (::fstatat(folder, name, &st, 0) != 0 || S_ISDIR(st.st_mode)))
            return;
        const QByteArrayView bytes(name);
        if (skip.matches(bytes) || !extensions.takes(bytes) || modMain::IsOwnFileName(bytes))
            return;
        // take sees the buffer only during the call, because the truncate and later appends reuse
        // it; a caller that keeps a path must copy it.
        const qsizetype at = relative.size();
        relative.append(bytes);
        take(relative);
        relative.truncate(at);
    }

    void enter(int folder, const char* name) {
        // O_NOFOLLOW: a folder swapped for a link since it was listed is
        // not entered either.
        const int fd = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return;
        const qsizetype at = relative.size();
        // Example: relative "a/" entering "b" becomes "a/b/" for the walk below, then goes back to
        // "a/".
        relative.append(name).append('/');
        walk(fd);
        relative.truncate(at);
    }
};

} // namespace

bool Listing::Read(int fd) {
    // The time is taken before the folder's own times are read. A change made during or after the
    // read then falls after m_taken, and StillCurrent refuses the listing.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    m_taken = nanoseconds(now);
    struct stat st {};
    DIR* dir = ::fstat(fd, &st) == 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        ::close(fd);
        return false;
    }
    m_device = st.st_dev;
    m_inode = st.st_ino;
    m_changed = nanoseconds(st.st_ctim);
    m_modified = nanoseconds(st.st_mtim);
    // readdir returns null both at the end and on an error; only errno, cleared first, tells the
    // two apart. A partial listing is still sealed, but Read returns false.
    errno = 0;
    while (const dirent* entry = ::readdir(dir))
        add(entry->d_name, entry->d_type);
    const bool whole = errno == 0;
    ::closedir(dir);
    seal();
    return whole;
}

void Listing::add(QByteArrayView name, unsigned char type) {
    m_entries.push_back({quint32(m_names.size()), quint32(name.size()), nameHash(name), type});
    // Each name ends in a NUL, so that it can be handed to the system as
    // it stands.
    m_names.append(name).append('\0');
}

void Listing::seal() {
    // The table is a power of two of at least 16, and at least twice the entry count, so it is
    // never over half full and every probe ends at an empty slot. Example: 20 entries give 16, 32,
    // then 64. Slots hold index plus one, so 0 marks an empty slot.
    size_t size = 16;
    while (size < 2 * m_entries.size())
        size *= 2;
    m_table.assign(size, 0);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        size_t at = m_entries[i].hash & (size - 1);
        while (m_table[at] != 0)
            at = (at + 1) & (size - 1);
        m_table[at] = quint32(i + 1);
    }
}

// Linear probing from the hash, checking the hash first and then the bytes. Returns -1 when the
// name is absent or the table has not been sealed.
int Listing::TypeOf(QByteArrayView name) const {
    if (m_table.empty())
        return -1;
    const size_t mask = m_table.size() - 1;
    const quint32 h = nameHash(name);
    for (size_t at = h & mask; m_table[at] != 0; at = (at + 1) & mask) {
        const Entry& entry = m_entries[m_table[at] - 1];
        if (entry.hash == h && QByteArrayView(m_names).sliced(entry.at, entry.size) == name)
            return entry.type;
    }
    return -1;
}

// Example: taken at 100 s with mtime 99 s gives 99 < 98, which is false, so the folder is read
// again.
bool Listing::StillCurrent(const struct stat& now) const {
    return quint64(now.st_dev) == m_device && quint64(now.st_ino) == m_inode &&
           nanoseconds(now.st_ctim) == m_changed && nanoseconds(now.st_mtim) == m_modified &&
           std::max(m_changed, m_modified) < m_taken - kSettled;
}

void Listings::Keep(Listing listing) {
    const QPair<quint64, quint64> identity = listing.Identity();
    m_kept.insert(identity, std::move(listing));
}

const Listing* Listings::Current(const struct stat& now) const {
    const auto kept = m_kept.constFind({quint64(now.st_dev), quint64(now.st_ino)});
    return kept != m_kept.constEnd() && kept->StillCurrent(now) ? &*kept : nullptr;
}

// The first call is always due; after that, at most one call per kStatusInterval.
bool StatusThrottle::Due() {
    if (m_since.isValid() && m_since.elapsed() < kStatusInterval)
        return false;
    m_since.start();
    return true;
}

// Adds each site-file pattern to the trimmed document list unless the list already holds it, in
// any case. Every pattern ends in ';', which the lookups in this file rely on.
QString DefaultExtensions(const QString& documents) {
    static const char* const kSiteFiles[] = {"gif",  "jpg", "jpeg", "wav", "png",  "svg",   "webp", "ico",
                                             "avif", "css", "js",   "mjs", "woff", "woff2", "ttf",  "otf",
                                             "pdf",  "mp4", "webm", "ogg", "mp3",  "txt",   "xml",  "json"};
    QString list = platform::VbTrim(documents);
    for (const char* extension : kSiteFiles) {
        const QString pattern = QStringLiteral("*.") + QLatin1String(extension) + u';';
        if (!list.contains(pattern, Qt::CaseInsensitive))
            list += pattern;
    }
    return list;
}

// Example: "page.HTML" matches "*.html;". A name without a dot is taken only when the list holds
// "*.;".
bool ExtensionTaken(const QString& extensions, const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : fileName.mid(dot + 1);
    return extensions.contains(QStringLiteral("*.") + extension + u';', Qt::CaseInsensitive);
}

// A folder that cannot be opened yields no files. Otherwise walk takes over the descriptor and
// closes it.
void Walk(const QString& folder, const Options& options, const std::function<void(QByteArrayView)>& take) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    Walker walker{folder, options, take};
    walker.walk(fd);
}

// The relative path has no leading separator, so this join adds none.
QString FullPath(const QString& folder, QByteArrayView relative) {
    return folder + decoded(relative);
}

} // namespace FolderScan
