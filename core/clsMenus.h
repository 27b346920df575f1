#pragma once

#include "core/KeyedCollection.h"
#include "core/clsMenu.h"

#include <QString>
#include <memory>
#include <optional>

// The menus of one icon-menu control, keyed by each menu's Key. The first
// menu is the one a pop-up shows; an item's Parentkey names the menu that
// opens as its submenu. The collection exists only between Initialize and
// Terminate; without it every member does nothing and finds nothing.
class clsMenus {
public:
    void Initialize();
    void Terminate();

    // Appends a new, initialised menu under the key; a key already in use
    // adds nothing. Returns the new menu, or null when nothing was added.
    std::shared_ptr<clsMenu> Add(const QString& key = QString());
    void Clear();
    int Count() const;
    std::shared_ptr<clsMenu> Menu(int position) const;
    std::shared_ptr<clsMenu> Menu(const QString& key) const;

private:
    std::optional<KeyedCollection<clsMenu>> m_menus;
};
