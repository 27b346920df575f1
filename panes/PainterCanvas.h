/*
 * Adapts the abstract page canvas to a QPainter. SetFont joins the face stored here with the size
 * and weight it is asked for, and the other overrides pass straight through to the toolkit.
 */
#pragma once

#include "panes/PageCanvas.h"

class QPainter;

// A page canvas that draws with the drawing toolkit on a painter, in the
// given font face.
class PainterCanvas : public PageCanvas {
public:
    PainterCanvas(QPainter& painter, const QString& face) : m_dc(painter), m_face(face) {}

    void SetFont(int pointSize, bool bold) override;
    void FillRect(int x1, int y1, int x2, int y2, int color) override;
    void DrawRectangle(int x1, int y1, int x2, int y2, int color) override;
    void DrawLine(int x1, int y1, int x2, int y2, int color) override;
    int DrawTextBox(int x1, int y1, int x2, int y2, const QString& text, int color, int format) override;
    int DrawTextAt(int x, int y, const QString& text, int color) override;
    void DrawRotatedText(const QString& face, int x, int y, int charWidth, int charHeight, int weight,
                         const QString& text, int color) override;
    void DrawIcon(const QString& name, int x, int y, int size) override;

private:
    // Held by reference and not owned: the painter must outlive the canvas.
    QPainter& m_dc;
    // The face every SetFont uses; DrawRotatedText takes its own face instead.
    QString m_face;
};
