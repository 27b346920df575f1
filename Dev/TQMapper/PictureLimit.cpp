/*
 * Sizes a picture at four bytes a pixel and compares it with the image reader's limit, which is
 * held in megabytes; a limit of 0 or less bounds nothing.
 */
#include "Dev/TQMapper/PictureLimit.h"

#include <QImageReader>

namespace PictureLimit {

namespace {

qint64 largestPicture() {
    return qint64(QImageReader::allocationLimit()) << 20;
}

} // namespace

bool Fits(QSize size) {
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    return largestPicture() <= 0 || bytes <= largestPicture();
}

QString TooLargeText(QSize size) {
    return QStringLiteral("A picture of %1 x %2 pixels would take more than the %3 MB a picture may take.")
        .arg(size.width())
        .arg(size.height())
        .arg(largestPicture() >> 20);
}

} // namespace PictureLimit
