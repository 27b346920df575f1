/*
 * Lists a folder's subfolders or files for the wizard's list boxes. Each ';'-separated pattern
 * becomes its own QDir name filter. Every match is trimmed and, for files, loses its last four
 * characters. The combined results are then sorted without regard to case.
 */
#include "Dev/Plugins/ButtonWizard/TemplateFolder.h"

#include "Dev/Plugins/common/modPlugin.h"
#include "platform/VbConvert.h"

#include <QDir>
#include <algorithm>

namespace TemplateFolder {

namespace {

QStringList NameFilters(const QString& patterns) {
    QStringList filters;
    for (const QString& pattern : patterns.split(u';', Qt::SkipEmptyParts))
        // Every name matches "*.*", also one without a dot.
        filters << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    return filters;
}

// Orders names ignoring case, and lets a case-sensitive comparison break ties, so "ABC" always
// comes before "abc" because 'A' sorts below 'a'.
bool Before(const Entry& a, const Entry& b) {
    const int order = a.name.compare(b.name, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a.name < b.name;
}

} // namespace

QList<Entry> ListFolderEntries(const QString& folder, const QString& patterns, bool foldersOnly) {
    QList<Entry> entries;
    const QDir dir(folder);
    const QDir::Filters kinds = (foldersOnly ? QDir::Dirs : QDir::Files) | QDir::NoDotAndDotDot;
    // Each pattern is queried on its own, so a name that matches two patterns is listed twice.
    for (const QString& filter : NameFilters(patterns)) {
        for (const QFileInfo& found : dir.entryInfoList({filter}, kinds)) {
            QString name = platform::VbTrim(modPlugin::TrimNull(found.fileName()));
            if (!foldersOnly)
                name.chop(4);
            if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
                continue;
            entries.append({name, found.filePath()});
        }
    }
    std::stable_sort(entries.begin(), entries.end(), Before);
    return entries;
}

} // namespace TemplateFolder
