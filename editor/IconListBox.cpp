/*
 * A pop-up list of icon-and-caption rows addressed by 1-based index, where 0 means no selection.
 * Rows are painted off screen into a canvas by Refresh, which also counts the rows that fit and
 * syncs the scroll bar; paintEvent only copies that canvas to the screen. Keys, clicks, drags and
 * the scroll bar move the selection through moveSelection or selectRowAt, which emit SelChange;
 * Enter or a double click emit Click, and Escape, a lost focus or a press outside emit Cancel.
 * While shown, the list filters every application event to see outside presses, so setIsVisible
 * pairs installing and removing that filter.
 */
#include "editor/IconListBox.h"

#include "controls/IconResources.h"
#include "core/modGDI.h"
#include "platform/VirtualKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

constexpr int kAutoScrollMs = 40;
constexpr int kIconX = 2;
constexpr int kHighlightX = 20;
constexpr int kCaptionX = 22;

} // namespace

IconListBox::IconListBox(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setRange(1, 1);
    m_scrollBar->setPageStep(5);
    m_scrollBar->setValue(1);
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    m_scrollBar->hide();
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &IconListBox::onScrollValue);
    m_timer = new QTimer(this);
    m_timer->setInterval(kAutoScrollMs);
    connect(m_timer, &QTimer::timeout, this, &IconListBox::onAutoScroll);
    // Hides through the base class directly, leaving m_isVisible and the event filter untouched.
    QWidget::setVisible(false);
}

IconListBox::~IconListBox() {
    // The application filter is present only while shown, so a list destroyed while open takes it
    // away here.
    if (m_isVisible)
        qApp->removeEventFilter(this);
}

void IconListBox::Add(const QString& sIcon, const QString& sCaption, const QString& sKey) {
    // An empty key falls back to the caption.
    m_items.push_back({sIcon, sCaption, sKey.isEmpty() ? sCaption : sKey});
    // Pictures are cached per icon name; a name that fails to load is not cached and is tried
    // again by the next Add that uses it.
    if (!m_images.contains(sIcon)) {
        const QPixmap picture = loadIconPicture(sIcon);
        if (!picture.isNull())
            m_images.insert(sIcon, picture);
    }
    // Rows are 1-based, so the top visible row is at least 1 once there are items.
    if (m_firstVisible == 0)
        m_firstVisible = 1;
    updateScrollBarVisibility();
}

void IconListBox::Clear() {
    m_items.clear();
    // Leaves no selection with the top row first; the image cache goes with the items.
    m_images.clear();
    m_firstVisible = 1;
    m_selectedItem = 0;
    m_picked = false;
}

void IconListBox::Down() {
    // From 0 (no selection) Down selects row 1; it stops at the last row.
    if (m_selectedItem >= Count())
        return;
    moveSelection(m_selectedItem + 1, Scroll::Downward);
}

void IconListBox::Up() {
    if (m_selectedItem <= 1 || Count() == 0)
        return;
    // The min pulls a selection lying past the end back into range, e.g. 10 with 5 items gives 5.
    moveSelection(std::min(m_selectedItem - 1, Count()), Scroll::Upward);
}

void IconListBox::PageDown() {
    if (Count() == 0)
        return;
    // Selected 3 with 5 rows showing and 20 items lands on 8; near the end it stops at the last
    // row.
    moveSelection(std::min(m_selectedItem + m_visibleCount, Count()), Scroll::Downward);
}

void IconListBox::PageUp() {
    if (Count() == 0)
        return;
    // Selected 3 with 5 rows showing gives -2, clamped to row 1.
    moveSelection(std::clamp(m_selectedItem - m_visibleCount, 1, Count()), Scroll::Upward);
}

void IconListBox::Top() {
    if (Count() == 0)
        return;
    moveSelection(1, Scroll::Upward);
}

void IconListBox::Bottom() {
    if (Count() == 0)
        return;
    moveSelection(Count(), Scroll::Downward);
}

void IconListBox::moveSelection(int newSelection, Scroll rule) {
    const int s = newSelection;
    // Downward keeps the new row on the bottom visible line: first 1, 5 visible, row 6 makes rows
    // 2 to 6 visible.
    if (rule == Scroll::Downward) {
        if (s < m_firstVisible)
            m_firstVisible = s;
        else if (s >= m_firstVisible + m_visibleCount)
            m_firstVisible = s - m_visibleCount + 1;
    } else {
        // Upward makes a row above the view its top row: first 4, row 3 gives first 3.
        if (s > m_firstVisible + m_visibleCount)
            m_firstVisible = s - m_visibleCount;
        else if (s < m_firstVisible)
            m_firstVisible = s;
    }
    m_selectedItem = s;
    m_highlight = true;
    // Marks the selection as the user's own choice; Find and setSelectedItem clear this mark.
    m_picked = true;
    Refresh();
    emit SelChange(selectedCaption());
}

// Binary search over captions the host added in ascending upper-case order.
// Without an exact match the probing ends on the first row that sorts after
// the text (or the last row), which is selected without the highlight.
void IconListBox::Find(QString sItemToFind) {
    if (sItemToFind.isEmpty() || Count() == 0)
        return;
    const QString wanted = sItemToFind.toUpper();
    int lo = 1;
    int hi = Count();
    int mid = 1;
    bool found = false;
    // The guard caps the search at 65 probes.
    for (int guard = 0; guard <= 64; ++guard) {
        mid = std::clamp(lo + (hi - lo) / 2, 1, Count());
        const QString caption = m_items[mid - 1].Caption.toUpper();
        if (caption == wanted) {
            found = true;
            break;
        }
        if (caption > wanted)
            hi = mid;
        else
            lo = mid + 1;
        // Stops once lo and hi meet and mid sits on one of them. For A, C, E and "D": mid 2 gives
        // lo 3; mid 3 (E) gives hi 3 and stops, so E is selected without the highlight.
        if (!(lo < hi || (mid != lo && mid != hi)))
            break;
    }
    m_selectedItem = mid;
    m_highlight = found;
    m_picked = false;
    // Counts the rows that fit from the current height rather than from m_visibleCount.
    const int rows = innerHeight() / RowHeight;
    if (mid < m_firstVisible)
        m_firstVisible = mid;
    else if (m_firstVisible + rows - 1 <= mid)
        m_firstVisible = std::max(1, mid - rows + 1);
    Refresh();
}

void IconListBox::FocusChange() {
    if (!m_isVisible)
        return;
    // Only a shown list hides and reports Cancel(false).
    setIsVisible(false);
    emit Cancel(false);
}

void IconListBox::Move(int X, int Y, int Width, int Height) {
    // X and Y are global coordinates, mapped into the parent's.
    const QPoint topLeft = parentWidget() ? parentWidget()->mapFromGlobal(QPoint(X, Y)) : QPoint(X, Y);
    setGeometry(topLeft.x(), topLeft.y(), Width, Height);
    Refresh();
}

void IconListBox::setFirstVisible(int value) {
    m_firstVisible = value;
    Refresh();
}

void IconListBox::setIsVisible(bool value) {
    if (value == m_isVisible)
        return;
    m_isVisible = value;
    if (value) {
        // Lays out before showing, so the scroll bar and canvas match the current size.
        layOut();
        QWidget::setVisible(true);
        raise();
        // Presses anywhere else close the list, as its mouse capture did.
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
        m_timer->stop();
        QWidget::setVisible(false);
    }
}

const clsIconListBoxItem* IconListBox::Item(int Index) const {
    // Out-of-range or 0 gives null.
    if (Index < 1 || Index > Count())
        return nullptr;
    return &m_items[Index - 1];
}

void IconListBox::setSelectedItem(int value) {
    m_highlight = true;
    m_picked = false;
    m_selectedItem = value;
    // 0 means no selection and scrolls back to the top.
    if (value == 0)
        m_firstVisible = 1;
    Refresh();
}

QString IconListBox::selectedCaption() const {
    const clsIconListBoxItem* item = Item(m_selectedItem);
    return item ? item->Caption : QString();
}

void IconListBox::updateScrollBarVisibility() {
    m_scrollBar->setVisible(m_visibleCount < Count());
}

void IconListBox::layOut() {
    const int barWidth = m_scrollBar->sizeHint().width();
    // Sets the bar inside the one-pixel border along the right edge.
    m_scrollBar->setGeometry(innerWidth() - barWidth - 1, 1, barWidth, std::max(0, innerHeight() - 2));
    Refresh();
    updateScrollBarVisibility();
}

void IconListBox::resizeEvent(QResizeEvent*) {
    layOut();
}

void IconListBox::Refresh() {
    // Recreated only when the size changes, at least 1 by 1 so a zero-sized widget still has an
    // image.
    if (m_canvas.size() != size())
        m_canvas = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    m_canvas.fill(modGDI::ToQColor(-modGDI::COLOR_WINDOW));
    // Only whole rows count as visible.
    m_visibleCount = innerHeight() / RowHeight;
    {
        QPainter p(&m_canvas);
        p.setFont(font());
        paintRows(p);
        drawBorder(p);
    }
    if (m_visibleCount < Count()) {
        // Lets the last row reach the bottom: 20 items with 5 showing gives a maximum of 16, rows
        // 16 to 20.
        const int maximum = Count() - m_visibleCount + 1;
        m_scrollBar->setMaximum(maximum);
        m_scrollBar->setValue(m_firstVisible < maximum ? m_firstVisible : maximum);
    }
    update();
}

void IconListBox::paintRows(QPainter& p) {
    const int textHeight = modGDI::GetTextHeight(p);
    const int barWidth = m_scrollBar->isVisible() ? m_scrollBar->width() : 0;
    const int right = innerWidth() - 1;
    // Draws up to two rows past the last whole one to fill a partly visible bottom row; e.g. first
    // 1 with 5 visible paints rows 1 to 7, capped at Count.
    const int last = std::min(m_firstVisible + m_visibleCount + 1, Count());
    for (int i = std::max(m_firstVisible, 1); i <= last; ++i) {
        const int r = i - m_firstVisible;
        const int top = r * RowHeight + 1;
        const int bottom = (r + 1) * RowHeight;
        const bool highlighted = i == m_selectedItem && m_highlight;
        // The selected row always gets the focus box; the fill only comes with m_highlight, so a
        // Find without an exact match shows just the box.
        if (i == m_selectedItem) {
            if (highlighted)
                modGDI::FillRectColor(p, kHighlightX, top, right, bottom, -modGDI::COLOR_HIGHLIGHT);
            modGDI::DrawFocusBox(p, kHighlightX, top, right - barWidth - 1, bottom);
        }
        const clsIconListBoxItem& item = m_items[i - 1];
        const auto picture = m_images.constFind(item.Icon);
        // A row whose icon failed to load shows only its caption.
        if (picture != m_images.cend())
            p.drawPixmap(kIconX, r * RowHeight + 2, *picture);
        modGDI::SetBackMode(p, modGDI::TRANSPARENT);
        modGDI::DrawTextBox(p, kCaptionX, top + (RowHeight - textHeight) / 2, right, bottom + 1, item.Caption,
                            highlighted ? -modGDI::COLOR_HIGHLIGHTTEXT : -modGDI::COLOR_BTNTEXT,
                            modGDI::DT_LEFT | modGDI::DT_SINGLELINE | modGDI::DT_NOPREFIX);
    }
}

void IconListBox::drawBorder(QPainter& p) {
    modGDI::DrawRectangle(p, 0, 0, innerWidth() - 1, innerHeight() - 1, -modGDI::COLOR_BTNSHADOW);
}

void IconListBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, m_canvas);
}

void IconListBox::onScrollValue(int value) {
    // Refresh sets the scroll value itself, and this guard keeps that from repainting a second
    // time.
    if (value == m_firstVisible)
        return;
    m_firstVisible = value;
    Refresh();
}

void IconListBox::onAutoScroll() {
    if (m_timerTag == QLatin1String("UP"))
        Up();
    else
        Down();
}

void IconListBox::keyPressEvent(QKeyEvent* event) {
    // Converts to the virtual-key code and Shift mask that the editor's key handling uses; Right
    // and Left act as Down and Up.
    int keyCode = platform::VirtualKeyCode(*event);
    int shift = platform::ShiftMask(event->modifiers());
    event->accept();
    switch (keyCode) {
    case 40:
    case 39:
        Down();
        break;
    case 38:
    case 37:
        Up();
        break;
    case 34:
        PageDown();
        break;
    case 33:
        PageUp();
        break;
    case 36:
        Top();
        break;
    case 35:
        Bottom();
        break;
    case 13:
        m_enterDown = true;
        // Click needs a selected row; m_enterDown is set either way.
        if (Item(m_selectedItem))
            emit Click(selectedCaption());
        break;
    case 27:
        emit Cancel(true);
        break;
    default:
        // Any other key goes on to the host with its code and mask.
        emit KeyDown(keyCode, shift);
        break;
    }
}

void IconListBox::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
}

void IconListBox::selectRowAt(int y, bool onlyWhenChanged) {
    // y 0 is the top border line.
    if (y < 1)
        return; // the border above the first row
    // With first 3, y = 1 + 2*RowHeight falls on row 5.
    const int row = (y - 1) / RowHeight + m_firstVisible;
    if (row < 1 || row > Count())
        return;
    if (onlyWhenChanged && row == m_selectedItem)
        return;
    m_selectedItem = row;
    m_highlight = true;
    m_picked = true;
    Refresh();
    emit SelChange(selectedCaption());
}

void IconListBox::mousePressEvent(QMouseEvent* event) {
    if (!m_isVisible)
        return;
    const QPoint pos = event->position().toPoint();
    if (!rect().contains(pos)) {
        emit Cancel(false);
        return;
    }
    selectRowAt(pos.y(), false);
}

void IconListBox::mouseMoveEvent(QMouseEvent* event) {
    if (!m_isVisible || !(event->buttons() & Qt::LeftButton))
        return;
    const int y = event->position().toPoint().y();
    // Dragging above or below the list starts auto-scrolling one row per tick; back inside, it
    // stops and selects under the pointer.
    if (y <= 0) {
        m_timerTag = QStringLiteral("UP");
        m_timer->start();
    } else if (y >= innerHeight()) {
        m_timerTag = QStringLiteral("DOWN");
        m_timer->start();
    } else {
        m_timer->stop();
        // Only a change of row emits SelChange, so moving within one row does not repeat it.
        selectRowAt(y, true);
    }
}

void IconListBox::mouseReleaseEvent(QMouseEvent*) {
    m_timer->stop();
    // Hands the focus back to m_focusTarget so typing goes on there after a click in the list.
    if (m_focusTarget)
        m_focusTarget->setFocus(Qt::MouseFocusReason);
}

void IconListBox::mouseDoubleClickEvent(QMouseEvent*) {
    if (Item(m_selectedItem))
        emit Click(selectedCaption());
}

bool IconListBox::eventFilter(QObject* watched, QEvent* event) {
    // Sees presses on every widget other than the list and its children.
    if (event->type() == QEvent::MouseButtonPress && m_isVisible && watched != this &&
        watched->isWidgetType() && !isAncestorOf(static_cast<QWidget*>(watched))) {
        // A press that no widget takes travels up to its parents; report it once.
        const auto* press = static_cast<QMouseEvent*>(event);
        const QPoint local = mapFromGlobal(press->globalPosition().toPoint());
        // The press passed to each parent keeps one timestamp, so it cancels once.
        if (!rect().contains(local) && press->timestamp() != m_lastOutsidePress) {
            m_lastOutsidePress = press->timestamp();
            emit Cancel(false);
        }
    }
    return QWidget::eventFilter(watched, event);
}

QPixmap IconListBox::loadIconPicture(const QString& name) {
    const QPixmap picture = controls::LoadIconResource(name);
    // Pictures that are not RowHeight square are stretched to it, ignoring their aspect ratio.
    if (picture.isNull() || picture.size() == QSize(RowHeight, RowHeight))
        return picture;
    return picture.scaled(RowHeight, RowHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
