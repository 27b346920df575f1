#include "controls/IconMenu.h"

#include "controls/IconMenuStyle.h"
#include "controls/IconResources.h"
#include "core/Settings.h"
#include "core/TextHelpers.h"
#include "core/modGDI.h"
#include "platform/TextLimit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <utility>

namespace {

constexpr int kItemHeight = 19;
// The caption starts this far from an item's left edge, and the shortcut
// text ends this far from its right one.
constexpr int kTextInset = 21;
constexpr int kImageSize = 16;
constexpr const char* kDesignProperty = "iconMenuDesign";

// The OS version the machine-wide settings name; a missing value counts as
// the oldest system, which gets the plain look.
QString systemVersion() {
    return modMain::GetRegEntry(QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion"),
                                QStringLiteral("Version"), QStringLiteral("Windows 95"),
                                platform::HKEY_LOCAL_MACHINE);
}

QPixmap blankPicture() {
    QPixmap picture(kImageSize, kImageSize);
    picture.fill(Qt::transparent);
    return picture;
}

// The pressed-in background of a checked item: every other pixel in the
// button highlight, the rest in button face.
void paintCheckBackground(QPainter& dc) {
    modGDI::FillRectColor(dc, 0, 0, kImageSize - 1, kImageSize - 1, -modGDI::COLOR_BTNFACE);
    dc.setPen(modGDI::ToQColor(-modGDI::COLOR_BTNHIGHLIGHT));
    for (int y = 0; y < kImageSize; ++y)
        for (int x = y % 2; x < kImageSize; x += 2)
            dc.drawPoint(x, y);
}

void paintCheckMark(QPainter& dc) {
    for (int t = 0; t < 3; ++t) {
        modGDI::DrawLine(dc, 4, 7 + t, 7, 10 + t, -modGDI::COLOR_MENUTEXT);
        modGDI::DrawLine(dc, 7, 9 + t, 12, 4 + t, -modGDI::COLOR_MENUTEXT);
    }
}

QPixmap checkPicture(bool background, bool mark) {
    QPixmap picture = blankPicture();
    QPainter dc(&picture);
    if (background)
        paintCheckBackground(dc);
    if (mark)
        paintCheckMark(dc);
    return picture;
}

void drawSubmenuArrow(QPainter& dc, int right, int top, int bottom, int color) {
    const int x = right - 10;
    const int y = (top + bottom) / 2 - 3;
    for (int i = 0; i < 4; ++i)
        modGDI::DrawLine(dc, x + i, y + i, x + i, y + 7 - i, color);
}

} // namespace

IconMenu::IconMenu(QObject* parent)
    : QObject(parent), m_style(new IconMenuStyle(this)), m_loadImage(&controls::LoadIconResource) {
    m_style->setParent(this);
    m_menus.Initialize();
    ShowTextOnly = IsPlainLookVersion(systemVersion());
    m_images.insert(QStringLiteral("check"), checkPicture(false, true));
    m_images.insert(QStringLiteral("checkpressed"), checkPicture(true, true));
    m_images.insert(QStringLiteral("checkbg"), checkPicture(true, false));
}

IconMenu::~IconMenu() {
    for (const QPointer<QMenu>& menu : std::as_const(m_drawnMenus)) {
        if (menu && menu->style() == m_style)
            menu->setStyle(nullptr);
    }
    m_menus.Terminate();
    m_images.clear();
}

bool IconMenu::IsPlainLookVersion(const QString& version) {
    return version.trimmed() == QLatin1String("Windows 95");
}

void IconMenu::LoadMenusFromForm(QWidget* form) {
    m_formMode = true;
    m_menus.Clear();
    QMenuBar* bar = qobject_cast<QMenuBar*>(form);
    if (!bar && form)
        bar = form->findChild<QMenuBar*>();
    if (bar) {
        for (QAction* top : bar->actions()) {
            if (QMenu* dropDown = top->menu())
                convertWindowMenu(dropDown);
            else
                m_menus.Add(QString::number(m_menus.Count() + 1));
        }
    }
    LoadItemImages();
}

void IconMenu::convertWindowMenu(QMenu* menu) {
    const int position = m_menus.Count() + 1;
    const std::shared_ptr<clsMenu> model = m_menus.Add(QString::number(position));
    if (!model)
        return;
    if (!ShowTextOnly)
        ownerDraw(menu);
    const QList<QAction*> actions = menu->actions();
    for (int i = 1; i <= actions.size(); ++i) {
        QAction* action = actions[i - 1];
        const int id = position * 1000 + i;
        if (action->isSeparator()) {
            model->Add(QStringLiteral("Separator") + QString::number(id), QStringLiteral("-"));
            continue;
        }
        // The designed caption is kept, so that converting again finds it.
        if (!action->property(kDesignProperty).isValid())
            action->setProperty(kDesignProperty, action->text());
        QString design = platform::TextLimit::Left(action->property(kDesignProperty).toString(), 255,
                                                   platform::TextLimit::Unit::CodeUnits);
        design.truncate(design.indexOf(QChar(0)) < 0 ? design.size() : design.indexOf(QChar(0)));
        const QString caption = modMain::PopItem(design, MenuDataDelimiter);
        const QString shortcut = modMain::PopItem(design, MenuDataDelimiter);
        const QString image = design;
        if (ShowTextOnly) {
            action->setText(caption + u'\t' + shortcut);
            continue;
        }
        // The shortcut text is drawn from the model, so it stays out of the
        // action's text, where it would widen the menu a second time.
        action->setText(caption);
        action->setData(id);
        QString key = caption;
        key.remove(u'&').remove(QStringLiteral("..."));
        model->Add(uniqueKey(*model, key, id), caption, shortcut, image, true);
        QString plain = caption;
        if (QMenu* submenu = action->menu();
            submenu && !plain.remove(u'&').startsWith(QLatin1String("Recent")))
            convertWindowMenu(submenu);
    }
}

// Two captions can give the same key; the later item then gets its command
// id appended, so that every item keeps its own place in the model.
QString IconMenu::uniqueKey(const clsMenu& menu, const QString& key, int id) const {
    QString unique = key;
    while (menu.Item(unique))
        unique += QString::number(id);
    return unique;
}

void IconMenu::ownerDraw(QMenu* menu) {
    menu->setStyle(m_style);
    m_drawnMenus.removeIf([](const QPointer<QMenu>& drawn) { return drawn.isNull(); });
    if (!m_drawnMenus.contains(menu))
        m_drawnMenus.append(menu);
}

void IconMenu::LoadItemImages() {
    for (int m = 1; m <= m_menus.Count(); ++m) {
        const std::shared_ptr<clsMenu> menu = m_menus.Menu(m);
        for (int i = 1; i <= menu->Count(); ++i) {
            const QString name = menu->Item(i)->Image;
            if (name.isEmpty() || m_images.contains(name.toLower()))
                continue;
            const QPixmap picture = m_loadImage ? m_loadImage(name) : QPixmap();
            if (!picture.isNull())
                m_images.insert(name.toLower(), picture.scaled(kImageSize, kImageSize, Qt::IgnoreAspectRatio,
                                                               Qt::SmoothTransformation));
        }
    }
}

QPixmap IconMenu::MenuImage(const QString& name) const {
    return m_images.value(name.toLower());
}

void IconMenu::PopupMenu(QWidget* owner, int x, int y, const std::function<void()>& closed) {
    const QPoint at = owner ? owner->mapToGlobal(QPoint(x, y)) : QPoint(x, y);
    LoadItemImages();
    QMenu* menu = BuildPopupMenu(1, owner);
    if (!menu)
        return;
    bool done = false;
    const auto finish = [&] {
        if (!std::exchange(done, true) && closed)
            closed();
    };
    // The choice runs while the key or click that made it is handled, the
    // menu already hidden: the keys typed behind it, which the program took
    // in with that key for the menu, then wait until a box the choice opens
    // has the keyboard, and the menu passes them on to it.
    const QMetaObject::Connection choosing =
        connect(menu, &QMenu::triggered, this, [this, &finish](QAction* action) {
            finish();
            Command(action->data().toInt());
        });
    menu->exec(at);
    disconnect(choosing);
    finish();
    // Keys still queued for the menu's own window reach it later: it goes
    // once they are handled.
    menu->deleteLater();
}

QMenu* IconMenu::BuildPopupMenu(int position, QWidget* parent) {
    std::set<int> path;
    return buildMenu(position, parent, path);
}

QMenu* IconMenu::BuildPopupMenu(const QString& key, QWidget* parent) {
    for (int m = 1; m <= m_menus.Count(); ++m) {
        if (m_menus.Menu(m)->Key == key)
            return BuildPopupMenu(m, parent);
    }
    return nullptr;
}

QMenu* IconMenu::buildMenu(int position, QWidget* parent, std::set<int>& path) {
    auto* menu = new QMenu(parent);
    if (!ShowTextOnly)
        ownerDraw(menu);
    const std::shared_ptr<clsMenu> model = m_menus.Menu(position);
    if (!model)
        return menu;
    path.insert(position);
    for (int i = 1; i <= model->Count(); ++i) {
        const std::shared_ptr<clsMenuItem> item = model->Item(i);
        const int id = position * 1000 + i;
        if (item->isSeparator()) {
            menu->addSeparator();
            continue;
        }
        if (!item->Visible)
            continue;
        QAction* action = nullptr;
        // A submenu already open on the way here is left out: a model whose
        // submenus loop would otherwise be built without end.
        int submenuPosition = 0;
        for (int m = 1; !item->Parentkey.isEmpty() && m <= m_menus.Count(); ++m) {
            if (m_menus.Menu(m)->Key == item->Parentkey && !path.count(m)) {
                submenuPosition = m;
                break;
            }
        }
        if (submenuPosition) {
            QMenu* submenu = buildMenu(submenuPosition, menu, path);
            submenu->setTitle(item->Caption);
            action = menu->addMenu(submenu);
        } else {
            action = menu->addAction(item->Caption);
        }
        action->setData(id);
        action->setEnabled(ShowTextOnly || item->Enabled);
    }
    path.erase(position);
    return menu;
}

std::shared_ptr<clsMenuItem> IconMenu::ItemOf(int id) const {
    const std::shared_ptr<clsMenu> menu = m_menus.Menu(id / 1000);
    return menu ? menu->Item(id % 1000) : nullptr;
}

void IconMenu::Command(int id) {
    const std::shared_ptr<clsMenuItem> item = ItemOf(id);
    if (!item || !item->Enabled)
        return;
    if (item->Checkable)
        item->Checked = !item->Checked;
    emit Click(item->Key);
}

QSize IconMenu::MeasureItem(int id) const {
    const std::shared_ptr<clsMenuItem> item = ItemOf(id);
    if (!item || item->isSeparator())
        return QSize(20, 8);
    const QFontMetrics gui(QApplication::font());
    if (m_formMode) {
        // The system that drew window menus widened each measured item by
        // its check-mark column; here the item holds the caption from its
        // left text edge and the shortcut text to its right one, four
        // blanks apart, as the drawing places them.
        return QSize(2 * kTextInset + gui.horizontalAdvance(shownCaption(item->Caption) +
                                                            QStringLiteral("    ") + item->Hotkey),
                     kItemHeight);
    }
    const int extra = item->Hotkey.isEmpty() ? 20 : 30;
    return QSize(extra + gui.horizontalAdvance(item->Caption + QStringLiteral("    ") + item->Hotkey),
                 kItemHeight);
}

// A caption as drawn: "&" marks the next character, "&&" stands for one "&".
QString IconMenu::shownCaption(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

bool IconMenu::DrawItem(QPainter& dc, const QRect& itemRect, int id, const ItemState& state) {
    using namespace modGDI;
    const std::shared_ptr<clsMenuItem> item = ItemOf(id);
    if (!item)
        return false;
    if (m_formMode) {
        item->Checked = state.checked;
        item->Enabled = !state.grayed;
    }
    const int L = itemRect.left();
    const int T = itemRect.top();
    const int R = itemRect.right() + 1;
    const int B = itemRect.bottom() + 1;
    const bool enabled = item->Enabled;
    const bool checked = item->Checkable && item->Checked;
    const bool hasImage = !item->Image.isEmpty();
    const QPixmap image = hasImage ? MenuImage(item->Image) : QPixmap();

    FillRectColor(dc, L, T, L + 18, B - 1, -COLOR_MENU);
    if (enabled) {
        const int offset = hasImage || checked ? 20 : 0;
        FillRectColor(dc, L + offset, T, R - 1, B - 1, state.selected ? -COLOR_HIGHLIGHT : -COLOR_MENU);
    }
    const int textColor = state.selected && enabled ? -COLOR_HIGHLIGHTTEXT : -COLOR_MENUTEXT;
    DrawTextAt(dc, L + kTextInset, T + 3, item->Caption, textColor, !enabled);
    if (!item->Hotkey.isEmpty()) {
        const int width = MeasureText(dc, item->Hotkey, 0, DT_SINGLELINE).width();
        DrawTextAt(dc, R - kTextInset - width, T + 3, item->Hotkey, textColor, !enabled);
    }
    if (state.hasSubmenu)
        drawSubmenuArrow(dc, R, T, B, textColor);

    const auto picture = [&](const QPixmap& p, bool disabled) {
        DrawListImage(dc, p, L + 2, T + 2, kImageSize, kImageSize, disabled);
    };
    if (checked) {
        if (enabled && !state.selected) {
            picture(MenuImage(hasImage ? QStringLiteral("checkbg") : QStringLiteral("checkpressed")), false);
            if (hasImage)
                picture(image, false);
        } else {
            picture(hasImage ? image : MenuImage(QStringLiteral("check")), !enabled);
        }
        Draw3DBox(dc, L, T, L + 18, B - 1, BoxSunken, false);
    } else if (hasImage) {
        picture(image, !enabled);
        if (enabled && state.selected)
            Draw3DBox(dc, L, T, L + 18, B - 1, BoxRaised, false);
    }
    return true;
}
