#include "core/clsMenu.h"

void clsMenu::Initialize() {
    m_items.emplace();
}

void clsMenu::Terminate() {
    m_items.reset();
}

std::shared_ptr<clsMenuItem> clsMenu::Add(const QString& key, const QString& caption,
                                          const MenuItemOptions& options) {
    if (!m_items)
        return nullptr;
    auto item = std::make_shared<clsMenuItem>();
    item->Key = key;
    item->Caption = caption;
    item->Hotkey = options.Hotkey;
    item->Image = options.Image;
    item->Checkable = options.Checkable;
    item->Checked = options.Checked;
    item->Enabled = !options.Disabled;
    item->Visible = true;
    item->Parentkey = options.Parentkey;
    return m_items->add(key, item) ? item : nullptr;
}

int clsMenu::Count() const {
    return m_items ? m_items->count() : 0;
}

std::shared_ptr<clsMenuItem> clsMenu::Item(int position) const {
    return m_items ? m_items->at(position) : nullptr;
}

std::shared_ptr<clsMenuItem> clsMenu::Item(const QString& key) const {
    return m_items ? m_items->find(key) : nullptr;
}

int clsMenu::PositionOf(const QString& key) const {
    for (int i = 1; i <= Count(); ++i) {
        if (Item(i)->Key.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}
