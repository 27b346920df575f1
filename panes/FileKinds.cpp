/*
 * Sorts file names into pictures, media and web documents by their extension, and measures
 * pictures. Pictures are whatever the image reader can read, with GIF and JPEG listed first. Media
 * files are pictures plus WAV. A web document is a file whose extension is in the extension list
 * and which is not a media file. PictureSize reads the file and raises error 481 when it yields no
 * usable size.
 */
#include "panes/FileKinds.h"

#include "core/Paths.h"
#include "core/Settings.h"
#include "platform/RegularFile.h"
#include "platform/Resources.h"
#include "platform/VbError.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

namespace panes {

// Passes resource string 2500 as the default for the setting and trims the result. It is read on
// every call, so a changed setting counts at once.
QString WebDocumentExtensions() {
    return modMain::GetRegEntry(QStringLiteral("General"), QStringLiteral("WebDocumentExtensions"),
                                platform::LoadResString(2500))
        .trimmed();
}

QStringList PicturePatterns() {
    // The list is built once, on the first call, from the formats the reader reports then.
    // Patterns already taken are skipped. For example, formats "png", "jpg" and "bmp" give
    // "*.gif", "*.jpg", "*.jpeg", "*.bmp", "*.png".
    static const QStringList patterns = [] {
        QStringList first{QStringLiteral("*.gif"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")};
        QStringList rest;
        for (const QByteArray& format : QImageReader::supportedImageFormats()) {
            const QString pattern = QStringLiteral("*.") + QString::fromLatin1(format).toLower();
            if (!first.contains(pattern) && !rest.contains(pattern))
                rest << pattern;
        }
        rest.sort();
        return first + rest;
    }();
    return patterns;
}

bool IsPicture(const QString& name) {
    // The extension is lowercased, so "Photo.PNG" matches "*.png". A name without an extension is
    // never a picture.
    const QString extension = modMain::GetFileExtension(name).toLower();
    return !extension.isEmpty() && PicturePatterns().contains(QStringLiteral("*.") + extension);
}

QSize PictureSize(const QString& path) {
    QFile file;
    QSize size;
    if (platform::OpenRegularFile(file, path)) {
        QImageReader reader(&file);
        size = reader.size();
        // A format that does not declare its size up front is read whole.
        if (!size.isValid() && reader.canRead())
            size = reader.read().size();
    }
    // A size with zero width or zero height is refused just like one that could not be read.
    if (!size.isValid() || size.isEmpty())
        throw platform::VbError(481, QStringLiteral("Invalid picture"));
    return size;
}

bool IsMediaFile(const QString& name) {
    // The WAV test compares GetFileExtension's result with upper-case "WAV" as it stands, while
    // IsPicture lowercases it first.
    return IsPicture(name) || modMain::GetFileExtension(name) == u"WAV";
}

bool IsWebDocument(const QString& name, const QString& extensionList) {
    return !IsMediaFile(name) && modMain::ExtensionInList(name, extensionList);
}

} // namespace panes
