/*
 * Draws a strip of special-character cells into an offscreen image along the bottom of a surface,
 * just above the scroll bar's height, and maps mouse positions back to cells. Items are added
 * without duplicate codes, and each gets a tooltip under ToolBase plus its 1-based index.
 * setGeometry and setShown repaint the whole image, while a change of the hot cell repaints only
 * the old and new cells. Mouse moves set the hot cell, and ButtonDown returns the item under a
 * left click.
 */
#include "editor/CharacterBar.h"

#include "core/modGDI.h"
#include "core/modTooltips.h"

#include <QPainter>
#include <QWidget>

namespace {

// The bar: a line 3 pixels under the text and two rows of cells under it.
constexpr int kBarHeight = 34;
// Points added to the font of the hot cell so its character stands out.
constexpr int kHotFontGrowth = 4;

QFont barFont(const QWidget* surface) {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(surface->font().pointSizeF());
    return font;
}

} // namespace

CharacterBar::CharacterBar(QWidget* surface) : m_surface(surface) {
    modTooltips::InitTooltips(surface);
}

CharacterBar::~CharacterBar() {
    modTooltips::TermTooltips(m_surface);
}

bool CharacterBar::Add(const clsSpecialCharacter& itmX) {
    for (const clsSpecialCharacter& existing : m_items) {
        if (existing.ASCIICode == itmX.ASCIICode)
            return false;
    }
    m_items.push_back(itmX);
    // The id is read after the push, so it matches the ToolBase + index that drawCell later uses
    // for the cell's tooltip rectangle.
    modTooltips::AddTooltip(m_surface, ToolBase + Count());
    return true;
}

// Index 0 means no cell and yields null, which lets CellRect and drawCell skip the "no hot cell"
// state without a separate check.
const clsSpecialCharacter* CharacterBar::Item(int index) const {
    return index >= 1 && index <= Count() ? &m_items[static_cast<std::size_t>(index - 1)] : nullptr;
}

void CharacterBar::setGeometry(int width, int height, int scrollHeight, int scrollValue) {
    m_width = width;
    m_height = height;
    m_scrollHeight = scrollHeight;
    m_scrollValue = scrollValue;
    Draw();
}

void CharacterBar::setShown(bool shown) {
    if (shown == m_shown)
        return;
    m_shown = shown;
    if (!shown)
        Leave();
    Draw();
}

int CharacterBar::BarTop() const {
    return m_height - m_scrollHeight - kBarHeight;
}

QRect CharacterBar::CellRect(int index) const {
    if (!Item(index))
        return {};
    // Indexes 1 to Columns() fill the upper row and the rest the lower row; with Columns() = 5,
    // index 7 lands in the lower row at column 1.
    const bool upper = index <= Columns();
    const int column = upper ? index - 1 : index - Columns() - 1;
    const int x = (column + m_scrollValue) * CellSize;
    const int top = BarTop() + (upper ? 1 : CellSize + 1);
    return {x, top, CellSize, CellSize};
}

bool CharacterBar::overCells(int x, int y) const {
    return m_shown && BarTop() < y && y < m_height - m_scrollHeight && x >= 0 &&
           x < (Columns() + m_scrollValue) * CellSize;
}

bool CharacterBar::inLowerRow(int y) const {
    const int free = m_height - m_scrollHeight;
    // The bar's height below BarTop is kBarHeight, so the lower row starts 17 pixels above the
    // scroll bar; with free = 400, any y above 383 counts as lower.
    return y > free - (m_height - BarTop() - m_scrollHeight) / 2;
}

int CharacterBar::CellAt(int x, int y) const {
    if (!overCells(x, y))
        return 0;
    // Inverts CellRect's x, taking the scroll offset back out.
    const int column = x / CellSize - m_scrollValue;
    const int index = inLowerRow(y) ? column + Columns() + 1 : column + 1;
    return index <= Count() ? index : 0;
}

void CharacterBar::MouseMove(int x, int y) {
    if (!overCells(x, y)) {
        Leave();
        return;
    }
    const int index = CellAt(x, y);
    // The empty cell of an odd count changes nothing.
    if (index == 0)
        return;
    m_captured = true;
    setHot(index);
}

const clsSpecialCharacter* CharacterBar::ButtonDown(Qt::MouseButton button, int x, int y) {
    // Updates the hot cell first, so Item(m_hotCell) is the cell under the click.
    MouseMove(x, y);
    if (button != Qt::LeftButton || !overCells(x, y))
        return nullptr;
    return Item(m_hotCell);
}

void CharacterBar::ButtonUp(int x, int y) {
    if (overCells(x, y))
        m_captured = true;
    else
        Leave();
}

void CharacterBar::Leave() {
    m_captured = false;
    setHot(0);
}

// Only the two cells whose state changes are drawn again.
void CharacterBar::setHot(int index) {
    if (index == m_hotCell)
        return;
    const int old = m_hotCell;
    m_hotCell = index;
    drawCell(old);
    drawCell(index);
    // CellRect(0) is empty, so the union is just the other cell when either side is "none".
    m_surface->update(CellRect(old).united(CellRect(index)));
}

void CharacterBar::Draw() {
    // Keeps the image at least 1 by 1 pixels, so a zero-sized surface still gets a valid image.
    const QSize size(std::max(1, m_width), std::max(1, m_height));
    if (m_image.size() != size)
        m_image = QImage(size, QImage::Format_RGB32);
    m_image.fill(modGDI::ToQColor(-modGDI::COLOR_BTNFACE));
    if (m_shown) {
        QPainter dc(&m_image);
        modGDI::DrawLine(dc, 0, BarTop(), m_width, BarTop(), -modGDI::COLOR_BTNSHADOW);
        // Ends this painter before drawCell opens its own painter on the same image.
        dc.end();
        for (int i = 1; i <= Count(); ++i)
            drawCell(i);
    }
    m_surface->update();
}

void CharacterBar::drawCell(int index) {
    const clsSpecialCharacter* item = Item(index);
    if (!item || !m_shown)
        return;
    const QRect cell = CellRect(index);
    const int x = cell.left();
    const int top = cell.top();
    QPainter dc(&m_image);
    QFont font = barFont(m_surface);
    modGDI::DrawRectangle(dc, x, top, x + CellSize, top + CellSize, -modGDI::COLOR_BTNFACE);
    const bool hot = index == m_hotCell;
    modGDI::FillRectColor(dc, x + 1, top + 1, x + CellSize - 1, top + CellSize - 1,
                          hot ? -modGDI::COLOR_HIGHLIGHT : -modGDI::COLOR_BTNHIGHLIGHT);
    if (hot)
        font.setPointSizeF(font.pointSizeF() + kHotFontGrowth);
    dc.setFont(font);
    modGDI::DrawTextBox(dc, x, top, x + CellSize, top + CellSize, item->Caption,
                        hot ? -modGDI::COLOR_HIGHLIGHTTEXT : -modGDI::COLOR_BTNTEXT,
                        modGDI::DT_CENTER | modGDI::DT_VCENTER | modGDI::DT_SINGLELINE | modGDI::DT_NOPREFIX);
    // Moves the tooltip with the cell, since the cell's x shifts with the scroll value.
    modTooltips::SetTooltipRect(m_surface, ToolBase + index, x, top, x + CellSize, top + CellSize);
}
