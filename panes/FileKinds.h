#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// How the side pane's file lists tell what a file is good for: a web
// document opens as a document and inserts its text, a media file inserts
// a picture or a background sound.
namespace panes {

// The extension list of the setting "WebDocumentExtensions" ("*.html;*.htm;..."), read afresh.
QString WebDocumentExtensions();

// A picture (any format the picture reader reads: GIF, JPEG, PNG, WebP,
// SVG, BMP, ICO, ...) or "WAV", without regard to case.
bool IsMediaFile(const QString& name);
bool IsPicture(const QString& name);
// The file patterns of the pictures: "*.gif", "*.jpg", "*.jpeg" first, then
// the other formats by name.
QStringList PicturePatterns();
// A picture's size in pixels (an SVG's declared size); a file that is no
// readable picture raises error 481 "Invalid picture".
QSize PictureSize(const QString& path);

// A file whose "*.EXT;" stands in the list; a media file never is one.
bool IsWebDocument(const QString& name, const QString& extensionList);

} // namespace panes
