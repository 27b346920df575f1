#include "Dev/TQMapper/AreaList.h"

#include "Dev/TQMapper/AreasAside.h"
#include "Dev/TQMapper/MapModel.h"

#include <QHeaderView>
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

int ListViewFirstSelected(const QTreeWidget& lvw) {
    const int n = lvw.topLevelItemCount();
    for (int i = 1; i <= n; ++i)
        if (lvw.topLevelItem(i - 1)->isSelected())
            return i;
    return 0;
}

} // namespace modMain
