/*
 * Keeps the menus in an optional keyed collection that Initialize creates and Terminate ends after
 * clearing it; Add, Count and both Menu lookups go through that collection.
 */
#include "core/clsMenus.h"

void clsMenus::Initialize() {
    m_menus.emplace();
}

void clsMenus::Terminate() {
    Clear();
    m_menus.reset();
}

std::shared_ptr<clsMenu> clsMenus::Add(const QString& key) {
    if (!m_menus || m_menus->contains(key))
        return nullptr;
    auto menu = std::make_shared<clsMenu>();
    menu->Initialize();
    menu->Key = key;
    m_menus->add(key, menu);
    return menu;
}

void clsMenus::Clear() {
    if (!m_menus)
        return;
    // Walks from the last position back to the first, terminating each menu before removing it, so
    // no removal shifts a position still to be visited.
    for (int i = m_menus->count(); i >= 1; --i) {
        m_menus->at(i)->Terminate();
        m_menus->removeAt(i);
    }
    m_menus.emplace();
}

int clsMenus::Count() const {
    return m_menus ? m_menus->count() : 0;
}

std::shared_ptr<clsMenu> clsMenus::Menu(int position) const {
    return m_menus ? m_menus->at(position) : nullptr;
}

std::shared_ptr<clsMenu> clsMenus::Menu(const QString& key) const {
    return m_menus ? m_menus->find(key) : nullptr;
}
