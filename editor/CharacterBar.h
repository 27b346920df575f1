#pragma once

#include "mainwindow/SpecialCharacters.h"

#include <QImage>
#include <QRect>
#include <vector>

class QWidget;

// The bar of special characters under the editor's text: two rows of
// 16-pixel cells, one cell for each character added, filled column by column
// across the upper row first. It draws itself on the editor's persistent
// drawing image and tracks the cell under the pointer; the editor hands it
// the mouse and inserts what a click chooses.
//
// Cells are numbered from 1 in the order added; 0 means no cell. Geometry is
// in the editor's pixels: `scrollValue` runs from 0 down to a negative value
// as the bar's scroll bar moves right, shifting every column left.
class CharacterBar {
public:
    static constexpr int CellSize = 16;
    static constexpr int ToolBase = 2048;

    explicit CharacterBar(QWidget* surface);
    ~CharacterBar();
    CharacterBar(const CharacterBar&) = delete;
    CharacterBar& operator=(const CharacterBar&) = delete;

    // False when a character of that code is already in the bar.
    bool Add(const clsSpecialCharacter& itmX);
    int Count() const { return static_cast<int>(m_items.size()); }
    // The character of a cell, or null outside the bar.
    const clsSpecialCharacter* Item(int index) const;
    int Columns() const { return (Count() + 1) / 2; }

    // The surface's size, the height of the scroll bar under the bar (0 when
    // it is hidden) and its value; redraws the whole bar.
    void setGeometry(int width, int height, int scrollHeight, int scrollValue);
    void setShown(bool shown);
    int BarTop() const;
    QRect CellRect(int index) const;
    // The cell at a point, or 0 when the point is not over the cells (or over
    // the empty cell of an odd count).
    int CellAt(int x, int y) const;
    int HotCell() const { return m_hotCell; }
    bool Captured() const { return m_captured; }

    // The pointer moved to (x, y) on the surface.
    void MouseMove(int x, int y);
    // A button went down: the character to insert when it was the left button
    // over a cell, else null.
    const clsSpecialCharacter* ButtonDown(Qt::MouseButton button, int x, int y);
    void ButtonUp(int x, int y);
    // The pointer left the surface.
    void Leave();

    const QImage& Image() const { return m_image; }
    // Draws the whole bar again.
    void Draw();

private:
    bool overCells(int x, int y) const;
    bool inLowerRow(int y) const;
    void setHot(int index);
    void drawCell(int index);

    QWidget* m_surface;
    std::vector<clsSpecialCharacter> m_items;
    QImage m_image;
    int m_width = 0;
    int m_height = 0;
    int m_scrollHeight = 0;
    int m_scrollValue = 0;
    bool m_shown = false;
    int m_hotCell = 0;
    bool m_captured = false;
};
