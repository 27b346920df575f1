#pragma once

#include <QPixmap>
#include <QString>

namespace controls {

// The program's icon resource of that name (compared without regard to case):
// a picture file of that base name in the images folder of the shipped data
// beside the running program. A null pixmap when there is none.
QPixmap LoadIconResource(const QString& name);

} // namespace controls
