// The commands of frmMapper's dispatcher.

#include "Dev/TQMapper/frmMapper.h"

#include "controls/PropertySheet.h"

#include <QLabel>

void frmMapper::registerCommands() {
    static const struct {
        const char* tool;
        const char* hint;
    } tools[] = {
        {"Pointer", ""},
        {"Rectangle",
         "Press and hold the left mouse button in the editing region to start drawing a rectangle."},
        {"Circle", "Press and hold the left mouse button in the editing region to start drawing a circle."},
        {"Polygon", "Click in the editing region to draw the first point of the polygon."},
    };
    for (const auto& t : tools)
        SetCommand(QString::fromLatin1(t.tool), [this, t] {
            SelectTool(QString::fromLatin1(t.tool), true);
            m_messagePanel->setText(QString::fromLatin1(t.hint));
        });
    SetCommand(QStringLiteral("Area Properties"),
               [this] { ShowAreaProperties(!m_properties->isVisibleTo(this)); });
}
