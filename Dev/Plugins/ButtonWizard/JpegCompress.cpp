/*
 * Loads the bitmap file as BMP, encodes it to JPEG at kJpegQuality in memory, and only then hands
 * the whole byte array to PluginFile::WriteBytes; each failing stage returns its own code.
 */
#include "Dev/Plugins/ButtonWizard/JpegCompress.h"

#include "Dev/Plugins/common/PluginFile.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace tqlib {

int JpegCompress(const QString& bmpPath, const QString& jpgPath, int /*options*/) {
    const QImage bitmap(bmpPath, "BMP");
    if (bitmap.isNull())
        return 1;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPG");
    writer.setQuality(kJpegQuality);
    if (!writer.write(bitmap))
        return 2;
    return PluginFile::WriteBytes(jpgPath, bytes) ? 0 : 3;
}

} // namespace tqlib
