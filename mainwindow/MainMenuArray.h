#pragma once

#include <QString>
#include <vector>

// One entry of a menu of the menu bar. The caption "-" makes it a
// separator; "&" marks the access key; a Tab leads to the hot-key text.
struct MainMenuEntry {
    QString Caption;
    QString Tag;  // a free text kept with the entry (tag entries: their group)
    QString Data; // what the entry opens when it differs from its caption (recent paths)
    bool Checked = false;
    bool Enabled = true;
    bool Visible = true;
    bool Checkable = false; // set for the entries that the menu-opening handlers mark
    int Submenu = -1;       // the array this entry opens, or -1

    bool IsSeparator() const { return Caption == QLatin1String("-"); }
};

// The entries of one menu or submenu, addressed by index. Entries are
// created at a given index and never removed; creating an index past the end
// also creates the gap below it, as empty entries.
class MainMenuArray {
public:
    // The entry at the index, created when it does not exist yet.
    MainMenuEntry& Create(int index);
    // Inserts an entry at the index: a new entry is created at the end and
    // the entries from the index on are copied down by one.
    MainMenuEntry& Insert(int index);

    MainMenuEntry& operator[](int index) { return m_entries.at(std::size_t(index)); }
    const MainMenuEntry& operator[](int index) const { return m_entries.at(std::size_t(index)); }
    int Count() const { return int(m_entries.size()); }

private:
    std::vector<MainMenuEntry> m_entries;
};
