#pragma once

#include <QStringList>

// The ten most recently opened or newly saved documents, kept in the
// settings as "File0" (newest) to "File9" of the recent-files section. A
// failing read or write is skipped: the list is a convenience and never
// stops the command that updates it.
namespace RecentDocuments {

constexpr int Places = 10;

// The ten places, trimmed, an empty text for an empty place.
QStringList Entries();

// Puts the path first. The same path found again (case ignored) moves up
// and takes its new letter case; otherwise the oldest place is dropped.
// Places after the one found stay where they are. Returns the new places.
QStringList Add(const QString& path);

} // namespace RecentDocuments
