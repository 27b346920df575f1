/*
 * A proxy style that IconMenu sets on the menus it draws. It paints the menu background, the frame
 * and the separators in system colours itself. It hands every item whose action carries a command
 * id to the owner's DrawItem and MeasureItem. Anything else, and any item the owner cannot draw,
 * goes to the base style. When drawing, the action is found from the item's position; when sizing,
 * it is found from its caption.
 */
#include "controls/IconMenuStyle.h"

#include "controls/IconMenu.h"
#include "core/modGDI.h"

#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace {

constexpr int kPanelWidth = 3;
constexpr int kSeparatorHeight = 8;

// The command id an owner-drawn action carries; 0 for any other action.
int commandIdOf(const QAction* action) {
    if (!action || action->isSeparator())
        return 0;
    bool ok = false;
    const int id = action->data().toInt(&ok);
    // A valid id has a menu position of at least 1 and so is at least 1000; for example, data 1003
    // is item 3 of menu 1. Smaller or non-numeric data counts as 0.
    return ok && id >= 1000 ? id : 0;
}

// The action an item option describes: QMenu measures items without naming
// the action, so it is found by its caption.
const QAction* actionForSizing(const QMenu* menu, const QString& optionText) {
    // Only the text before a tab is compared, so "caption<TAB>shortcut" texts match too. Of two
    // visible items with the same caption, the first one found gives the size for both.
    const QString caption = optionText.section(u'\t', 0, 0);
    for (const QAction* action : menu->actions()) {
        if (action->isVisible() && commandIdOf(action) && action->text().section(u'\t', 0, 0) == caption)
            return action;
    }
    return nullptr;
}

} // namespace

IconMenuStyle::IconMenuStyle(IconMenu* owner) : m_owner(owner) {}

void IconMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuEmptyArea) {
        // Fills the part of the menu that no item covers.
        modGDI::FillRectColor(*painter, option->rect.left(), option->rect.top(), option->rect.right(),
                              option->rect.bottom(), -modGDI::COLOR_MENU);
        return;
    }
    if (element != CE_MenuItem || !item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRect r = item->rect;
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        modGDI::FillRectColor(*painter, r.left(), r.top(), r.right(), r.bottom(), -modGDI::COLOR_MENU);
        // Draws an etched line of two pixels, shadow above highlight. A separator 8 high gets its
        // lines at top + 3 and top + 4.
        const int y = r.top() + r.height() / 2 - 1;
        modGDI::DrawLine(*painter, r.left() + 1, y, r.right(), y, -modGDI::COLOR_BTNSHADOW);
        modGDI::DrawLine(*painter, r.left() + 1, y + 1, r.right(), y + 1, -modGDI::COLOR_BTNHIGHLIGHT);
        return;
    }
    const auto* menu = qobject_cast<const QMenu*>(widget);
    // The action is looked up at the centre of the item rect, since the option does not name it.
    const int id = menu && m_owner ? commandIdOf(menu->actionAt(r.center())) : 0;
    IconMenu::ItemState state;
    state.selected = item->state & State_Selected;
    state.grayed = !(item->state & State_Enabled);
    state.checked = item->checked;
    state.hasSubmenu = item->menuItemType == QStyleOptionMenuItem::SubMenu;
    // Saving and restoring the painter keeps DrawItem's pen and font changes out of later items
    // and out of the base style's drawing.
    painter->save();
    painter->setFont(item->font);
    const bool drawn = id && m_owner->DrawItem(*painter, r, id, state);
    painter->restore();
    // Falls back when the action has no command id or DrawItem found no model item.
    if (!drawn)
        QProxyStyle::drawControl(element, option, painter, widget);
}

void IconMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    const QRect r = option->rect;
    if (element == PE_PanelMenu) {
        modGDI::FillRectColor(*painter, r.left(), r.top(), r.right(), r.bottom(), -modGDI::COLOR_MENU);
        return;
    }
    if (element == PE_FrameMenu) {
        // Draws an outer and an inner raised box inside the panel width that pixelMetric reports.
        modGDI::Draw3DBox(*painter, r.left(), r.top(), r.right(), r.bottom(), modGDI::BoxRaised, true);
        modGDI::Draw3DBox(*painter, r.left() + 1, r.top() + 1, r.right() - 1, r.bottom() - 1,
                          modGDI::BoxRaised, false);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QSize IconMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                      const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const auto* menu = qobject_cast<const QMenu*>(widget);
    if (type != CT_MenuItem || !item || !menu || !m_owner)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    // The fixed separator height is the one drawControl centres its line on.
    if (item->menuItemType == QStyleOptionMenuItem::Separator)
        return QSize(20, kSeparatorHeight);
    if (const QAction* action = actionForSizing(menu, item->text))
        return m_owner->MeasureItem(commandIdOf(action));
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int IconMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_MenuPanelWidth:
        return kPanelWidth;
    // Zero margins let the items reach the panel border directly.
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}
