#include "core/clsMenu.h"

void clsMenu::Initialize() {
    m_items.emplace();
}

void clsMenu::Terminate() {
    m_items.reset();
}

std::shared_ptr<clsMenuItem> clsMenu::Add(const QString& key, const QString& caption, const QString& hotkey,
                                          const QString& image, bool checkable, bool checked, bool disabled,
                                          const QString& parentkey) {
    if (!m_items)
        return nullptr;
    auto item = std::make_shared<clsMenuItem>();
    item->Key = key;
    item->Caption = caption;
    item->Hotkey = hotkey;
    item->Image = image;
    item->Checkable = checkable;
    item->Checked = checked;
    item->Enabled = !disabled;
    item->Visible = true;
    item->Parentkey = parentkey;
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
