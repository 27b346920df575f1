/*
 * Implements the flat hot-tracking button. Every change of hover, press, focus or colour goes
 * through Refresh, which redraws the whole face into the off-screen m_canvas; paintEvent only
 * copies that image to the screen. The mouse, key and focus handlers keep m_isHot, m_isPressed and
 * m_hasFocus and then call Refresh. A release over a pressed hot button, Enter, or the release of
 * Space calls Action, which for style 1 first runs the colour pop-up and then emits Click.
 * Property names are matched case-insensitively on reading, and default values are left out on
 * writing.
 */
#include "HotButton.h"

#include "controls/ColorSource.h"
#include "controls/frmColor.h"
#include "core/HtmlColors.h"
#include "core/modGDI.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

using namespace modGDI;

namespace {

// A system colour in the platform's stored form: high bit set, index below.
constexpr int storedSystemColor(int index) {
    // As an int the result is negative, which keeps stored system colours apart from plain colour
    // values.
    return int(0x80000000u | unsigned(index));
}

// The first key that matches regardless of case wins, so "caption" finds a "Caption" entry.
QVariant valueOf(const QVariantMap& bag, const QString& name, const QVariant& fallback) {
    for (auto it = bag.begin(); it != bag.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return fallback;
}

// Rounds down, as the integer division of the drawing arithmetic does.
int floorDiv(int a, int b) {
    // For example, floorDiv(-3, 2) is -2, where C++ integer division gives -1. A caption wider
    // than the button is therefore centred with the extra pixel on the left.
    return int(std::floor(double(a) / b));
}

} // namespace

HotButton::HotButton(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The canvas is at least 1x1, so a zero-sized widget still has an image to fill and copy. The
    // opaque-paint attribute holds because paintEvent covers the widget with the canvas.
    m_canvas = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
}

void HotButton::setColor(int color) {
    m_color = color;
    Refresh();
    // This repaints at once instead of waiting for the queued update from Refresh.
    repaint();
}

void HotButton::ReadProperties(const QVariantMap& bag) {
    m_caption = valueOf(bag, "Caption", QString()).toString();
    m_borderColor = valueOf(bag, "BorderColor", storedSystemColor(COLOR_BTNTEXT)).toInt();
    // Only these two stored system colours are turned into current values; any other value is kept
    // as it is.
    if (m_borderColor == storedSystemColor(COLOR_BTNSHADOW))
        m_borderColor = GetSystemColor(COLOR_BTNSHADOW);
    else if (m_borderColor == storedSystemColor(COLOR_BTNTEXT))
        m_borderColor = GetSystemColor(COLOR_BTNTEXT);
    m_style = valueOf(bag, "Style", 0).toInt();
    m_color = valueOf(bag, "Color", 0).toInt();
}

QVariantMap HotButton::WriteProperties() const {
    QVariantMap bag;
    if (!m_caption.isEmpty())
        bag.insert("Caption", m_caption);
    if (m_borderColor != storedSystemColor(COLOR_BTNTEXT))
        bag.insert("BorderColor", m_borderColor);
    if (m_style != 0)
        bag.insert("Style", m_style);
    if (m_color != 0)
        bag.insert("Color", m_color);
    return bag;
}

void HotButton::Refresh() {
    // w and h are the right and bottom pixel coordinates, inclusive.
    const int w = width() - 1;
    const int h = height() - 1;
    // The pressed look needs the pointer over the button too. Dragging out with the button held
    // shows it raised, and moving back in shows it pressed again.
    const bool shownPressed = m_isHot && m_isPressed;
    m_canvas.fill(ToQColor(-COLOR_BTNFACE));
    QPainter p(&m_canvas);
    p.setFont(font());
    DrawRectangle(p, 0, 0, w, h, m_borderColor);
    int face = -COLOR_BTNFACE;
    int text = -COLOR_BTNTEXT;
    if (shownPressed) {
        face = -COLOR_BTNTEXT;
        text = -COLOR_BTNHIGHLIGHT;
    } else if (m_isHot && m_style != 0) {
        face = -COLOR_BTNSHADOW;
    }
    // Fills the face inside the one-pixel frame.
    FillRectColor(p, 1, 1, w - 1, h - 1, face);
    if (m_style == 0) {
        const QSize size = MeasureText(p, m_caption, 0, DT_SINGLELINE);
        // For example, w = 99 and a caption 40 wide give x = floor(59 / 2) = 29.
        DrawTextAt(p, floorDiv(w - size.width(), 2), floorDiv(h - size.height(), 2), m_caption, text, false);
        if (m_hasFocus && !shownPressed)
            DrawFocusBox(p, 3, 3, w - 2, h - 2);
    } else if (m_style == 1) {
        paintColorButton(p, w, h, shownPressed);
    }
    p.end();
    update();
}

void HotButton::paintColorButton(QPainter& p, int w, int h, bool shownPressed) {
    const int ink = shownPressed ? -COLOR_BTNHIGHLIGHT : -COLOR_BTNTEXT;
    int label = 0xFFFFFF;
    QString name;
    try {
        const QString html = ColorToHTML(m_color);
        // Reads two hex digits each at offsets 1, 3 and 5 of the HTML colour text.
        const int r = html.mid(1, 2).toInt(nullptr, 16);
        const int g = html.mid(3, 2).toInt(nullptr, 16);
        const int b = html.mid(5, 2).toInt(nullptr, 16);
        // The weights add up to 3, so 382 is about three times mid-grey. Yellow (255, 255, 0)
        // gives 573.75 and a black label; pure blue gives 191.25 and keeps the white one.
        if (0.75 * r + 1.5 * g + 0.75 * b >= 382)
            label = 0;
        name = colorSource().ColorName(m_color);
    } catch (const platform::VbError&) {
        // A colour without a text form gets no label.
    }
    // The swatch stops 11 pixels short of the right edge, leaving a strip for the arrow and its
    // focus box.
    FillRectColor(p, 4, 4, w - 15, h - 4, m_color);
    DrawRectangle(p, 3, 3, w - 14, h - 3, ink);
    DrawTextBox(p, 6, 3, w - 15, h - 2, name, label, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    DrawArrowGlyph(p, w - 9, h / 2 - 1, ink, true);
    if (m_hasFocus && !shownPressed)
        DrawFocusBox(p, w - 11, 3, w - 2, h - 2);
}

void HotButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, m_canvas);
}

void HotButton::resizeEvent(QResizeEvent*) {
    m_canvas = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    Refresh();
}

bool HotButton::isOver(const QPoint& pos) const {
    // Both edges count, so one pixel past the right and bottom edges is still over the button.
    return pos.x() >= 0 && pos.x() <= width() && pos.y() >= 0 && pos.y() <= height();
}

void HotButton::pointerAt(const QPoint& pos, bool leftHeld) {
    // A move without the left button clears the press, so a release that was missed does not leave
    // the button stuck pressed.
    if (!leftHeld)
        m_isPressed = false;
    const bool over = isOver(pos);
    if (over && !m_isHot) {
        m_isHot = true;
        Refresh();
    } else if (!over && m_isHot) {
        m_isHot = false;
        Refresh();
    }
}

void HotButton::mouseMoveEvent(QMouseEvent* e) {
    pointerAt(e->position().toPoint(), e->buttons() & Qt::LeftButton);
}

void HotButton::leaveEvent(QEvent*) {
    // Outside the window the pointer is no longer over the button; while the
    // left button is held, Qt keeps sending moves here instead.
    if (!(QApplication::mouseButtons() & Qt::LeftButton))
        pointerAt(QPoint(-1, -1), false);
}

void HotButton::mousePressEvent(QMouseEvent* e) {
    // A press counts only once a move has made the button hot, and a second press while pressed is
    // ignored.
    if (e->button() != Qt::LeftButton || !m_isHot || m_isPressed)
        return;
    m_isPressed = true;
    Refresh();
}

void HotButton::mouseDoubleClickEvent(QMouseEvent*) {
    // The second click of a double-click does not press the button.
}

void HotButton::mouseReleaseEvent(QMouseEvent* e) {
    // The hot state is read before the release point is checked, so the last move decides whether
    // the button acts.
    const bool wasHot = m_isHot;
    if (!isOver(e->position().toPoint()))
        m_isHot = false;
    const bool act = wasHot && m_isPressed;
    m_isPressed = false;
    Refresh();
    if (!act)
        return;
    // Repaints before Action so the raised face shows before a modal pop-up or a Click handler
    // runs.
    repaint();
    Action();
}

void HotButton::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape:
        emit Cancel();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Action();
        break;
    case Qt::Key_Space:
        if (!e->isAutoRepeat()) {
            // Space only shows the pressed look; the button acts on its release.
            m_isHot = m_isPressed = true;
            Refresh();
        }
        break;
    default:
        QWidget::keyPressEvent(e);
    }
}

void HotButton::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() != Qt::Key_Space || e->isAutoRepeat()) {
        QWidget::keyReleaseEvent(e);
        return;
    }
    // The Space release acts wherever the pointer is, because the key press set both states
    // itself.
    m_isHot = m_isPressed = false;
    Refresh();
    repaint();
    Action();
}

void HotButton::focusInEvent(QFocusEvent*) {
    m_hasFocus = true;
    Refresh();
}

void HotButton::focusOutEvent(QFocusEvent*) {
    // Losing the focus drops any press, so a Space release that goes elsewhere leaves no pressed
    // face.
    m_hasFocus = m_isHot = m_isPressed = false;
    Refresh();
}

void HotButton::Action() {
    if (m_style == 1)
        dropColorPopup();
    emit Click();
}

ColorSource& HotButton::colorSource() const {
    return m_colorSource ? *m_colorSource : ProgramColors();
}

void HotButton::dropColorPopup() {
    // The pop-up gets the same colour source, which may be null.
    frmColor popup(this, m_colorSource);
    popup.StartColor = m_color;
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    const float popupHeight = float(popup.height());
    const QScreen* where = screen();
    // With no screen the bottom is 0, so the pop-up goes above the button. For example, top 700,
    // height 22 and pop-up 200 on a 900-pixel screen give 922 > 900, so the pop-up is moved to y =
    // 500.
    const float screenBottom = where ? float(where->geometry().bottom() + 1) : 0.0f;
    const float below = float(topLeft.y()) + float(height());
    if (below + popupHeight <= screenBottom)
        popup.move(topLeft.x(), int(below));
    else
        popup.move(topLeft.x(), int(float(topLeft.y()) - popupHeight));
    platform::ui().execDialog(popup);
    // An aborted pop-up keeps the colour; Action still emits Click afterwards.
    if (!popup.Aborted) {
        setColor(colorSource().ColorOf(popup.ColorString));
        Refresh();
    }
}
