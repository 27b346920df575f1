#pragma once

#include <QString>
#include <QStringList>

class MainMenu;

// The two recent lists, recent documents and recent projects: ten stored
// names each in section "MRU" ("File0" to "File9", "Project0" to
// "Project9"), shown in their submenus of the File and Project menus.
class RecentLists {
public:
    explicit RecentLists(MainMenu& menu);

    // Puts the document first in the stored list (nothing changes for the
    // empty name) and shows the list in its submenu.
    void AddRecentDocument(const QString& file);
    // The same for a project; with remove, the project's entry is cleared
    // instead.
    void AddRecentProject(const QString& file, bool remove);

    // The list with the name first: an entry equal to it in upper case moves
    // up to the top, the entries above it moving down one place; otherwise
    // every entry moves down one place and the tenth drops off.
    static QStringList PutFirst(QStringList list, const QString& file);
    // The list with every entry equal to the name in upper case emptied.
    static QStringList Cleared(QStringList list, const QString& file);

    // The ten stored names of a list ("File" or "Project"), trimmed.
    static QStringList Stored(const QString& prefix);

private:
    void update(const QString& prefix, const QString& file, bool remove);

    MainMenu& m_menu;
};
