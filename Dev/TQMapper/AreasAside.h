#pragma once

#include "Dev/TQMapper/MapArea.h"
#include "core/LiveRun.h"

#include <QList>
#include <QString>
#include <cstddef>
#include <utility>
#include <vector>

class QTreeWidgetItem;

namespace MapperWork {

// From this many areas on, work over every area runs beside the window.
constexpr std::size_t kAsideFrom = 1000;

// Work over every area of a large map (a copy of them, their list rows, a
// drawing of them all) takes a tenth of a second and more: it runs beside
// the window, which stays live (nothing changes the map while the window
// waits for it); over a few areas at once.
template <typename Work> auto OverAreas(std::size_t areas, QString label, Work work) -> decltype(work()) {
    if (areas < kAsideFrom)
        return work();
    return modMain::LiveRun::Aside(std::move(label), std::move(work));
}

// Drops the areas and list rows given, beside the window for a large map:
// freeing thousands of areas takes a tenth of a second. The rows are out of
// any list.
void Drop(std::vector<MapArea> areas, QList<QTreeWidgetItem*> rows = {});

} // namespace MapperWork
