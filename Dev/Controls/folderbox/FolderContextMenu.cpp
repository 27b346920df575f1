/*
 * Builds the three-entry menu afresh for each right click, runs the chosen entry's command on the
 * folder while the menu is up, and reports the key of a command that did its work. Move to Trash
 * counts as done only when the folder is gone from the disk afterwards.
 */
#include "Dev/Controls/folderbox/FolderContextMenu.h"

#include "core/FileHelpers.h"
#include "platform/WindowedProgram.h"

#include <QDir>
#include <QUrl>
#include <QWidget>

// By default Open hands the folder to the desktop as a local-file URL; opener is a public member,
// so it can be replaced.
FolderContextMenu::FolderContextMenu()
    : opener([](const QString& folder) { platform::OpenWithTheDesktop(QUrl::fromLocalFile(folder)); }) {}

QList<FolderContextMenu::Entry> FolderContextMenu::Entries(ShellNamespace::Kind kind) {
    return {
        {QStringLiteral("Open"), QStringLiteral("&Open"), true},
        {QStringLiteral("Delete"), QStringLiteral("Move to &Trash"), kind == ShellNamespace::Kind::Folder},
        {QStringLiteral("Properties"), QStringLiteral("P&roperties"), true}};
}

QString FolderContextMenu::Show(const QString& folder, ShellNamespace::Kind kind, const QPoint& screenPoint,
                                QWidget* owner) {
    // Clearing first leaves exactly one menu in m_menu, whatever was shown before.
    m_menu.Menus().Clear();
    const auto menu = m_menu.Menus().Add();
    for (const Entry& entry : Entries(kind))
        menu->Add(entry.key, entry.caption, QString(), QString(), false, false, !entry.enabled);
    QString ran;
    // Click is heard only between connect and disconnect, around PopupMenu; ran takes a key only
    // when Run reports the command did its work, and stays "" when the menu is dismissed.
    const QMetaObject::Connection choosing =
        QObject::connect(&m_menu, &IconMenu::Click, [&](const QString& key) {
            if (Run(key, folder, owner))
                ran = key;
        });
    const QPoint at = owner ? owner->mapFromGlobal(screenPoint) : screenPoint;
    m_menu.PopupMenu(owner, at.x(), at.y());
    QObject::disconnect(choosing);
    return ran;
}

bool FolderContextMenu::Run(const QString& key, const QString& folder, QWidget* owner) const {
    if (key == u"Open") {
        opener(folder);
        return true;
    }
    // cleanPath drops the trailing "/". The folder must also be gone afterwards, so a failed or
    // cancelled operation gives false and the box keeps the node.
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
