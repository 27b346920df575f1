/*
 * Places, paints and hit-tests trapezoid tabs along the bottom of the window. Refresh runs a pass
 * of paintTab that does not draw, to give each tab its Left and Right bounds and to collect the
 * outline points for the window mask. paintImage runs the same pass again with drawing and then
 * the top line, and only when the paint event or image() finds m_imageDue set. Mouse presses
 * select by those bounds, and moves over the span of the tabs raise MouseOver and MouseOut.
 */
#include "controls/EdgedTab.h"

#include "core/modGDI.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

using namespace modGDI;

namespace {

constexpr int kHighlight = -COLOR_BTNHIGHLIGHT;
constexpr int kShadow = -COLOR_BTNSHADOW;
constexpr int kDark = -COLOR_3DDKSHADOW;

} // namespace

// B: last row; W: last column; H: tab height; q and h: its quarter and half.
struct EdgedTab::Band {
    int B;
    int W;
    int H;
    int q;
    int h;
};

EdgedTab::EdgedTab(QWidget* parent) : QWidget(parent) {
    // Tracking is needed so that moves arrive without a button held, which MouseOver and MouseOut
    // depend on.
    setMouseTracking(true);
    // Each paint covers the whole window, either with the image or with a fill.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

EdgedTab::~EdgedTab() {
    clearMask();
}

int EdgedTab::TabHeightFor(int textHeight) {
    // A text height of 13 gives (13 + 4) / 4 * 4 = 16.
    return (textHeight + 1 + 3) / 4 * 4;
}

void EdgedTab::Add(const QString& sKey, const QString& sCaption) {
    auto tab = std::make_shared<clsTabItem>();
    tab->Caption = sCaption;
    // Tabs without keys are reached by position; more than one may have none.
    if (sKey.isEmpty())
        m_tabs.addUnkeyed(tab);
    else
        m_tabs.add(sKey, tab);
}

void EdgedTab::setBorder(bool border) {
    m_border = border;
    emit PropertyChanged(QStringLiteral("Border"));
}

void EdgedTab::setSelectedItem(int New_SelectedItem) {
    emit BeforeClick();
    // The value is cut to 16 bits with no check against the tab count.
    m_selectedItem = qint16(New_SelectedItem);
    emit PropertyChanged(QStringLiteral("SelectedItem"));
    Refresh();
    emit Click();
}

void EdgedTab::Refresh() {
    // At zero size the bounds and the outline from the last Refresh stay as they were.
    if (width() <= 0 || height() <= 0)
        return;
    // Measured as the image is painted: a painter on an image of the same kind.
    QImage measure(1, 1, QImage::Format_RGB32);
    QPainter dc(&measure);
    dc.setFont(font());
    m_regionPoints = QPolygon{QPoint(0, 0)};
    m_tabHeight = TabHeightFor(GetTextHeight(dc));
    const Band measures = band();
    // The first tab starts 5 pixels in; paintTab moves x on to the next tab's start.
    int x = 5;
    for (int i = 1; i <= m_tabs.count(); ++i)
        paintTab(dc, measures, i, x, false);
    dc.end();
    // Without a border, the window takes the tabs' outline, unless no tab is selected.
    if (!m_border && m_selectedItem != 0)
        applyShape();
    m_imageDue = true;
    update();
}

EdgedTab::Band EdgedTab::band() const {
    // With a height of 40 and a tab height of 16: B 39, W width-1, H 16, q 4, h 8.
    return Band{height() - 1, width() - 1, m_tabHeight, m_tabHeight / 4, m_tabHeight / 2};
}

const QImage& EdgedTab::image() {
    if (m_imageDue)
        paintImage();
    return m_image;
}

void EdgedTab::paintImage() {
    // The flag is cleared first, so image() calls during the painting do not start it again.
    m_imageDue = false;
    m_image = QImage(size(), QImage::Format_RGB32);
    m_image.fill(ToQColor(-COLOR_BTNFACE));
    QPainter dc(&m_image);
    dc.setFont(font());
    // The places are taken again as Refresh took them, the same for the same tabs and size.
    m_regionPoints = QPolygon{QPoint(0, 0)};
    const Band measures = band();
    int x = 5;
    for (int i = 1; i <= m_tabs.count(); ++i)
        paintTab(dc, measures, i, x, true);
    paintTopLine(dc, measures);
}

void EdgedTab::paintTab(QPainter& dc, const Band& band, int index, int& x, bool draw) {
    const auto [B, W, H, q, h] = band;
    // Lines are skipped when measuring, but the bounds and outline points below are always
    // recorded, so both passes agree.
    const auto line = [&dc, draw](int x1, int y1, int x2, int y2, int color) {
        if (draw)
            DrawLine(dc, x1, y1, x2, y2, color);
    };
    clsTabItem& tab = *m_tabs.at(index);
    tab.Left = x + q;
    // The selected tab and the first tab show their full slanted left edge; for x 5 with the
    // measures above it runs from (5,23) to (13,39).
    if (index == m_selectedItem || index == 1) {
        if (m_border)
            line(x, B - H, x + h, B, kDark);
        line(x + 1, B - H, x + 1 + h, B, kHighlight);
        m_regionPoints << QPoint(x, B - H) << QPoint(x + h, B);
    } else {
        // Only the lower half shows: the tab before stands in front.
        if (m_border)
            line(x + q, B - h, x + h, B, kDark);
        line(x + q + 1, B - h, x + h + 1, B, kHighlight);
        m_regionPoints << QPoint(x + q, B - h) << QPoint(x + h, B);
    }
    const int textWidth = draw ? DrawTextAt(dc, x + 10, B - H + 1, tab.Caption, -COLOR_BTNTEXT, false)
                               : MeasureText(dc, tab.Caption, 0, DT_SINGLELINE).width() + 1;
    // R is the caption's last column, for example 15 + 31 - 1 = 45 for a width of 31.
    const int R = x + 10 + textWidth - 1;
    // When the next tab is the selected one, this edge stops near half height because the selected
    // tab covers the rest.
    if (index + 1 == m_selectedItem) {
        line(R + 1, B, R + q + 2, B - h - 2, kShadow);
        if (m_border)
            line(R + 2, B, R + q + 2, B - h, kDark);
        m_regionPoints << QPoint(R + 2, B) << QPoint(R + q + 3, B - h - 2);
    } else {
        line(R + 1, B, R + h + 2, B - H - 2, kShadow);
        if (m_border)
            line(R + 2, B, R + h + 3, B - H - 2, kDark);
        m_regionPoints << QPoint(R + 2, B) << QPoint(R + h + 3, B - H - 2);
    }
    if (m_border)
        line(x + h, B, R + 2, B, kDark);
    line(x + h + 1, B - 1, R + 2, B - 1, kShadow);
    // The next tab starts q-2 past R, so neighbours overlap. This tab's Right and the next tab's
    // Left both end up at x + q, which is one shared column.
    x = R + q - 2;
    tab.Right = x + q;
}

void EdgedTab::paintTopLine(QPainter& dc, const Band& band) const {
    const auto [B, W, H, q, h] = band;
    const int s = m_selectedItem;
    // A selection that names no tab has no bounds: no part of the top line.
    const std::shared_ptr<clsTabItem> selected = m_tabs.at(s);
    // Ls and Rs are the selected tab's outer ends; Left - q brings it back to the tab's starting
    // x.
    const int Ls = selected ? selected->Left - q : 0;
    const int Rs = selected ? selected->Right + q : 0;
    // The line runs over the tabs with a gap from Ls to Rs, so the selected tab stays open towards
    // the area above; with no selection (0) it runs unbroken.
    const int top = B - H - 1;
    if (m_border) {
        // With a border, a frame goes round the area above: light on the left and top, shadow and
        // dark on the right.
        DrawLine(dc, 0, 0, 0, B - H, kHighlight);
        DrawLine(dc, 0, 0, W, 0, kHighlight);
        DrawLine(dc, W - 1, 1, W - 1, B - H, kShadow);
        DrawLine(dc, W, 0, W, B - H, kDark);
        if (s == 0) {
            DrawLine(dc, 1, top, W, top, kShadow);
            DrawLine(dc, 0, B - H, W + 1, B - H, kDark);
        } else if (selected) {
            DrawLine(dc, 1, top, Ls + 1, top, kShadow);
            DrawLine(dc, Rs, top, W, top, kShadow);
            DrawLine(dc, 0, B - H, Ls + 1, B - H, kDark);
            DrawLine(dc, Rs, B - H, W + 1, B - H, kDark);
        }
        return;
    }
    if (s == 0) {
        DrawLine(dc, 0, top, W + 1, top, kShadow);
        return;
    }
    if (selected) {
        DrawLine(dc, 0, top, Ls + 2, top, kShadow);
        DrawLine(dc, Rs, top, W + 1, top, kShadow);
    }
}

void EdgedTab::applyShape() {
    clearMask();
    // The outline always starts with (0,0), so a single point means no tab was placed and the
    // window keeps no mask.
    if (m_regionPoints.size() > 1)
        setMask(QRegion(m_regionPoints, Qt::WindingFill));
}

void EdgedTab::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The image stays null when no paint has happened, for example after Refresh returned at zero
    // size.
    if (image().isNull())
        p.fillRect(rect(), ToQColor(-COLOR_BTNFACE));
    else
        p.drawImage(0, 0, m_image);
}

void EdgedTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Refresh();
}

int EdgedTab::hitTab(int x, int y) const {
    const int B = height() - 1;
    // Only the band of the tab height along the bottom row counts.
    if (y < B - m_tabHeight || y > B)
        return 0;
    // Tabs are tested in order, so the column shared by neighbours goes to the earlier tab.
    for (int i = 1; i <= m_tabs.count(); ++i) {
        const auto tab = m_tabs.at(i);
        if (tab->Left <= x && x <= tab->Right)
            return i;
    }
    return 0;
}

bool EdgedTab::overTabs(int x, int y) const {
    if (m_tabs.count() < 2)
        return false;
    return m_tabs.at(1)->Left <= x && x <= m_tabs.at(m_tabs.count())->Right && y >= 0 && y < height();
}

void EdgedTab::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    const int hit = hitTab(pos.x(), pos.y());
    // A press outside the tabs or on the tab already selected changes nothing. Unlike
    // setSelectedItem, a press raises no PropertyChanged.
    if (hit == 0 || hit == m_selectedItem)
        return;
    emit BeforeClick();
    m_selectedItem = qint16(hit);
    Refresh();
    emit Click();
}

void EdgedTab::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const bool over = overTabs(pos.x(), pos.y());
    // Signals come only on a change of state, not on every move.
    if (over && !m_mouseInside) {
        m_mouseInside = true;
        emit MouseOver();
    } else if (!over && m_mouseInside) {
        m_mouseInside = false;
        emit MouseOut();
    }
}

void EdgedTab::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // A release updates the state without raising either signal.
    if (overTabs(pos.x(), pos.y()))
        m_mouseInside = true;
    else
        m_mouseInside = false;
}

// Leaving the window is a move that reports the pointer outside.
void EdgedTab::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (m_mouseInside) {
        m_mouseInside = false;
        emit MouseOut();
    }
}
