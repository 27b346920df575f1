/*
 * A toolbar strip that keeps an ordered list of items: buttons, captions, separators, spaces and
 * placed child windows. Add builds items and caches their pictures under lower-case names, but
 * lays nothing out; Refresh then places the items left to right, sets their tooltip areas and
 * draws into an off-screen image that paintEvent copies to the screen. Mouse and enter events
 * share the hot index (1-based, 0 for none) and the press flags. They redraw single buttons into
 * the image and emit ButtonPress with the item's key and the point just below it.
 */
#include "Coolbar.h"

#include "controls/IconResources.h"
#include "core/SubclassTable.h"
#include "core/modGDI.h"
#include "core/modTooltips.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kStripHeight = 26;
const QString kLoadParam = QStringLiteral("LOADPARAM");
const QString kSelectorPrefix = QStringLiteral("Selector:");

bool canBePressed(int type) {
    return type >= CB_IMAGE && type <= CB_SELECTOR;
}

bool showsPicture(int type) {
    return type == CB_IMAGE || type == CB_IMAGETEXT || type == CB_SELECTOR || type == CB_FLATIMAGE;
}

bool showsCaption(int type) {
    return type == CB_IMAGETEXT || type == CB_TEXT || type == CB_CAPTION;
}

QPixmap pictureFrom(const QVariant& value) {
    if (value.canConvert<QPixmap>())
        return value.value<QPixmap>();
    if (value.canConvert<QImage>())
        return QPixmap::fromImage(value.value<QImage>());
    return {};
}

// Non-numbers and values outside qint32 give 0; others are rounded by the current rounding mode,
// so 2.6 gives 3.
qint32 numberFrom(const QVariant& value) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
        return 0;
    return qint32(std::nearbyint(number));
}

} // namespace

// Mouse tracking lets moves without a press reach pointerMoved. The image is filled at the
// starting size so a paint before any Refresh shows the back colour.
Coolbar::Coolbar(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    resize(width(), kStripHeight);
    m_image = QImage(size(), QImage::Format_RGB32);
    m_image.fill(modGDI::ToQColor(m_backColor));
    modTooltips::InitTooltips(this);
}

Coolbar::~Coolbar() {
    modTooltips::TermTooltips(this);
}

// Index is the 1-based place the item will take. A key already present, compared without case,
// leaves the list as it was, apart from any pictures already cached.
void Coolbar::Add(int ButtonType, const QString& Key, const QString& Caption, const QString& ImageNameList,
                  const QString& ToolTip, bool Toggleable, bool IsToggled, const QString& ToggleGroup,
                  bool Disabled, const QVariant& lParam) {
    auto item = std::make_unique<clsCoolbarItem>();
    item->Index = Count() + 1;
    item->ButtonType = ButtonType;
    item->Key = Key;
    item->Caption = Caption;
    item->ToolTip = ToolTip;
    item->Toggleable = Toggleable;
    item->IsToggled = IsToggled;
    item->ToggleGroup = ToggleGroup;
    item->Enabled = !Disabled;
    // For a normal picture list, lParam is the child window of a CB_OBJECT item and otherwise a
    // number; CB_SPACE uses it as its width. The item shows the first name of the list, so "open,
    // open2" shows "open".
    if (ImageNameList != kLoadParam) {
        if (ButtonType == CB_OBJECT)
            item->Window = lParam.value<QWidget*>();
        else
            item->lParam = numberFrom(lParam);
        loadPictures(ImageNameList);
        item->Image = ImageNameList.section(u',', 0, 0).trimmed();
    } else {
        // Clear never resets this counter, so each loaded picture gets a name that no earlier one
        // used. A picture already cached under that name is kept.
        ++m_loadedCount;
        item->Image = QStringLiteral("Loaded") + QString::number(m_loadedCount);
        const QPixmap picture = pictureFrom(lParam);
        if (!picture.isNull() && !m_pictures.contains(item->Image.toLower()))
            m_pictures.insert(item->Image.toLower(), picture);
    }
    if (Item(Key))
        return;
    // The filter lets the window's Enter events make its button hot.
    if (item->Window && item->Window != this) {
        if (item->Window->parentWidget() != this)
            item->Window->setParent(this);
        item->Window->installEventFilter(this);
    }
    m_items.push_back(std::move(item));
    // The text is asked for when the tip shows (the hot button's).
    modTooltips::AddTooltip(this, Count());
}

// An empty first name is skipped, and an empty later name ends the list: ",a" loads a, while
// "a,,b" loads only a. Cached names and pictures that fail to load are passed over.
void Coolbar::loadPictures(const QString& imageNameList) {
    const QStringList names = imageNameList.split(u',');
    for (int i = 0; i < names.size(); ++i) {
        const QString name = names[i].trimmed();
        if (name.isEmpty()) {
            if (i > 0)
                break;
            continue;
        }
        if (m_pictures.contains(name.toLower()))
            continue;
        QPixmap picture = controls::LoadIconResource(name);
        if (picture.isNull())
            continue;
        // Every picture gets a 16 by 16 place; larger icons are fitted into it.
        if (picture.width() > 16 || picture.height() > 16)
            picture = picture.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_pictures.insert(name.toLower(), picture);
    }
}

// Placed windows are hidden, moved to the corner and no longer filtered. The picture cache stays,
// and nothing is drawn until the next Refresh.
void Coolbar::Clear() {
    modTooltips::TermTooltips(this);
    modTooltips::InitTooltips(this);
    for (const auto& item : m_items) {
        if (item->ButtonType != CB_OBJECT || !item->Window)
            continue;
        item->Window->removeEventFilter(this);
        item->Window->move(0, 0);
        item->Window->hide();
    }
    m_items.clear();
}

clsCoolbarItem* Coolbar::Item(int index) const {
    if (index < 1 || index > Count())
        return nullptr;
    return m_items[size_t(index - 1)].get();
}

// Compared without case; the first match wins.
clsCoolbarItem* Coolbar::Item(const QString& key) const {
    for (const auto& item : m_items)
        if (item->Key.compare(key, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

// Unlike Item(key), this match is case-sensitive. The hot and press state is dropped first so the
// button draws as plain.
void Coolbar::Redraw(const QString& Key) {
    for (const auto& item : m_items) {
        if (item->Key != Key)
            continue;
        m_hotIndex = 0;
        m_pressed = m_pressedOver = m_dropPressed = false;
        DrawButton(item->Index, true);
        return;
    }
}

// Items start at x = 3, and each one starts a pixel past the previous one's inclusive Right. An
// image button at 3 ends at 24, so the next starts at 25.
void Coolbar::Refresh() {
    const QFontMetrics metrics(font());
    int x = 3;
    for (const auto& item : m_items) {
        layOut(*item, x, metrics);
        modTooltips::SetTooltipRect(this, item->Index, item->Left, item->Top, item->Right, item->Bottom);
        x = item->Right + 1;
    }
    // A toolbar out of sight is drawn when it next paints: the layouts that move it while it is hidden
    // (each one of the main window's) would otherwise draw it again and again for nothing.
    m_drawDue = true;
    if (isVisible())
        drawAll();
}

// The flag is cleared first, because DrawButton only defers while it is set.
void Coolbar::drawAll() {
    m_drawDue = false;
    // A hidden toolbar gets its resize event only when shown; the layout may come before that.
    if (m_image.size() != size())
        m_image = QImage(size(), QImage::Format_RGB32);
    m_image.fill(modGDI::ToQColor(m_backColor));
    for (const auto& item : m_items) {
        if (item->ButtonType == CB_SEPARATOR)
            drawSeparator(*item);
        else
            DrawButton(item->Index, false);
    }
    drawBorder();
    present();
}

// Right is inclusive. For an image-and-text button whose caption measures 40, Right is Left + 64
// and the text starts 21 pixels in. A CB_OBJECT item without a window ends at Left - 1, so the
// next item starts where it did.
void Coolbar::layOut(clsCoolbarItem& item, int x, const QFontMetrics& metrics) {
    item.Left = x;
    item.Top = 2;
    item.Bottom = 23;
    // An "&" marks a mnemonic and takes no room.
    const int w = metrics.size(Qt::TextShowMnemonic, item.Caption).width();
    switch (item.ButtonType) {
    case CB_IMAGE:
    case CB_FLATIMAGE:
    case CB_SELECTOR:
        item.Right = item.Left + (item.ButtonType == CB_SELECTOR ? 30 : 21);
        item.ImageLeft = item.Left + 3;
        item.ImageTop = item.Top + 3;
        break;
    case CB_IMAGETEXT:
        item.Right = item.Left + 24 + w;
        item.ImageLeft = item.Left + 3;
        item.ImageTop = item.Top + 3;
        item.TextLeft = item.Left + 21;
        break;
    case CB_TEXT:
    case CB_CAPTION:
        item.Right = item.Left + w;
        item.TextLeft = item.Left;
        break;
    case CB_SEPARATOR:
        item.Right = item.Left + 5;
        break;
    case CB_OBJECT:
        if (item.Window) {
            item.Right = item.Left + item.Window->width() - 1;
            item.Window->move(item.Left, 2);
            item.Window->show();
            item.Window->raise();
        } else {
            item.Right = item.Left - 1;
        }
        break;
    case CB_SPACE:
        item.Right = item.Left + std::max(0, int(item.lParam));
        break;
    default:
        // Types that no definition gives take one pixel and draw nothing.
        item.Right = item.Left;
        break;
    }
}

// When presenting, a pending full draw is done instead, and only if the strip is visible. d shifts
// the contents down and right: by 1 when toggled or when pressed over, and by 2 when both.
void Coolbar::DrawButton(int index, bool present) {
    const clsCoolbarItem* item = Item(index);
    if (!item || item->ButtonType == CB_SEPARATOR || item->ButtonType == CB_SPACE)
        return;
    if (m_drawDue) {
        // The whole strip is drawn at its next paint, or now when it shows, this button with it.
        if (present && isVisible())
            drawAll();
        return;
    }
    const bool hot = index == m_hotIndex;
    const bool down = hot && m_pressedOver;
    const bool toggled = item->IsToggled;
    QPainter p(&m_image);
    qint32 back = -modGDI::COLOR_BTNFACE;
    if (m_darkStyle)
        back = -modGDI::COLOR_BTNSHADOW;
    else if (item->Enabled && toggled && !hot)
        back = -modGDI::COLOR_3DLIGHT;
    modGDI::FillRectColor(p, item->Left, item->Top, item->Right, item->Bottom, back);

    int d = toggled ? 1 : 0;
    if (down && item->Enabled)
        d = toggled ? 2 : 1;
    if (item->ButtonType == CB_SELECTOR) {
        // With Top 2 and Bottom 23 this gives (21 + 3) / 2 = 12.
        const int y = (item->Bottom - item->Top + 3) / 2;
        modGDI::DrawArrowGlyph(p, item->Right - 6 + d, y + d, -modGDI::COLOR_BTNTEXT, true);
        // The arrow is already drawn shifted, so a press of the drop part moves the arrow but not
        // the picture or caption.
        if (m_dropPressed)
            d = 0;
    }
    if (showsCaption(item->ButtonType) && !item->Caption.isEmpty()) {
        p.setFont(font());
        modGDI::DrawTextAt(p, item->TextLeft + d, item->Top + 4 + d, item->Caption,
                           m_darkStyle ? -modGDI::COLOR_BTNHIGHLIGHT : -modGDI::COLOR_BTNTEXT,
                           !item->Enabled);
    }
    const QPixmap picture = item->Image.isEmpty() ? QPixmap() : m_pictures.value(item->Image.toLower());
    if (showsPicture(item->ButtonType) && !picture.isNull()) {
        if (item->Enabled)
            p.drawPixmap(item->ImageLeft + d, item->ImageTop + d, picture);
        else
            modGDI::DrawListImage(p, picture, item->ImageLeft + d, item->ImageTop + d, 16, 16, true);
    }
    if (item->Enabled && canBePressed(item->ButtonType))
        drawFrames(p, *item, hot);
    p.end();
    if (present)
        this->present();
}

// A selector is framed as two boxes: the main part runs to Right - 9 and the drop part covers the
// last nine pixels. A press of the drop part draws the main part raised and the drop part sunken.
void Coolbar::drawFrames(QPainter& p, const clsCoolbarItem& item, bool hot) {
    // Frame styles: 0 none, 1 raised, 2 sunken.
    int frame = 0;
    if (item.IsToggled)
        frame = 2;
    else if (hot)
        frame = m_pressedOver ? 2 : 1;
    if (frame == 0)
        return;
    if (item.ButtonType != CB_SELECTOR) {
        modGDI::Draw3DBox(p, item.Left, item.Top, item.Right, item.Bottom, frame, m_darkStyle);
        return;
    }
    // A press of the drop part sinks the drop part alone.
    const int main = frame == 2 && !item.IsToggled && m_dropPressed ? 1 : frame;
    modGDI::Draw3DBox(p, item.Left, item.Top, item.Right - 9, item.Bottom, main, m_darkStyle);
    modGDI::Draw3DBox(p, item.Right - 8, item.Top, item.Right, item.Bottom, frame, m_darkStyle);
}

// Two one-pixel lines, shadow then highlight, at Left + 2 and Left + 3 from y 2 to 24.
void Coolbar::drawSeparator(const clsCoolbarItem& item) {
    QPainter p(&m_image);
    modGDI::DrawLine(p, item.Left + 2, 2, item.Left + 2, 24, -modGDI::COLOR_BTNSHADOW);
    modGDI::DrawLine(p, item.Left + 3, 2, item.Left + 3, 24, -modGDI::COLOR_BTNHIGHLIGHT);
}

// Drawn after the buttons, over the image's outer pixels; the dark style has none.
void Coolbar::drawBorder() {
    if (m_darkStyle)
        return;
    QPainter p(&m_image);
    const int right = m_image.width() - 1;
    const int bottom = m_image.height() - 1;
    if (m_flatBorder)
        modGDI::DrawRectangle(p, 0, 0, right, bottom, -modGDI::COLOR_BTNSHADOW);
    else
        modGDI::Draw3DBox(p, 0, 0, right, bottom, 1, false);
}

// This only schedules a paint; the image is copied in paintEvent.
void Coolbar::present() {
    update();
}

// The back colour follows DarkStyle and takes effect at the next fill of the image, in drawAll or
// resizeEvent.
void Coolbar::ReadProperties(const QVariantMap& bag) {
    m_flatBorder = bag.value(QStringLiteral("FlatBorder"), false).toBool();
    m_darkStyle = bag.value(QStringLiteral("DarkStyle"), false).toBool();
    m_backColor = m_darkStyle ? -modGDI::COLOR_BTNSHADOW : -modGDI::COLOR_BTNFACE;
}

// Only true values are written; a missing key reads back as false.
QVariantMap Coolbar::WriteProperties() const {
    QVariantMap bag;
    if (m_flatBorder)
        bag.insert(QStringLiteral("FlatBorder"), true);
    if (m_darkStyle)
        bag.insert(QStringLiteral("DarkStyle"), true);
    return bag;
}

// The last item's Right plus 4, but never under 100; the height is fixed.
QSize Coolbar::sizeHint() const {
    const int right = m_items.empty() ? 100 : m_items.back()->Right + 4;
    return {std::max(right, 100), kStripHeight};
}

void Coolbar::paintEvent(QPaintEvent*) {
    if (m_drawDue)
        drawAll();
    QPainter p(this);
    p.drawImage(0, 0, m_image);
}

// The old picture stays at the top left, and any new area takes the back colour.
void Coolbar::resizeEvent(QResizeEvent*) {
    // The image keeps what was drawn; the owner lays out again with Refresh.
    QImage image(size(), QImage::Format_RGB32);
    image.fill(modGDI::ToQColor(m_backColor));
    QPainter p(&image);
    p.drawImage(0, 0, m_image);
    p.end();
    m_image = image;
}

// A point counts on the strip only between y 2 and height - 2; leaveEvent's (-1, -1) always fails.
bool Coolbar::insideStrip(int x, int y) const {
    return x >= 0 && x <= width() && y >= 2 && y <= height() - 2;
}

// Only x is tested, and the first item whose span holds it is returned. pressableOnly passes over
// separators, spaces, captions and placed windows.
clsCoolbarItem* Coolbar::buttonAt(int x, bool pressableOnly) const {
    for (const auto& item : m_items) {
        if (pressableOnly && !canBePressed(item->ButtonType))
            continue;
        if (item->Left <= x && x <= item->Right)
            return item.get();
    }
    return nullptr;
}

// A second press while one is under way is ignored. The drop part is x > Right - 9. Its press is
// reported at once with "Selector:" before the key and then cleared, so no release is needed.
void Coolbar::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (m_pressed || !insideStrip(pos.x(), pos.y()))
        return;
    clsCoolbarItem* item = buttonAt(pos.x(), true);
    if (!item || !item->Enabled)
        return;
    const int index = item->Index;
    m_hotIndex = index;
    m_pressedOver = true;
    m_dropPressed = item->ButtonType == CB_SELECTOR && pos.x() > item->Right - 9;
    m_pressed = true;
    DrawButton(index, true);
    if (!m_dropPressed)
        return;
    const QString key = kSelectorPrefix + item->Key;
    const int x = item->Left;
    const int y = item->Bottom + 1;
    // The selector stays drawn pushed in while the owner drops its menu.
    repaint();
    emit ButtonPress(key, x, y);
    m_hotIndex = 0;
    m_pressed = m_pressedOver = m_dropPressed = false;
    DrawButton(index, true);
}

void Coolbar::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    pointerMoved(pos.x(), pos.y());
}

void Coolbar::leaveEvent(QEvent*) {
    pointerMoved(-1, -1);
}

// While a press is under way, the hot index stays on the pressed button and m_pressedOver tracks
// whether the pointer is over it. Without a press, the button under the pointer becomes hot and
// the old one is drawn plain.
void Coolbar::pointerMoved(int x, int y) {
    // An inactive form shows no hot buttons; what is drawn stays as it is.
    if (!window()->isActiveWindow())
        return;
    const int old = m_hotIndex;
    const bool oldOver = m_pressedOver;
    const clsCoolbarItem* item = insideStrip(x, y) ? buttonAt(x, false) : nullptr;
    if (item && m_pressed) {
        m_pressedOver = item->Index == old;
        if (m_pressedOver != oldOver)
            DrawButton(m_hotIndex, true);
    } else if (item) {
        m_hotIndex = item->Index;
        if (m_hotIndex != old) {
            DrawButton(old, false);
            DrawButton(m_hotIndex, true);
        }
    } else if (m_pressed) {
        m_pressedOver = false;
        if (oldOver)
            DrawButton(m_hotIndex, true);
    } else {
        m_hotIndex = 0;
        DrawButton(old, true);
    }
}

// If the press ended off the button, or no press was under way, the state is only reset. Otherwise
// the toggle is applied, the button is drawn as released, and then the signal is emitted.
void Coolbar::mouseReleaseEvent(QMouseEvent* e) {
    // Only the release that ends the press (or any release when none is under way).
    if (m_pressed && e->buttons() != Qt::NoButton)
        return;
    clsCoolbarItem* item = m_pressed && m_pressedOver ? Item(m_hotIndex) : nullptr;
    if (!item) {
        m_pressed = m_pressedOver = m_dropPressed = false;
        DrawButton(m_hotIndex, true);
        return;
    }
    if (item->Toggleable)
        applyToggle(*item);
    // The owner's handler may empty the toolbar: report copies.
    const QString key = item->Key;
    const int x = item->Left;
    const int y = item->Bottom + 1;
    const int index = m_hotIndex;
    m_hotIndex = 0;
    m_pressed = m_pressedOver = m_dropPressed = false;
    DrawButton(index, true);
    emit ButtonPress(key, x, y);
}

// Without a group the state flips. With a group, which is a comma list of keys, this item is
// turned on and the others are turned off and drawn unpresented; the caller's present shows them.
// An empty key ends the list.
void Coolbar::applyToggle(clsCoolbarItem& item) {
    if (item.ToggleGroup.isEmpty()) {
        item.IsToggled = !item.IsToggled;
        return;
    }
    item.IsToggled = true;
    for (const QString& part : item.ToggleGroup.split(u',')) {
        const QString key = part.trimmed();
        if (key.isEmpty())
            break;
        if (key == item.Key)
            continue;
        if (clsCoolbarItem* other = Item(key)) {
            other->IsToggled = false;
            DrawButton(other->Index, false);
        }
    }
}

// Every message event is marked handled, even one other than WM_NOTIFY.
bool Coolbar::event(QEvent* e) {
    if (e->type() != modSubclass::MessageEvent::eventType())
        return QWidget::event(e);
    // The shared tooltip window asks for a text: the hot button's, whatever
    // tool it names; no answer while no button is hot.
    auto* message = static_cast<modSubclass::MessageEvent*>(e);
    if (message->msg == modSubclass::WM_NOTIFY)
        if (const clsCoolbarItem* item = Item(m_hotIndex))
            modTooltips::SupplyTooltipText(message->lParam, item->ToolTip);
    return true;
}

// Only the first item holding the watched window is taken, and the event always goes on to the
// window.
bool Coolbar::eventFilter(QObject* watched, QEvent* e) {
    // The pointer over a placed window makes its button hot; the window itself
    // takes the mouse from there on.
    if (e->type() != QEvent::Enter || m_pressed || !window()->isActiveWindow())
        return QWidget::eventFilter(watched, e);
    for (const auto& item : m_items) {
        if (item->Window != watched)
            continue;
        const int old = m_hotIndex;
        m_hotIndex = item->Index;
        if (old != m_hotIndex) {
            DrawButton(old, false);
            DrawButton(m_hotIndex, true);
        }
        break;
    }
    return QWidget::eventFilter(watched, e);
}
