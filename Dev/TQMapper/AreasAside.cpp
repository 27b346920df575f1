#include "Dev/TQMapper/AreasAside.h"

#include <QTreeWidgetItem>

namespace MapperWork {

void Drop(std::vector<MapArea> areas, QList<QTreeWidgetItem*> rows) {
    OverAreas(std::max(areas.size(), size_t(rows.size())), QStringLiteral("Closing the map..."), [&] {
        areas = {};
        qDeleteAll(rows);
        return true;
    });
}

} // namespace MapperWork
