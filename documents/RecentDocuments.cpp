/*
 * Keeps the recent-documents list as ten numbered values of one settings section; Add finds where
 * the path sits (or the last place), shifts each place above it down by one, writes the path first
 * and reads all ten back.
 */
#include "documents/RecentDocuments.h"

#include "core/Settings.h"

namespace RecentDocuments {

namespace {

constexpr int MruSection = 2002;

QString valueName(int place) {
    return QStringLiteral("File") + QString::number(place);
}

QString readPlace(int place) {
    return modMain::GetRegEntry(MruSection, valueName(place)).trimmed();
}

void writePlace(int place, const QString& path) {
    modMain::SaveRegEntry(MruSection, valueName(place), path);
}

// Falls back to the last place (9) when no place matches, so the shift overwrites it.
int placeOf(const QString& path) {
    const QString wanted = path.trimmed().toUpper();
    for (int place = 0; place < Places; ++place) {
        if (readPlace(place).toUpper() == wanted)
            return place;
    }
    return Places - 1;
}

} // namespace

QStringList Entries() {
    QStringList entries;
    for (int place = 0; place < Places; ++place)
        entries << readPlace(place);
    return entries;
}

QStringList Add(const QString& path) {
    if (path.trimmed().isEmpty())
        return Entries();
    // Found at 3: places 3, 2 and 1 take 2, 1 and 0 in turn, then 0 takes the path.
    for (int place = placeOf(path); place >= 1; --place)
        writePlace(place, readPlace(place - 1));
    writePlace(0, path);
    return Entries();
}

} // namespace RecentDocuments
