#include "projects/LibraryFileCheck.h"

#include <cerrno>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace LibraryFileCheck {

namespace {

#if __SIZEOF_POINTER__ == 8
using Header = Elf64_Ehdr;
using ProgramHeader = Elf64_Phdr;
using SectionHeader = Elf64_Shdr;
constexpr unsigned char kClass = ELFCLASS64;
#else
using Header = Elf32_Ehdr;
using ProgramHeader = Elf32_Phdr;
using SectionHeader = Elf32_Shdr;
constexpr unsigned char kClass = ELFCLASS32;
#endif
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char kByteOrder = ELFDATA2LSB;
#else
constexpr unsigned char kByteOrder = ELFDATA2MSB;
#endif

// An open file, closed with it.
class File {
public:
    explicit File(const QString& path)
        // Without waiting: opening a named pipe would wait for a writer.
        : m_fd(::open(path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)),
          m_error(m_fd < 0 ? errno : 0) {}
    ~File() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // Why it could not be opened.
    QString error() const { return QString::fromLocal8Bit(std::strerror(m_error)); }
    // The file's size, or nothing for what is not a regular file.
    std::optional<quint64> size() const {
        struct stat st {};
        if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode))
            return std::nullopt;
        return quint64(st.st_size);
    }
    // What the file is when it is no regular file.
    QString kind() const {
        struct stat st {};
        if (::fstat(m_fd, &st) == 0 && S_ISFIFO(st.st_mode))
            return QStringLiteral("it is a named pipe, not a library");
        return QStringLiteral("it is not a regular file");
    }
    // Reads sizeof(T) bytes at `offset`; false when the file has fewer.
    template <class T> bool read(quint64 offset, T& into) const {
        return ::pread(m_fd, &into, sizeof(T), off_t(offset)) == ssize_t(sizeof(T));
    }

private:
    int m_fd;
    int m_error;
};

// Whether `count` entries of `each` bytes from `offset` lie inside `size`.
bool inside(quint64 offset, quint64 count, quint64 each, quint64 size) {
    return offset <= size && (each == 0 || count <= (size - offset) / each);
}

QString cutShort(quint64 size) {
    return QStringLiteral("it is cut short at %1 bytes (a copy that has not finished?)").arg(size);
}

// The number of section headers: past 0xff00 it stands in the first one.
std::optional<quint64> sectionCount(const File& file, const Header& header) {
    if (header.e_shnum != 0 || header.e_shoff == 0)
        return header.e_shnum;
    SectionHeader first{};
    if (!file.read(header.e_shoff, first))
        return std::nullopt;
    return first.sh_size;
}

// Whether the program and section header tables and every loadable
// segment lie inside the file's `size` bytes.
bool fitsIn(const File& file, const Header& header, quint64 size) {
    if (header.e_phentsize != sizeof(ProgramHeader) ||
        !inside(header.e_phoff, header.e_phnum, sizeof(ProgramHeader), size))
        return false;
    const std::optional<quint64> sections = sectionCount(file, header);
    if (header.e_shoff != 0 && (!sections || header.e_shentsize != sizeof(SectionHeader) ||
                                !inside(header.e_shoff, *sections, sizeof(SectionHeader), size)))
        return false;
    for (quint64 i = 0; i < header.e_phnum; ++i) {
        ProgramHeader segment{};
        if (!file.read(header.e_phoff + i * sizeof(ProgramHeader), segment) ||
            (segment.p_type == PT_LOAD && !inside(segment.p_offset, segment.p_filesz, 1, size)))
            return false;
    }
    return true;
}

} // namespace

QString Refusal(const QString& path) {
    const File file(path);
    if (!file.isOpen())
        return QStringLiteral("it cannot be read (%1)").arg(file.error());
    const std::optional<quint64> size = file.size();
    if (!size)
        return file.kind();
    Header header{};
    const bool whole = file.read(0, header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != kClass ||
        header.e_ident[EI_DATA] != kByteOrder)
        return QString(); // no library of this computer: the loader says so without mapping it
    return whole && fitsIn(file, header, *size) ? QString() : cutShort(*size);
}

} // namespace LibraryFileCheck
