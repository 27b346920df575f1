#pragma once

#include <QString>

// The picture library's JPEG writer: a bitmap file in, a JPEG file out.
namespace tqlib {

// The quality of the JPEGs written (0 to 100).
constexpr int kJpegQuality = 90;

// Reads the bitmap file and writes it as a JPEG file at jpgPath. Answers 0
// when the JPEG was written, 1 when the bitmap could not be read, 2 when it
// could not be encoded and 3 when the JPEG file could not be written. The
// new file replaces an old one only once it is whole: on any failure an old
// file at jpgPath stays as it was. `options` is the caller's request word;
// every request gets the same baseline JPEG at kJpegQuality.
int JpegCompress(const QString& bmpPath, const QString& jpgPath, int options);

} // namespace tqlib
