#include "projects/TQTagExpansion.h"

#include "core/Paths.h"
#include "documents/DocumentFile.h"
#include "platform/UiSeam.h"
#include "projects/shared/TQTagSearch.h"

#include <QFileInfo>

namespace modMain {

namespace {

// Inserted files are expanded at levels 1 to 5; a file at level 6 adds nothing.
constexpr int kLevels = 6;

// How much text one search for the next tag covers before the clock is
// read: a page without tags is searched a stretch at a time as well.
constexpr qsizetype kSearchStretch = 64 * 1024;

void warnBox(const QString& text) {
    platform::MsgBox(text, platform::vbExclamation);
}

QString attribute(const QString& name, const QString& tag) {
    QString text = tag;
    return GetAttributeValue(name, text, 0);
}

// Where FILE points: as written when it is absolute (a leading "/", two
// backslashes, or a drive colon), otherwise below the folder.
QString insertedPath(const QString& file, const QString& folder) {
    if (file.startsWith(u'/') || file.startsWith(QLatin1String("\\\\")) || file.contains(u':'))
        return file;
    return folder + file;
}

// The path as this file system names it: backslashes are separators.
QString nativePath(const QString& path) {
    QString native = path;
    return native.replace(u'\\', u'/');
}

enum class Inserted { Missing, Unreadable, Read };

// A file of that path counts only when it is an ordinary file that is not
// hidden; anything else there (a folder, a file that cannot be read) fails.
Inserted readInserted(const QString& path, QString& text) {
    const QFileInfo info(nativePath(path));
    if (!info.exists() || (info.isFile() && info.isHidden()))
        return Inserted::Missing;
    if (!info.isFile())
        return Inserted::Unreadable;
    try {
        text = DocumentFile::ReadDocumentFile(info.filePath()).text;
    } catch (const std::exception&) {
        return Inserted::Unreadable;
    }
    return Inserted::Read;
}

} // namespace

TQTagExpansion::TQTagExpansion(const QString& sText, const QString& sPath, int Depth,
                               const PublishingTagsEnvironment& environment)
    : m_text(sText), m_path(sPath), m_depth(Depth), m_environment(environment), m_done(Depth >= kLevels) {}

bool TQTagExpansion::Step(const QDeadlineTimer& until) {
    const QStringView text(m_text);
    while (!m_done) {
        // Only tags that start before the stretch's end are found in it: a
        // tag needs its "<TQ " whole, so the view reaches three further.
        const qsizetype end = std::min(text.size(), m_from + kSearchStretch);
        const qsizetype open = NextTQTag(text.first(std::min(text.size(), end + 3)), m_from);
        if (open < 0) {
            m_from = end;
            if (end == text.size())
                finish();
        } else {
            const qsizetype close = TagCloseAt(text, open, &m_tagEnds);
            if (close < 0 || expandTag(open, close) == Outcome::Ended)
                finish();
        }
        if (!m_done && until.hasExpired())
            return false;
    }
    return true;
}

TQTagExpansion::Outcome TQTagExpansion::expandTag(qsizetype open, qsizetype close) {
    const QString tag = m_text.mid(open, close - open + 1);
    const QString content = attribute(QStringLiteral("CONTENT"), tag).toUpper();
    QString replacement;
    m_from = open + 1;
    if (content == u"DATETIME") {
        replacement = FormatTQDateTime(attribute(QStringLiteral("FORMAT"), tag), m_environment.now(),
                                       m_environment.locale);
    } else if (content == u"INSERTFILE") {
        const QString path = insertedPath(InsertedFileOf(tag), m_path);
        QString inserted;
        const Inserted outcome = readInserted(path, inserted);
        if (outcome == Inserted::Missing)
            return Outcome::Skipped;
        if (outcome == Inserted::Unreadable) {
            const QString message = QStringLiteral("The file ") + path +
                                    QStringLiteral(" to be inserted via an TQ tag was not found.");
            (m_environment.warn ? m_environment.warn : warnBox)(message);
            return Outcome::Ended;
        }
        replacement = ExpandTQTags(inserted, PathOnly(path), m_depth + 1, m_environment);
    } else {
        return Outcome::Skipped;
    }
    // The copy is built as the text is read: a replacement made in the text
    // itself would move all that follows it, for every tag of a large page.
    if (m_copied == 0)
        m_expanded.reserve(m_text.size());
    m_expanded += QStringView(m_text).mid(m_copied, open - m_copied);
    m_expanded += replacement;
    m_copied = m_from = close + 1;
    return Outcome::Replaced;
}

void TQTagExpansion::finish() {
    m_done = true;
    if (m_copied == 0)
        m_expanded = m_text;
    else
        m_expanded += QStringView(m_text).mid(m_copied);
}

QString TQTagExpansion::Result() const {
    return m_expanded;
}

} // namespace modMain
