#pragma once

#include <QCursor>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <optional>

namespace controls {

// The program's icon resource of that name (compared without regard to case):
// a picture file of that base name in the images folder of the shipped data
// beside the running program. A null pixmap when there is none.
QPixmap LoadIconResource(const QString& name);

// The program's cursor resource of that name (compared without regard to
// case): a picture in the "cursors" folder below the images folder, pointing
// where its "HotSpot" text ("x,y") says, at its centre when it says nothing.
// Nothing when there is no such cursor.
std::optional<QCursor> LoadCursorResource(const QString& name);

// For IconResourceWarmer, from any thread. The names (lower-case base names)
// of the icons shipped beside the program in programFolder, their index read
// once for the process.
QStringList IndexIconResources(const QString& programFolder);
// Reads the icon of that name ahead: its first LoadIconResource takes the
// picture read. Nothing when it has been asked for already.
void ReadIconResourceAhead(const QString& programFolder, const QString& name);

} // namespace controls
