#include "Dev/Plugins/common/FolderScan.h"

#include <QByteArray>
#include <QFile>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderScan {

namespace {

constexpr qint64 kStatusInterval = 40; // ms between two status lines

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

    bool takes(QByteArrayView name) {
        if (!m_ascii || !isAscii(name))
            return ExtensionTaken(m_list, decoded(name));
        const qsizetype dot = name.lastIndexOf('.');
        m_needle.clear();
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

struct Walker {
    const QString& root;
    const Options& options;
    const std::function<void(QByteArrayView)>& take;
    ExtensionTest extensions{options.Extensions};
    SkipTest skip{options.SkipName};
    StatusThrottle throttle;
    QByteArray relative; // of the folder listed: empty, or ending in "/"
    bool stopped = false;

    void status(QByteArrayView name) {
        if (options.Status && throttle.Due())
            options.Status(root + decoded(relative) + decoded(name));
    }

    // Lists the folder open as fd and closes it.
    void walk(int fd) {
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            return;
        }
        while (!stopped) {
            const dirent* entry = ::readdir(dir);
            if (!entry)
                break;
            const QByteArrayView name(entry->d_name);
            if (name == "." || name == "..")
                continue;
            stopped = options.Stopped && options.Stopped();
            if (stopped)
                break;
            status(name);
            visit(::dirfd(dir), entry->d_name, entry->d_type);
        }
        ::closedir(dir);
    }

    void visit(int folder, const char* name, unsigned char type) {
        struct stat st {};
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
        if (skip.matches(bytes) || !extensions.takes(bytes))
            return;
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
        relative.append(name).append('/');
        walk(fd);
        relative.truncate(at);
    }
};

} // namespace

bool StatusThrottle::Due() {
    if (m_since.isValid() && m_since.elapsed() < kStatusInterval)
        return false;
    m_since.start();
    return true;
}

bool ExtensionTaken(const QString& extensions, const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : fileName.mid(dot + 1);
    return extensions.contains(QStringLiteral("*.") + extension + u';', Qt::CaseInsensitive);
}

void Walk(const QString& folder, const Options& options, const std::function<void(QByteArrayView)>& take) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    Walker walker{folder, options, take};
    walker.walk(fd);
}

QString FullPath(const QString& folder, QByteArrayView relative) {
    return folder + decoded(relative);
}

} // namespace FolderScan
