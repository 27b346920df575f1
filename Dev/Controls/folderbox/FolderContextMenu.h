#pragma once

#include "Dev/Controls/folderbox/ShellNamespace.h"
#include "controls/IconMenu.h"

#include <QPoint>
#include <QString>
#include <functional>

class QWidget;

// The menu a right click on a folder shows: open it in the desktop's file manager, move it to the
// trash, show its properties. The places at the top of the tree (home, the root, volumes, bookmarks)
// cannot be moved to the trash from here.
class FolderContextMenu {
public:
    // Opens a folder outside the program.
    using Opener = std::function<void(const QString&)>;

    FolderContextMenu();

    // Shows the menu for a folder of that kind; the key of the command that ran, "" when none did.
    // The chosen command runs as it is chosen, as every pop-up menu's does: the keys typed right
    // behind the choice then reach the box it opens.
    QString Show(const QString& folder, ShellNamespace::Kind kind, const QPoint& screenPoint, QWidget* owner);
    // Runs one entry's command on the folder; true when it ran and did its work.
    bool Run(const QString& key, const QString& folder, QWidget* owner) const;

    // The entries for a folder of that kind, as (key, caption, enabled), in menu order.
    struct Entry {
        QString key;
        QString caption;
        bool enabled = true;
    };
    static QList<Entry> Entries(ShellNamespace::Kind kind);

    Opener opener;

private:
    IconMenu m_menu;
};
