#pragma once

#include <QCursor>
#include <QPixmap>
#include <QString>
#include <functional>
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

// For IconResourceWarmer, from any thread: reads the cursors and icons shipped beside the program in
// programFolder ahead of their first use, which takes them, until stop says so. A picture
// asked for already is left.
void ReadResourcesAhead(const QString& programFolder, const std::function<bool()>& stop);

} // namespace controls
