#include "Dev/Controls/folderbox/FolderContextMenu.h"

#include "core/FileHelpers.h"

#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QUrl>

FolderContextMenu::FolderContextMenu()
    : runner([](QMenu& menu, const QPoint& at) {
          const QAction* chosen = menu.exec(at);
          return chosen ? chosen->data().toString() : QString();
      }),
      opener([](const QString& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); }) {}

QList<FolderContextMenu::Entry> FolderContextMenu::Entries(ShellNamespace::Kind kind) {
    return {
        {QStringLiteral("Open"), QStringLiteral("&Open"), true},
        {QStringLiteral("Delete"), QStringLiteral("Move to &Trash"), kind == ShellNamespace::Kind::Folder},
        {QStringLiteral("Properties"), QStringLiteral("P&roperties"), true}};
}

QString FolderContextMenu::Show(const QString& folder, ShellNamespace::Kind kind, const QPoint& screenPoint,
                                QWidget* owner) {
    QMenu menu(owner);
    for (const Entry& entry : Entries(kind)) {
        QAction* action = menu.addAction(entry.caption);
        action->setData(entry.key);
        action->setEnabled(entry.enabled);
    }
    const QString key = runner(menu, screenPoint);
    return !key.isEmpty() && Run(key, folder, owner) ? key : QString();
}

bool FolderContextMenu::Run(const QString& key, const QString& folder, QWidget* owner) const {
    if (key == u"Open") {
        opener(folder);
        return true;
    }
    if (key == u"Delete")
        return modMain::ShellFileOperation(modMain::foDelete, QDir::cleanPath(folder), QString(), false,
                                           false) &&
               !QDir(folder).exists();
    if (key == u"Properties") {
        modMain::ShowFileProperties(QDir::cleanPath(folder), owner);
        return true;
    }
    return false;
}
