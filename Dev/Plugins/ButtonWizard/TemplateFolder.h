#pragma once

#include <QList>
#include <QString>

// The button and bullet templates: below the images folder, "Template/"
// holds "Button/" and "Bullet/", each with one folder per group of ".jpg"
// pictures.
namespace TemplateFolder {

struct Entry {
    QString name; // as listed: a folder's name, a picture's name without ".jpg"
    QString path; // the entry on disk, whatever the case of its extension
};

// The entries of `folder` (ending in "/") that match the patterns of
// `patterns`, each ended by ";" ("*.*" matching every name, patterns
// compared without regard to case): folders only, or files only with their
// last four characters removed from the name. Names are trimmed of blanks,
// "." and ".." never listed, and the list sorted ignoring case. A missing
// folder lists nothing.
QList<Entry> ListFolderEntries(const QString& folder, const QString& patterns, bool foldersOnly);

} // namespace TemplateFolder
