/*
 * Keeps the two recent lists as ten settings entries each. Every update reads the list fresh,
 * reorders or clears it in memory, writes all ten entries back in one batch and hands the result
 * to the menu.
 */
#include "mainwindow/RecentLists.h"

#include "core/FileIdentity.h"
#include "core/FileNames.h"
#include "core/Settings.h"
#include "mainwindow/MainMenu.h"

namespace {

constexpr int kEntries = 10;
constexpr int kSectionMRU = 2002;

// Entries are files: two names of one file are one entry.
int indexOf(const QStringList& list, const QString& file) {
    const modMain::FileIdentity wanted(file);
    for (int i = 0; i < list.size(); ++i)
        if (modMain::FileIdentity(list[i]) == wanted)
            return i;
    return -1;
}

} // namespace

RecentLists::RecentLists(MainMenu& menu) : m_menu(menu) {}

QStringList RecentLists::Stored(const QString& prefix) {
    QStringList list;
    for (int i = 0; i < kEntries; ++i)
        list << modMain::GivenFileName(modMain::GetRegEntry(kSectionMRU, prefix + QString::number(i)));
    return list;
}

QStringList RecentLists::PutFirst(QStringList list, const QString& file) {
    const int found = indexOf(list, file);
    // The list always has ten entries here, so removing one and prepending keeps ten. With the
    // file at index 3, entries 0 to 2 move to 1 to 3; with it absent, index 9 drops off.
    list.removeAt(found >= 0 ? found : int(list.size()) - 1);
    list.prepend(file);
    return list;
}

QStringList RecentLists::Cleared(QStringList list, const QString& file) {
    for (QString& entry : list) {
        if (modMain::SameFile(entry, file))
            entry.clear();
    }
    return list;
}

void RecentLists::AddRecentDocument(const QString& file) {
    update(QStringLiteral("File"), file, false);
}

void RecentLists::AddRecentProject(const QString& file, bool remove) {
    update(QStringLiteral("Project"), file, remove);
}

void RecentLists::update(const QString& prefix, const QString& file, bool remove) {
    QStringList list = Stored(prefix);
    // An empty name writes nothing, but the stored list is still shown in the menu.
    if (!file.isEmpty()) {
        list = remove ? Cleared(list, file) : PutFirst(list, file);
        // The list in one write of the settings file, not one for each entry:
        // each write waits for the disk, on the window's thread.
        modMain::SaveRegEntries([&] {
            // Indexes 0 to 9 are valid because Stored gives ten entries and PutFirst and Cleared
            // both keep the count.
            for (int i = 0; i < kEntries; ++i)
                modMain::SaveRegEntry(kSectionMRU, prefix + QString::number(i), list[i]);
        });
    }
    m_menu.SetRecentList(prefix == QLatin1String("File") ? MainMenu::FileMRU : MainMenu::ProjectMRU, list);
}
