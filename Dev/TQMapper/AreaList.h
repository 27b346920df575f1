#pragma once

#include <QList>

class MapModel;
class QTreeWidget;
class QTreeWidgetItem;

// The area list: one row per area, row i showing area i's kind ("Rect",
// "Circle", "Poly"), its coordinates in list form and its href.
namespace AreaList {

// Makes the list's three columns "Type", "Coords", "HREF".
void Prepare(QTreeWidget& list);
// The rows for areas `from` to the last as they now stand (not yet in a
// list).
QList<QTreeWidgetItem*> RowsOf(const MapModel& model, int from);
// Writes area `index`'s href into its row.
void SetHref(QTreeWidget& list, const MapModel& model, int index);

} // namespace AreaList

namespace modMain {
// The 1-based number of the first selected row, 0 when none is selected or
// the list is empty.
int ListViewFirstSelected(const QTreeWidget& lvw);
} // namespace modMain
