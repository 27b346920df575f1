#include "Dev/TQMapper/AreasAside.h"

#include <QTreeWidgetItem>

namespace MapperWork {

void Drop(std::vector<MapArea> areas, QList<QTreeWidgetItem*> rows) {
    OverAreas(std::max(areas.size(), size_t(rows.size())), QStringLiteral("Closing the map..."), [&] {
        // Its buffer too ("= {}" would keep it, to be freed on the window's thread).
        std::vector<MapArea>().swap(areas);
        qDeleteAll(rows);
        return true;
    });
}

} // namespace MapperWork
