#pragma once

#include "Dev/Controls/folderbox/ShellNamespace.h"

#include <QPoint>
#include <QString>
#include <functional>

class QMenu;
class QWidget;

// The menu a right click on a folder shows: open it in the desktop's file manager, move it to the
// trash, show its properties. The places at the top of the tree (home, the root, volumes, bookmarks)
// cannot be moved to the trash from here.
class FolderContextMenu {
public:
    // Shows the menu at a screen point and gives the key of the chosen entry, "" for none.
    using Runner = std::function<QString(QMenu&, const QPoint&)>;
    // Opens a folder outside the program.
    using Opener = std::function<void(const QString&)>;

    FolderContextMenu();

    // Shows the menu for a folder of that kind; the key of the command that ran, "" when none did.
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

    Runner runner;
    Opener opener;
};
