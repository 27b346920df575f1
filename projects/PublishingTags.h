#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <functional>

// Publishing tags: "<TQ ...>" tags of a page that the preview and the
// publishing copies replace, the stored page keeping them. CONTENT
// "DateTime" becomes the moment in the form FORMAT names; CONTENT
// "InsertFile" becomes the text of FILE, itself expanded, five levels deep
// at most.
namespace modMain {

// What an expansion reads of its surroundings: the moment (read for each
// tag), the language of month and weekday names and of the short date, and
// where a file that cannot be read is reported. The defaults are the
// machine's clock and locale and a warning box.
struct PublishingTagsEnvironment {
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    QLocale locale = QLocale::system();
    std::function<void(const QString&)> warn;
};

// The text with its publishing tags expanded. sPath is the folder that a
// relative FILE is found in; Depth the level of the text (0 for a page,
// nothing is expanded at 6). A FILE that names no file leaves its tag as
// written; a file that exists but cannot be read is reported once and ends
// the expansion of the text that names it, the rest kept as written.
QString ExpandTQTags(const QString& sText, const QString& sPath, int Depth,
                     const PublishingTagsEnvironment& environment = PublishingTagsEnvironment());

// ExpandTQTags of a page (level 0) a stretch at a time: betweenPieces, when
// given, is called between stretches, and answering false stops the
// expansion, which then answers an empty text.
QString ExpandTQTagsInPieces(const QString& sText, const QString& sPath,
                             const std::function<bool()>& betweenPieces,
                             const PublishingTagsEnvironment& environment = PublishingTagsEnvironment());

// The replacement of a date-and-time tag: the moment in the form FORMAT
// names (compared in upper case; unknown forms give "SHORT DATE TIME").
QString FormatTQDateTime(const QString& Format, const QDateTime& moment, const QLocale& locale);

} // namespace modMain
