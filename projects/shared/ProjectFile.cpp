#include "projects/shared/ProjectFile.h"

#include "core/FileHelpers.h"
#include "platform/Codec.h"
#include "platform/RegularFile.h"
#include "platform/VbError.h"
#include "projects/shared/FixedRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kHeaderFieldWidths[] = {3, 50, 300, 50, 250};
constexpr int kEntryFieldWidths[] = {50, 250, 250, 20, 20, 210};

fixedrecord::Reader recordReader(const QByteArray& record) {
    return fixedrecord::Reader(record, projectfile::kRecordLength);
}

} // namespace

namespace projectfile {

QByteArray EncodeHeader(const ProjectHeader& header) {
    QByteArray record;
    const QString* texts[] = {&header.Version, &header.Name, &header.Description, &header.RemoteServer,
                              &header.LocalPublishFolder};
    for (int i = 0; i < 5; ++i)
        record += fixedrecord::TextField(*texts[i], kHeaderFieldWidths[i]);
    fixedrecord::AppendInteger(record, quint16(header.OnlyModified));
    fixedrecord::AppendInteger(record, quint16(header.PublishTo));
    fixedrecord::AppendInteger(record, quint16(header.PublishFormat));
    record += fixedrecord::TextField(header.Reserved, kRecordLength - record.size());
    return record;
}

ProjectHeader DecodeHeader(const QByteArray& record) {
    fixedrecord::Reader reader = recordReader(record);
    ProjectHeader header;
    QString* texts[] = {&header.Version, &header.Name, &header.Description, &header.RemoteServer,
                        &header.LocalPublishFolder};
    for (int i = 0; i < 5; ++i)
        *texts[i] = reader.text(kHeaderFieldWidths[i]);
    header.OnlyModified = qint16(reader.integer());
    header.PublishTo = qint16(reader.integer());
    header.PublishFormat = qint16(reader.integer());
    header.Reserved = reader.text(141);
    return header;
}

QByteArray EncodeEntry(const ProjectFileEntry& entry) {
    const QString* texts[] = {&entry.FileName, &entry.RelativePath,  &entry.RelativeFolder,
                              &entry.NotUsed,  &entry.LastPublished, &entry.Reserved};
    QByteArray record;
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
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch match = number.match(version);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

bool VersionAccepted(const QString& version) {
    return VersionNumber(version) >= 4;
}

QString VersionWarning(const QString& projectFile) {
    return QStringLiteral("The project ") + projectFile +
           QStringLiteral(" was created in an earlier version of Tamvex and is not compatible with the new "
                          "project file format.  Please recreate this project using this version of Tamvex.");
}

QString NormalRelative(const QString& relativePath) {
    QString path = relativePath.trimmed();
    path.replace(u'/', u'\\');
    return path;
}

QString FolderPart(const QString& relativePath) {
    const qsizetype slash = relativePath.lastIndexOf(u'\\');
    return slash < 0 ? QString() : relativePath.left(slash + 1);
}

bool StaysInsideProject(const QString& relativePath) {
    const QString path = NormalRelative(relativePath);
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
    return projectFolder + path;
}

std::optional<ProjectFileEntry> EntryFor(const QString& fullPath, const QString& projectFolder) {
    const QString folder = QDir::cleanPath(projectFolder) + u'/';
    const QString file = QDir::cleanPath(fullPath);
    if (!file.startsWith(folder) || file.size() == folder.size())
        return std::nullopt;
    ProjectFileEntry entry;
    entry.RelativePath = file.mid(folder.size()).replace(u'/', u'\\');
    entry.RelativeFolder = FolderPart(entry.RelativePath);
    entry.FileName = entry.RelativePath.mid(entry.RelativeFolder.size());
    return entry;
}

namespace {

// A field that would be cut or would lose characters names another file.
bool fits(const QString& value, int width) {
    bool lossless = true;
    return platform::toCp1252(value, &lossless).size() <= width && lossless;
}

} // namespace

Added AddEntry(ProjectFile& file, const QString& fullPath) {
    const std::optional<ProjectFileEntry> entry = EntryFor(fullPath, QFileInfo(file.Path()).absolutePath());
    if (!entry || !StaysInsideProject(entry->RelativePath))
        return {AddResult::Outside, {}};
    if (!fits(entry->RelativePath, kRelativePathWidth) || !fits(entry->FileName, kFileNameWidth))
        return {AddResult::TooLong, {}};
    if (file.FindEntry(entry->RelativePath) != 0)
        return {AddResult::Duplicate, {}};
    file.SetEntry(file.FreeRecord(), *entry);
    return {AddResult::Added, entry->RelativeFolder};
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
        return QStringLiteral("The file ") + fullPath +
               QStringLiteral(
                   " cannot be added to this project: its path within the project folder is longer "
                   "than 250 characters, its name longer than 50, or it holds characters that a "
                   "project file cannot store.");
    case AddResult::Added:
        break;
    }
    return QString();
}

QString LeftOutWarning(const QStringList& leftOut) {
    // A box cannot show thousands of lines; the first ones and a count.
    constexpr qsizetype kShown = 20;
    QString text = QStringLiteral("These files were left out of the project: their paths within the project "
                                  "folder are longer than 250 characters, their names longer than 50, or "
                                  "they hold characters that a project file cannot store:\n") +
                   leftOut.mid(0, kShown).join(u'\n');
    if (leftOut.size() > kShown)
        text += QStringLiteral("\n... and ") + QString::number(leftOut.size() - kShown) +
                QStringLiteral(" more.");
    return text;
}

} // namespace projectfile

ProjectFile ProjectFile::Read(const QString& path) {
    ProjectFile project;
    project.m_path = path;
    project.m_bytes = platform::ReadRegularFile(path);
    project.m_count = int(projectfile::RecordCount(project.m_bytes.size()));
    project.m_header = projectfile::DecodeHeader(project.m_bytes.left(projectfile::kRecordLength));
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
    project.m_count = 1;
    project.m_sound = projectfile::VersionAccepted(header.Version);
    return project;
}

bool ProjectFile::Sound() const {
    return m_sound;
}

ProjectFileEntry ProjectFile::Entry(int record) const {
    return projectfile::DecodeEntry(
        m_bytes.mid(qsizetype(record - 1) * projectfile::kRecordLength, projectfile::kRecordLength));
}

QList<ProjectFile::UsedEntry> ProjectFile::UsedEntries() const {
    QList<UsedEntry> used;
    for (int record = 2; record <= m_count; ++record) {
        ProjectFileEntry entry = Entry(record);
        if (!entry.RelativePath.trimmed().isEmpty())
            used.append({record, std::move(entry)});
    }
    return used;
}

void ProjectFile::index() const {
    if (m_indexed)
        return;
    m_records.clear();
    // In record order: a later duplicate keeps the first record.
    for (int record = 2; record <= m_count; ++record) {
        const QString path = projectfile::NormalRelative(RelativePathOf(record));
        if (!path.isEmpty() && !m_records.contains(path))
            m_records.insert(path, record);
    }
    m_indexed = true;
}

int ProjectFile::FindEntry(const QString& relativePath) const {
    const QString wanted = projectfile::NormalRelative(relativePath);
    if (wanted.isEmpty())
        return 0;
    index();
    return m_records.value(wanted, 0);
}

QString ProjectFile::RelativePathOf(int record) const {
    constexpr int kAt = projectfile::kFileNameWidth;
    const QByteArray field = m_bytes.mid(qsizetype(record - 1) * projectfile::kRecordLength + kAt,
                                         projectfile::kRelativePathWidth);
    // Most records of a large project are read only for this field: a blank
    // one needs no decoding.
    if (field.count(' ') == field.size())
        return QString();
    return platform::fromCp1252(field).trimmed();
}

bool ProjectFile::isFree(int record) const {
    return RelativePathOf(record).isEmpty();
}

int ProjectFile::FreeRecord() const {
    for (; m_freeFrom <= m_count; ++m_freeFrom)
        if (isFree(m_freeFrom))
            return m_freeFrom;
    return m_count + 1;
}

void ProjectFile::SetEntry(int record, const ProjectFileEntry& entry) {
    const QString before =
        record <= m_count ? projectfile::NormalRelative(Entry(record).RelativePath) : QString();
    const QString after = projectfile::NormalRelative(entry.RelativePath);
    const qsizetype at = qsizetype(record - 1) * projectfile::kRecordLength;
    if (m_bytes.size() < at + projectfile::kRecordLength) {
        // Grown by half again, so that adding record after record stays linear.
        if (m_bytes.capacity() < at + projectfile::kRecordLength)
            m_bytes.reserve(std::max(at + projectfile::kRecordLength, m_bytes.size() * 3 / 2));
        m_bytes.resize(at + projectfile::kRecordLength, ' ');
    }
    m_bytes.replace(at, projectfile::kRecordLength, projectfile::EncodeEntry(entry));
    // A blank entry, or blank records between the old end and this one.
    if (after.isEmpty())
        m_freeFrom = std::min(m_freeFrom, record);
    m_freeFrom = std::min(m_freeFrom, m_count + 1);
    m_count = std::max(m_count, record);
    if (!m_indexed)
        return;
    // A path whose first record changes is found again at the next look-up.
    if (!before.isEmpty() && m_records.value(before) == record)
        m_indexed = false;
    else if (!after.isEmpty() && m_records.value(after, record) >= record)
        m_records.insert(after, record);
}

void ProjectFile::SetHeader(const ProjectHeader& header) {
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
