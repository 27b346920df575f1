#include "projects/PublishingTags.h"

#include "core/Paths.h"
#include "core/TagText.h"
#include "documents/DocumentFile.h"
#include "platform/UiSeam.h"
#include "projects/shared/TQTagSearch.h"

#include <QFileInfo>

namespace modMain {

namespace {

// Inserted files are expanded at levels 1 to 5; a file at level 6 adds nothing.
constexpr int kLevels = 6;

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

QString FormatTQDateTime(const QString& Format, const QDateTime& moment, const QLocale& locale) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    const QString upper = Format.toUpper();
    const QString at = QStringLiteral(" at ");
    const QString shortDate = locale.toString(date, QLocale::ShortFormat);
    const QString longDate = locale.toString(date, QStringLiteral("MMMM d, yyyy"));
    const QString dayLongDate = locale.toString(date, QStringLiteral("dddd, MMMM d, yyyy"));
    const QString plainTime = time.toString(QStringLiteral("H:mm:ss"));
    if (upper == u"SHORT DATE AT TIME")
        return shortDate + at + plainTime;
    if (upper == u"LONG DATE AT TIME")
        return longDate + at + plainTime;
    if (upper == u"DAY, LONG DATE AT TIME")
        return dayLongDate + at + plainTime;
    if (upper == u"SHORT DATE")
        return shortDate;
    if (upper == u"LONG DATE")
        return longDate;
    if (upper == u"DAY, LONG DATE")
        return dayLongDate;
    if (upper == u"TIME")
        return plainTime;
    return date.toString(QStringLiteral("MM/dd/yyyy")) + u' ' + time.toString(QStringLiteral("HH:mm:ss"));
}

QString ExpandTQTags(const QString& sText, const QString& sPath, int Depth,
                     const PublishingTagsEnvironment& environment) {
    if (Depth >= kLevels)
        return QString();
    // The copy is built as the text is read: a replacement made in the text
    // itself would move all that follows it, for every tag of a large page.
    QString text;
    qsizetype copied = 0; // sText before this stands in the copy
    qsizetype from = 0;
    TagCloseMemo tagEnds;
    for (;;) {
        const qsizetype open = NextTQTag(sText, from);
        if (open < 0)
            break;
        const qsizetype close = TagCloseAt(QStringView(sText), open, &tagEnds);
        if (close < 0)
            break;
        const QString tag = sText.mid(open, close - open + 1);
        const QString content = attribute(QStringLiteral("CONTENT"), tag).toUpper();
        QString replacement;
        if (content == u"DATETIME") {
            replacement = FormatTQDateTime(attribute(QStringLiteral("FORMAT"), tag), environment.now(),
                                           environment.locale);
        } else if (content == u"INSERTFILE") {
            const QString path = insertedPath(InsertedFileOf(tag), sPath);
            QString inserted;
            const Inserted outcome = readInserted(path, inserted);
            if (outcome == Inserted::Missing) {
                from = open + 1;
                continue;
            }
            if (outcome == Inserted::Unreadable) {
                const QString message = QStringLiteral("The file ") + path +
                                        QStringLiteral(" to be inserted via an TQ tag was not found.");
                (environment.warn ? environment.warn : warnBox)(message);
                break;
            }
            replacement = ExpandTQTags(inserted, PathOnly(path), Depth + 1, environment);
        } else {
            from = open + 1;
            continue;
        }
        if (copied == 0)
            text.reserve(sText.size());
        text += QStringView(sText).mid(copied, open - copied);
        text += replacement;
        copied = from = close + 1;
    }
    if (copied == 0)
        return sText;
    text += QStringView(sText).mid(copied);
    return text;
}

} // namespace modMain
