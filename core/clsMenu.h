#pragma once

#include "core/KeyedCollection.h"
#include "core/clsMenuItem.h"

#include <QString>
#include <memory>
#include <optional>

// One menu of an icon-menu model: its key and its items in display order.
// The item collection exists only between Initialize and Terminate; without
// it every member does nothing and finds nothing.
class clsMenu {
public:
    QString Key;
    // A slot for a window-menu handle kept with the menu; the model itself
    // never uses it.
    quintptr hMenu = 0;

    void Initialize();
    void Terminate();

    // Appends an item; a key already in use adds nothing. Returns the new
    // item, or null when nothing was added.
    std::shared_ptr<clsMenuItem> Add(const QString& key, const QString& caption,
                                     const QString& hotkey = QString(), const QString& image = QString(),
                                     bool checkable = false, bool checked = false, bool disabled = false,
                                     const QString& parentkey = QString());
    int Count() const;
    std::shared_ptr<clsMenuItem> Item(int position) const;
    std::shared_ptr<clsMenuItem> Item(const QString& key) const;
    // The position of the item with that key (from 1), 0 when there is none.
    int PositionOf(const QString& key) const;

private:
    std::optional<KeyedCollection<clsMenuItem>> m_items;
};
