/*
 * Keeps a menu's entries by index in a vector that only grows: Create pads any gap with default
 * entries, and Insert shifts only the texts down.
 */
#include "mainwindow/MainMenuArray.h"

MainMenuEntry& MainMenuArray::Create(int index) {
    if (index >= Count())
        m_entries.resize(std::size_t(index) + 1);
    return m_entries[std::size_t(index)];
}

MainMenuEntry& MainMenuArray::Insert(int index) {
    m_entries.emplace_back();
    // Count 3, Insert(1): entry 3 takes entry 2's texts, entry 2 takes entry 1's, then entry 1 is
    // cleared.
    for (int i = Count() - 1; i > index; --i) {
        MainMenuEntry& entry = m_entries[std::size_t(i)];
        const MainMenuEntry& above = m_entries[std::size_t(i - 1)];
        // Captions and tags move down; each entry keeps its own place and kind.
        entry.Caption = above.Caption;
        entry.Tag = above.Tag;
        entry.Data = above.Data;
    }
    MainMenuEntry& entry = m_entries[std::size_t(index)];
    entry.Caption.clear();
    entry.Tag.clear();
    entry.Data.clear();
    return entry;
}
