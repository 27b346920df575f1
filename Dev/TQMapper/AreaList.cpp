#include "Dev/TQMapper/AreaList.h"

#include "Dev/TQMapper/AreasAside.h"
#include "Dev/TQMapper/MapModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeWidget>

namespace AreaList {

void Prepare(QTreeWidget& list) {
    list.setColumnCount(3);
    list.setHeaderLabels({QStringLiteral("Type"), QStringLiteral("Coords"), QStringLiteral("HREF")});
    list.setRootIsDecorated(false);
    list.setUniformRowHeights(true);
    list.setAllColumnsShowFocus(true);
    list.setColumnWidth(0, 60);
    list.setColumnWidth(1, 200);
}

namespace {

QTreeWidgetItem* rowOf(const MapModel& model, int index) {
    const MapArea& area = model.Area(index);
    const QString type = area.ShapeType == ShapeRect      ? QStringLiteral("Rect")
                         : area.ShapeType == ShapeCircle  ? QStringLiteral("Circle")
                         : area.ShapeType == ShapeDefault ? QStringLiteral("Default")
                                                          : QStringLiteral("Poly");
    return new QTreeWidgetItem(QStringList{type, model.GetCoordText(index, true), area.Href});
}

} // namespace

// Rows stand alone until they go in the list, so those of a large map are
// made beside the window.
QList<QTreeWidgetItem*> RowsOf(const MapModel& model, int from) {
    return MapperWork::OverAreas(model.AreaCount() - from + 1, QStringLiteral("Listing the map's areas..."),
                                 [&model, from] {
                                     QList<QTreeWidgetItem*> rows;
                                     rows.reserve(model.AreaCount() - from + 1);
                                     for (int i = from; i <= model.AreaCount(); ++i)
                                         rows << rowOf(model, i);
                                     return rows;
                                 });
}

void SetHref(QTreeWidget& list, const MapModel& model, int index) {
    if (QTreeWidgetItem* row = list.topLevelItem(index - 1))
        row->setText(2, model.Area(index).Href);
}

} // namespace AreaList

namespace modMain {

// Read from the selection's ranges, not row by row: a map has thousands of
// rows, and every deletion and selection asks.
int ListViewFirstSelected(const QTreeWidget& lvw) {
    int first = 0;
    for (const QItemSelectionRange& range : lvw.selectionModel()->selection())
        if (!range.parent().isValid() && (first == 0 || range.top() + 1 < first))
            first = range.top() + 1;
    return first;
}

} // namespace modMain
