/*
 * Draws the pane frame into an off-screen image, and each paint copies that image to the window,
 * so every change of state redraws part or all of the image and then schedules an update. Refresh
 * clears the image, has DrawCaption lay out and draw the caption band, frames it by style, places
 * the close box and sets ClientTop from the band height. DrawCaption and DrawCloseBox also record
 * hit boxes, which the mouse handlers use for hover and press and which the next painting reuses.
 * CaptionPress and XPress are raised only when press and release fall in the same box.
 */
#include "WindowContainer.h"

#include "controls/IconResources.h"
#include "core/modGDI.h"
#include "platform/VbError.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

using namespace modGDI;

namespace {

constexpr int kCaptionFormat = DT_LEFT | DT_TOP | DT_NOCLIP;

// The first case-blind match in the map's key order wins; QVariantMap orders keys
// case-sensitively, so with both "CAPTION" and "Caption" present the upper-case one is found.
// Absent names give the fallback.
QVariant valueOf(const QVariantMap& bag, const QString& name, const QVariant& fallback) {
    for (auto it = bag.begin(); it != bag.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return fallback;
}

} // namespace

// Mouse tracking lets hover states change without a button held. The image is at least 1 by 1
// because a zero size gives a null QImage.
WindowContainer::WindowContainer(QWidget* parent) : QWidget(parent), m_foreColor(-COLOR_BTNTEXT) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_canvas = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_canvas.fill(ToQColor(-COLOR_BTNFACE));
}

void WindowContainer::setCaption(const QString& caption) {
    m_caption = caption;
    Refresh();
}

void WindowContainer::setText(const QString& text) {
    m_text = text;
    Refresh();
}

void WindowContainer::setStyle(int style) {
    m_style = style;
    Refresh();
}

// An empty name clears the stored name but keeps the last picture; the caption draws an icon only
// while a name is stored.
void WindowContainer::setImage(const QString& name) {
    m_image = name;
    if (!name.isEmpty())
        loadImage();
    Refresh();
}

void WindowContainer::SetCaption(const QString& sCaption, const QString& sImage) {
    m_caption = sCaption;
    if (!sImage.isEmpty()) {
        m_image = sImage;
        loadImage();
    }
    Refresh();
}

void WindowContainer::loadImage() {
    const QPixmap picture = controls::LoadIconResource(m_image);
    if (picture.isNull())
        throw platform::VbError(326, QStringLiteral("Resource with identifier '%1' not found").arg(m_image));
    m_picture = picture;
}

// An absent property takes its default rather than keeping its current value, so a bag from
// WriteProperties, which omits defaults, restores the same state. Nothing is repainted here.
void WindowContainer::ReadProperties(const QVariantMap& bag) {
    m_caption = valueOf(bag, "Caption", QString()).toString();
    m_text = valueOf(bag, "Text", QString()).toString();
    m_style = valueOf(bag, "Style", 0).toInt();
    m_dropDown = valueOf(bag, "DropDown", false).toBool();
    m_image = valueOf(bag, "Image", QString()).toString();
    if (!m_image.isEmpty()) {
        try {
            loadImage();
        } catch (const platform::VbError&) {
            // A picture that cannot be loaded leaves the previous one.
        }
    }
    m_hideX = valueOf(bag, "HideX", false).toBool();
}

QVariantMap WindowContainer::WriteProperties() const {
    QVariantMap bag;
    if (!m_caption.isEmpty())
        bag.insert("Caption", m_caption);
    if (!m_text.isEmpty())
        bag.insert("Text", m_text);
    if (m_style != 0)
        bag.insert("Style", m_style);
    if (m_dropDown)
        bag.insert("DropDown", true);
    if (!m_image.isEmpty())
        bag.insert("Image", m_image);
    if (m_hideX)
        bag.insert("HideX", true);
    return bag;
}

void WindowContainer::Refresh() {
    const int right = width() - 1;
    const int bottom = height() - 1;
    // DrawCaption clears only its last caption box, so without this fill old frames and glyphs
    // elsewhere would stay on the image.
    m_canvas.fill(ToQColor(-COLOR_BTNFACE));
    // Raised when the pointer is on the caption drawn last (edges included). The pointer is asked of
    // the display, a round trip, only when it is over the pane at all.
    const QPoint pointer = underMouse() ? mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);
    const bool onCaption = pointer.x() >= m_captionBox.left && pointer.x() <= m_captionBox.right &&
                           pointer.y() >= m_captionBox.top && pointer.y() <= m_captionBox.bottom;
    const int h = DrawCaption(onCaption ? 1 : 0);
    {
        QPainter p(&m_canvas);
        if (m_style == 0) {
            Draw3DBox(p, 0, 0, right, bottom, BoxSunken, false);
            if (!m_caption.isEmpty())
                Draw3DBox(p, 1, 1, right - 1, h, BoxRaised, false);
        } else if (m_style == 2) {
            Draw3DBox(p, 0, 0, right, h + 1, BoxSunken, false);
            if (!m_caption.isEmpty())
                Draw3DBox(p, 1, 1, right - 1, h, BoxRaised, false);
        }
    }
    // The close box sits 18 pixels in from the right, or 21 with a drop-down, and is centred in
    // the band: h = 18 gives y = 3 / 2 + 2 = 3 and ClientTop 20. Here it is always drawn at rest.
    DrawCloseBox(m_dropDown ? right - 21 : right - 18, (h - 15) / 2 + 2, 0);
    ClientTop = h + 2;
    show();
}

// Returns the band height. The background fill and the hover or pressed frame use the caption box
// from the last painting; the box is then recomputed from text, font, image and drop-down. State 0
// is at rest, 1 raised, 2 sunken, which with a drop-down also moves the text one pixel.
int WindowContainer::DrawCaption(int state) {
    const int w = width();
    const int right = w - 1;
    QPainter p(&m_canvas);
    p.setFont(font());
    if (m_style == 1) {
        FillRectColor(p, 0, 0, right, m_captionBox.bottom + 1, -COLOR_BTNSHADOW);
        m_foreColor = -COLOR_HIGHLIGHTTEXT;
    } else {
        FillRectColor(p, m_captionBox.left, m_captionBox.top, m_captionBox.right, m_captionBox.bottom - 1,
                      -COLOR_BTNFACE);
    }
    int s = 0;
    if (m_dropDown && (state == 1 || state == 2)) {
        Draw3DBox(p, m_captionBox.left, m_captionBox.top, m_captionBox.right - 1, m_captionBox.bottom - 1,
                  state == 1 ? BoxRaised : BoxSunken, m_style == 1);
        if (state == 2)
            s = 1;
    }
    m_captionBox.left = 3;
    m_captionBox.top = 3;
    const QSize measured = MeasureText(p, m_caption, 0, kCaptionFormat);
    const int t = measured.height();
    int textLeft = 7;
    int textTop = 3;
    // With 13-pixel text the band is 18 high, or 25 with a drop-down, whose text is inset 7
    // pixels.
    int h = 3 + t + 2;
    m_captionBox.bottom = 3 + t + 1;
    if (m_dropDown) {
        textLeft = textTop = 7 + s;
        h = 7 + s + t + 5;
        m_captionBox.bottom = 7 + t + 4;
    }
    int textRight = textLeft + measured.width();
    if (!m_image.isEmpty() && !m_picture.isNull()) {
        if (m_style == 1) {
            DrawListImage(p, m_picture, w - 22, (h - 16) / 2 + 1 - s, 16, 16, false);
        } else {
            DrawListImage(p, m_picture, textLeft, (h - 16) / 2 + 2, 16, 16, false);
            textLeft = 26 + s;
            textRight += 19;
        }
    }
    DrawTextBox(p, textLeft, textTop, textRight, textTop + t, m_caption, m_foreColor, kCaptionFormat);
    // The box ends just past the text but never beyond 36 pixels from the right edge: width 200
    // and 50-pixel text from 7 give limit 57 and, without drop-down, right edge 62.
    textRight = textLeft + MeasureText(p, m_caption, 0, kCaptionFormat).width();
    const int limit = std::min(textRight, w - 36);
    if (m_dropDown) {
        DrawArrowGlyph(p, limit + 4, (h - 3) / 2 + 2 + s, m_style == 1 ? -COLOR_BTNHIGHLIGHT : -COLOR_BTNTEXT,
                       true);
        m_captionBox.right = limit + 14;
    } else {
        m_captionBox.right = limit + 5;
    }
    return h;
}

// When hidden, the last recorded close box stays, so each hit test checks this first.
bool WindowContainer::closeBoxShown() const {
    return !m_caption.isEmpty() && !m_hideX && m_style != 1;
}

void WindowContainer::DrawCloseBox(int x, int y, int state) {
    if (!closeBoxShown())
        return;
    // The hit box is one pixel wider and taller than the drawn 16 by 15 face because contains
    // excludes right and bottom, so both cover the same pixels.
    m_closeBox = {x, y, x + 16, y + 15};
    QPainter p(&m_canvas);
    FillRectColor(p, x, y, x + 15, y + 14, -COLOR_BTNFACE);
    const int offset = state == 2 ? 1 : 0;
    if (state == 1 || state == 2)
        Draw3DBox(p, x, y, x + 15, y + 14, state == 1 ? BoxRaised : BoxSunken, false);
    DrawCloseGlyph(p, x + 4 + offset, y + 4 + offset);
}

void WindowContainer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, m_canvas);
}

// The canvas is repainted at the new size before Resize, so a handler reading ClientTop gets this
// size's value.
void WindowContainer::resizeEvent(QResizeEvent*) {
    m_canvas = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    Refresh();
    emit Resize();
}

void WindowContainer::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint pos = e->position().toPoint();
    if (m_dropDown && m_captionBox.contains(pos.x(), pos.y())) {
        m_captionPressed = true;
        DrawCaption(2);
        show();
    } else if (closeBoxShown() && m_closeBox.contains(pos.x(), pos.y())) {
        m_closePressed = true;
        DrawCloseBox(m_closeBox.left, m_closeBox.top, 2);
        show();
    }
}

void WindowContainer::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    pointerMoved(pos.x(), pos.y());
}

// Leaving counts as a move to (-1, -1), which clears the hover states unless a box reaches that
// point.
void WindowContainer::leaveEvent(QEvent*) {
    pointerMoved(-1, -1);
}

void WindowContainer::pointerMoved(int x, int y) {
    if (!window()->isActiveWindow())
        return;
    if (m_dropDown && m_captionBox.contains(x, y)) {
        if (!m_captionHovered) {
            m_captionHovered = true;
            // While pressed, the caption shows sunken with the pointer over it and raised once the
            // pointer leaves.
            DrawCaption(m_captionPressed ? 2 : 1);
            show();
        }
        return;
    }
    if (m_captionHovered) {
        m_captionHovered = false;
        DrawCaption(m_captionPressed ? 1 : 0);
        show();
    }
    const bool onClose = closeBoxShown() && m_closeBox.contains(x, y);
    if (onClose && !m_closeHovered) {
        m_closeHovered = true;
        DrawCloseBox(m_closeBox.left, m_closeBox.top, m_closePressed ? 2 : 1);
        show();
    } else if (!onClose && m_closeHovered) {
        m_closeHovered = false;
        DrawCloseBox(m_closeBox.left, m_closeBox.top, m_closePressed ? 1 : 0);
        show();
    }
}

void WindowContainer::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint pos = e->position().toPoint();
    if (m_dropDown && m_captionPressed && m_captionBox.contains(pos.x(), pos.y())) {
        // The signal takes references, so copies go out and a handler's changes do not reach the
        // caption box.
        int left = m_captionBox.left;
        int bottom = m_captionBox.bottom;
        // The host's menu opens over the caption still drawn pressed.
        repaint();
        emit CaptionPress(left, bottom);
    }
    // Every left release returns caption and close box to rest; XPress comes after that redraw,
    // only when the close press was released inside the close box.
    m_captionPressed = false;
    DrawCaption(0);
    DrawCloseBox(m_closeBox.left, m_closeBox.top, 0);
    show();
    const bool closeClicked = m_closePressed && m_closeBox.contains(pos.x(), pos.y());
    m_closePressed = false;
    if (closeClicked)
        emit XPress();
}
