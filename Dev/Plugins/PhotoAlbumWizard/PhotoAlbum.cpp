/*
 * Scans a folder for GIF and JPEG pictures, reads their sizes and writes the album page. The page
 * has a centred heading and a table with a set number of pictures to a row, optionally with a
 * description under each picture. ScanFolder gives the Photo list that PageText lays out. WidthOf
 * and RecommendedColumns turn the picture sizes into a suggested column count. PageBytes encodes
 * the page as UTF-8 to match the charset line it declares.
 */
#include "Dev/Plugins/PhotoAlbumWizard/PhotoAlbum.h"

#include "Dev/Plugins/common/MarkupEscape.h"
#include "Dev/Plugins/common/WizardText.h"
#include "platform/VbConvert.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>
#include <algorithm>

namespace PhotoAlbum {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The page is UTF-8 (its addresses are percent-encoded UTF-8 too), and says
// so before anything that is not ASCII.
const QString kCharset =
    QStringLiteral("\t<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">");

// The folder address is put before the encoded name as given. The description is escaped as text,
// so < or & in it shows as typed.
QString cell(const Photo& photo, bool withDescriptions, const QString& folderAddress) {
    QString line = QStringLiteral("<TD ALIGN=\"Center\"><IMG SRC=\"") + folderAddress +
                   ImageSource(photo.name) + QStringLiteral("\">");
    if (withDescriptions)
        line += QStringLiteral("<BR>") + MarkupEscape::Text(photo.description);
    return line + QStringLiteral("</TD>");
}

} // namespace

QString ImageSource(const QString& name) {
    // Characters outside the unreserved set and the listed sub-delimiters are percent-encoded as
    // UTF-8: "my pic.jpg" becomes "my%20pic.jpg", and "/" or "#" in a name are encoded too.
    return QString::fromLatin1(QUrl::toPercentEncoding(name, "!$'()*+,;=:@"));
}

bool IsPicture(const QString& name) {
    // Only the last suffix counts, in any letter case: "a.JPG" and "b.jpeg" are pictures, while
    // "c.jpg.txt" and "d.png" are not.
    const QString extension = QFileInfo(name).suffix().toUpper();
    return extension == u"GIF" || extension == u"JPG" || extension == u"JPEG";
}

QString Dimensions(const QString& path) {
    // The reader looks at the header only; the pixels are never decoded.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    // A file that cannot be read or has an unknown format gives "0x0", which WidthOf reads as
    // width 0.
    if (!size.isValid())
        return QStringLiteral("0x0");
    return QString::number(size.width()) + u'x' + QString::number(size.height());
}

QList<Photo> ScanFolder(const QString& folder, const std::function<bool(const QString&)>& visit) {
    QList<Photo> photos;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QFileInfo entry = entries.nextFileInfo();
        const QString name = entry.fileName();
        // visit sees every entry, folders included, before the picture test. Returning false stops
        // the scan at that entry and keeps the photos found so far.
        if (visit && !visit(name))
            break;
        // A folder with a picture's name, such as "old.jpg", is skipped.
        if (!IsPicture(name) || entry.isDir())
            continue;
        // The description starts out as the file name.
        photos.append({name, Dimensions(entry.filePath()), name});
    }
    // Sorted case-insensitively, with a case-sensitive tie-break so "A.jpg" always comes before
    // "a.jpg".
    std::sort(photos.begin(), photos.end(), [](const Photo& a, const Photo& b) {
        const int order = a.name.compare(b.name, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.name < b.name;
    });
    return photos;
}

int WidthOf(const QString& dimensions) {
    // Takes the part before the first x: "640x480" gives 640.
    return WizardText::WholeNumber(dimensions.section(u'x', 0, 0));
}

int RecommendedColumns(int widest) {
    // Example: a widest picture of 200 gives 3.1, which rounds to 3; a width of 248 gives exactly
    // 2.5, which rounds to the even 2. A width of 0 or less is treated as 1, and the result is
    // never below 1.
    const double columns = platform::RoundHalfEven(620.0 / (widest > 0 ? widest : 1));
    return std::max(1, int(columns));
}

int ColumnCount(const QString& text) {
    return WizardText::WholeNumber(text);
}

bool ColumnsAccepted(const QString& text) {
    // Accepts only counts from 1 to 25.
    const int columns = ColumnCount(text);
    return columns >= 1 && columns <= 25;
}

QString PageText(const QString& title, int columns, const QList<Photo>& photos, bool withDescriptions,
                 const QString& folderAddress) {
    const QString trimmed = platform::VbTrim(title);
    const QString heading = trimmed.isEmpty() ? QStringLiteral("Photo Album") : MarkupEscape::Text(trimmed);
    QStringList lines{QStringLiteral("<HTML>"),
                      QStringLiteral("<HEAD>"),
                      kCharset,
                      QStringLiteral("\t<TITLE>") + heading + QStringLiteral("</TITLE>"),
                      QStringLiteral("</HEAD>"),
                      QStringLiteral("<BODY>"),
                      QString(),
                      QStringLiteral("<CENTER>"),
                      QString(),
                      QStringLiteral("<H1>") + heading + QStringLiteral("</H1>"),
                      QString(),
                      QStringLiteral("<TABLE BORDER=0 CELLPADDING=10>")};
    // A count below 1 is treated as 1, which keeps the modulus below from dividing by zero.
    columns = std::max(1, columns);
    // A row opens at each multiple of columns and closes after its last cell or after the last
    // photo. For example, 5 photos in 2 columns give rows of 2, 2 and 1, with no padding cells in
    // the short row.
    for (qsizetype i = 0; i < photos.size(); ++i) {
        if (i % columns == 0)
            lines << QStringLiteral("<TR>");
        lines << cell(photos[i], withDescriptions, folderAddress);
        if (i % columns == columns - 1 || i == photos.size() - 1)
            lines << QStringLiteral("</TR>");
    }
    lines << QStringLiteral("</TABLE>") << QString() << QStringLiteral("</CENTER>") << QString()
          << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
    // Lines are joined with CR LF, and the page ends with one too.
    return lines.join(kCrLf) + kCrLf;
}

QByteArray PageBytes(const QString& text) {
    return text.toUtf8();
}

} // namespace PhotoAlbum
