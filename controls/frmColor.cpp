/*
 * Paints the colour pop-up once into an off-screen image, then redraws only the marks of the
 * element under the pointer and the status line before copying the image to the window. A pointer
 * position maps to an element number: 0 to 231 the cells, kMix and kCancel the buttons. Pointer
 * moves set m_hovered, which the status line, Enter and a click act on. SelectColor fills
 * ColorString and Aborted and ends the modal loop; from then on mouse and key input is ignored.
 */
#include "frmColor.h"

#include "controls/ColorSource.h"
#include "core/HtmlColors.h"
#include "core/modGDI.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using namespace modGDI;

namespace {

constexpr int kBorder = 1;
constexpr int kNoElement = -1;
const QString kMixText = QStringLiteral("(Mix)");
const QString kCancelText = QStringLiteral("(Cancel)");

} // namespace

// The custom colours are copied here, so the cells show them as they are when the pop-up is made.
// The buttons are 44 by 21 in the bottom-right corner with 3-pixel gaps: Cancel spans 152 to 196
// across and 167 to 188 down, Mix 105 to 149.
frmColor::frmColor(QWidget* parent, ColorSource* source)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_source(source ? *source : ProgramColors()),
      m_customColors(m_source.CustomColors()) {
    setFixedSize(kClientWidth + 2 * kBorder, kClientHeight + 2 * kBorder);
    setMouseTracking(true);
    m_canvas = QImage(kClientWidth, kClientHeight, QImage::Format_RGB32);
    const int w = kClientWidth;
    const int hc = kClientHeight;
    m_cancel.right = w - 3;
    m_cancel.bottom = hc - 3;
    m_cancel.left = m_cancel.right - 44;
    m_cancel.top = m_cancel.bottom - 21;
    m_mix.right = m_cancel.left - 3;
    m_mix.bottom = hc - 3;
    m_mix.left = m_mix.right - 44;
    m_mix.top = m_mix.bottom - 21;
    paintAll();
}

// Cells run 18 to a row: blue steps by 51 each cell, green each six cells, red each row, and rows
// 6 to 11 repeat rows 0 to 5 with green raised by 153. Index 115 gives red 0, green 204, blue 51,
// stored as 0 + 256 × 204 + 65536 × 51 = 3394560. Indices past the custom cells give 0.
int frmColor::CellColor(int index, const std::array<int, 16>& customColors) {
    if (index >= 216)
        return index < kCells ? customColors[size_t(index - 216)] : 0;
    const int red = ((index % 108) / 18) * 51;
    const int green = ((index % 18) / 6) * 51 + (index >= 108 ? 153 : 0);
    const int blue = (index % 6) * 51;
    return red + 256 * green + 65536 * blue;
}

// Reads the two-digit hex fields after the first character in order, so red 255 and blue 51 give
// "RGB: 255, 0, 51".
QString frmColor::StatusText(int color) {
    const QString html = ColorToHTML(color);
    QStringList parts;
    for (int i = 0; i < 3; ++i)
        parts << QStringLiteral(" ") + QString::number(html.mid(1 + 2 * i, 2).toInt(nullptr, 16));
    return QStringLiteral("RGB:") + parts.join(u',');
}

bool frmColor::LabelIsBlack(int color) {
    const QString html = ColorToHTML(color);
    const int red = html.mid(1, 2).toInt(nullptr, 16);
    const int green = html.mid(3, 2).toInt(nullptr, 16);
    const int blue = html.mid(5, 2).toInt(nullptr, 16);
    // Green weighs twice red or blue and the sum runs 0 to 765, so 382 is about half: pure green
    // scores 382.5 and gets black, pure red 191.25 and gets white.
    return 0.75 * red + 1.5 * green + 0.75 * blue >= 382;
}

void frmColor::paintAll() {
    m_canvas.fill(ToQColor(-COLOR_BTNFACE));
    {
        QPainter p(&m_canvas);
        // Each cell fills 9 by 9 inside an 11-pixel pitch, leaving the ring DrawCellFrame draws in
        // to mark the hovered cell. The 13 rows end above the line at 144; the status line lies
        // between it and the line at 164.
        for (int i = 0; i < kCells; ++i) {
            const int x = 11 * (i % 18);
            const int y = 11 * (i / 18);
            FillRectColor(p, x + 1, y + 1, x + 10, y + 10, CellColor(i, m_customColors));
            DrawRectangle(p, x + 1, y + 1, x + 10, y + 10, -COLOR_BTNSHADOW);
        }
        DrawLine(p, 0, 144, kClientWidth, 144, -COLOR_BTNTEXT);
        DrawLine(p, 0, 164, kClientWidth, 164, -COLOR_BTNTEXT);
        p.setFont(font());
        const int centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        DrawTextBox(p, m_mix.left, m_mix.top, m_mix.right, m_mix.bottom, QStringLiteral("Mix"),
                    -COLOR_BTNTEXT, centred);
        DrawTextBox(p, m_cancel.left, m_cancel.top, m_cancel.right, m_cancel.bottom, QStringLiteral("Cancel"),
                    -COLOR_BTNTEXT, centred);
    }
    DrawStatusLine();
    update();
}

void frmColor::DrawStatusLine() {
    const int w = kClientWidth;
    QPainter p(&m_canvas);
    p.setFont(font());
    FillRectColor(p, 0, 145, w - 1, 163, -COLOR_3DLIGHT);
    const int line = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    if (m_hovered == kMix) {
        DrawTextBox(p, 7, 145, w, 164, QStringLiteral("Mix a new color or set custom colors"), -COLOR_BTNTEXT,
                    line);
        return;
    }
    if (m_hovered == kCancel) {
        DrawTextBox(p, 7, 145, w, 164, QStringLiteral("Cancel color selection"), -COLOR_BTNTEXT, line);
        return;
    }
    // For a cell, m_currentColor takes its colour, shown on a 70-pixel swatch with its name at the
    // right.
    m_currentColor = CellColor(m_hovered, m_customColors);
    DrawTextBox(p, 7, 145, w, 164, StatusText(m_currentColor), -COLOR_BTNTEXT, line);
    FillRectColor(p, w - 78, 146, w - 8, 162, m_currentColor);
    DrawRectangle(p, w - 78, 146, w - 8, 162, -COLOR_BTNTEXT);
    const int label = LabelIsBlack(m_currentColor) ? 0 : 0xFFFFFF;
    DrawTextBox(p, w - 78, 145, w - 8, 164, m_source.ColorName(m_currentColor), label,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void frmColor::DrawCellFrame(int element, int color) {
    QPainter p(&m_canvas);
    if (element < kCells) {
        const int x = 11 * (element % 18);
        const int y = 11 * (element / 18);
        DrawRectangle(p, x, y, x + 11, y + 11, color);
        return;
    }
    const Box& box = element == kMix ? m_mix : m_cancel;
    // A marked button is drawn raised, otherwise as a flat rectangle; a face-coloured frame erases
    // a mark.
    if (color == -COLOR_BTNHIGHLIGHT)
        Draw3DBox(p, box.left, box.top, box.right, box.bottom, BoxRaised, false);
    else
        DrawRectangle(p, box.left, box.top, box.right, box.bottom, color);
}

int frmColor::elementAt(int x, int y) const {
    if (m_mix.contains(x, y))
        return kMix;
    if (m_cancel.contains(x, y))
        return kCancel;
    // The grid starts at (1, 1): (60, 30) gives 59 / 11 = 5 and 29 / 11 = 2, so cell 5 + 36 = 41.
    // Spots past the 16 custom cells and below the grid give 232 or more and count as no element,
    // not as the buttons.
    if (x >= 1 && x < kClientWidth - 1 && y >= 1) {
        const int index = (x - 1) / 11 + 18 * ((y - 1) / 11);
        if (index < kCells)
            return index;
    }
    return kNoElement;
}

bool frmColor::hoverAt(int x, int y) {
    const int element = elementAt(x, y);
    // Off all elements the last hovered one stays marked; an unchanged element causes no redraw.
    if (element == kNoElement || element == m_hovered)
        return element != kNoElement;
    DrawCellFrame(m_hovered, -COLOR_BTNFACE);
    m_hovered = element;
    DrawCellFrame(m_hovered, -COLOR_BTNHIGHLIGHT);
    DrawStatusLine();
    update();
    return true;
}

void frmColor::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(kBorder, kBorder, m_canvas);
    // The thin fixed border of the pop-up window.
    DrawRectangle(p, 0, 0, width() - 1, height() - 1, -COLOR_3DDKSHADOW);
}

void frmColor::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint() - QPoint(kBorder, kBorder);
    hoverAt(pos.x(), pos.y());
}

void frmColor::mousePressEvent(QMouseEvent* e) {
    // Any mouse button picks here.
    if (m_finished)
        return;
    const QPoint pos = e->position().toPoint() - QPoint(kBorder, kBorder);
    // The press picks what is under it, even without a move there first.
    if (hoverAt(pos.x(), pos.y()))
        act(m_hovered);
}

void frmColor::keyPressEvent(QKeyEvent* e) {
    if (m_finished)
        return;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        act(m_hovered);
    } else if (e->key() == Qt::Key_Escape) {
        ColorString = kCancelText;
        SelectColor(true);
    }
}

void frmColor::act(int element) {
    if (element == kMix) {
        ColorString = kMixText;
        SelectColor(false);
    } else if (element == kCancel) {
        ColorString = kCancelText;
        SelectColor(true);
    } else {
        SelectColor(false);
    }
}

void frmColor::SelectColor(bool aborted) {
    // Finished is set first, so input arriving while Mix's dialog is open is ignored. A Mix
    // returning -1 aborts with ColorString left as "(Mix)"; a cell pick names the hovered cell's
    // colour.
    m_finished = true;
    if (ColorString == kMixText) {
        const int picked = m_source.MixColor(this, StartColor);
        if (picked == -1) {
            aborted = true;
        } else {
            m_currentColor = picked;
            ColorString = m_source.ColorName(picked);
        }
    } else if (ColorString != kCancelText) {
        ColorString = m_source.ColorName(CellColor(m_hovered, m_customColors));
    }
    Aborted = aborted;
    done(aborted ? QDialog::Rejected : QDialog::Accepted);
}

void frmColor::reject() {
    // Closed by the window manager: no colour was chosen.
    if (!m_finished) {
        m_finished = true;
        ColorString = kCancelText;
        Aborted = true;
    }
    QDialog::reject();
}
