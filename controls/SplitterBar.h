#pragma once

#include <QString>
#include <QWidget>

// One splitter bar of the main window: a plain surface without a border that the user drags. It paints itself
// in one colour (button face at rest, button shadow while dragged) and reports the mouse in the window's
// terms: Button and Shift as masks (1 left, 2 right, 4 middle; 1 Shift, 2 Ctrl, 4 Alt) and X, Y the pointer's
// offset from the bar's top left corner. While a button is held after a press on the bar, the bar keeps
// receiving the moves and the release wherever the pointer goes.
class SplitterBar : public QWidget {
    Q_OBJECT
public:
    SplitterBar(int index, QWidget* parent = nullptr);

    int Index() const { return m_index; }
    // The drag state: "Moving" from a left press until the release, empty otherwise.
    QString Tag;
    // A colour value (negative: system colour) to paint the bar with.
    int BackColor() const { return m_backColor; }
    void setBackColor(int color);

signals:
    void MouseDown(int Index, int Button, int Shift, int X, int Y);
    void MouseMove(int Index, int Button, int Shift, int X, int Y);
    void MouseUp(int Index, int Button, int Shift, int X, int Y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_index;
    int m_backColor;
};
