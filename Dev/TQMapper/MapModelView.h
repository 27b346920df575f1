#pragma once

#include <QString>

// What the area model asks of the window that shows it: the area list that
// mirrors the areas row for row, the drawing tool, the canvas and the mouse
// pointer. Tests stand in a recording view.
class MapModelView {
public:
    virtual ~MapModelView() = default;
    // Rows for the newest areas, numbers `from` to the last, go at the end
    // of the list.
    virtual void AreasAdded(int from) = 0;
    // The Pointer tool is made current again (the other tools' toggles off);
    // with `refreshToolbar` the toolbar repaints at once.
    virtual void SelectPointerTool(bool refreshToolbar) = 0;
    // The whole canvas is painted again from the model.
    virtual void RepaintCanvas() = 0;
    // The hourglass while map source is read; the default pointer again.
    virtual void SetBusyPointer(bool busy) = 0;
};
