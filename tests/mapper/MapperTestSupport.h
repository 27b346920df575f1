/*
 * Test helpers for the mapper: a gtest printer for QString, a view that logs each call the model
 * makes, and a formatter that renders a model's areas as area-list rows.
 */
#pragma once

#include "Dev/TQMapper/MapModel.h"
#include "Dev/TQMapper/MapModelView.h"

#include <QString>
#include <QStringList>
#include <ostream>

// PrintTo sits in Qt's namespace so gtest finds it for QString by argument-dependent lookup and
// prints failures as quoted text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

// A view that records what the model asks of it, in order.
class RecordingView : public MapModelView {
public:
    QStringList calls;
    void AreasAdded(int from) override { calls << QStringLiteral("added %1").arg(from); }
    void SelectPointerTool(bool refresh) override {
        calls << (refresh ? QStringLiteral("pointer+refresh") : QStringLiteral("pointer"));
    }
    void RepaintCanvas() override { calls << QStringLiteral("repaint"); }
    void SetBusyPointer(bool busy) override {
        calls << (busy ? QStringLiteral("busy") : QStringLiteral("idle"));
    }
};

// The areas of a model as the area list shows them: "Rect (10,20)-(30,40)".
inline QStringList ListRows(const MapModel& model) {
    static const char* const names[] = {"?", "Rect", "Circle", "Poly", "Default"};
    QStringList rows;
    // Areas are numbered from 1; a shape code outside 1 to 4 is shown as "?".
    for (int i = 1; i <= model.AreaCount(); ++i) {
        const int shape = model.Area(i).ShapeType;
        rows << QString::fromLatin1(names[shape >= 1 && shape <= 4 ? shape : 0]) + u' ' +
                    model.GetCoordText(i, true);
    }
    return rows;
}
