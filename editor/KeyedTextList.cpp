/*
 * Keeps the texts in order of adding, with no two texts equal regardless of case.
 */
#include "editor/KeyedTextList.h"

bool KeyedTextList::Add(const QString& text) {
    if (Contains(text))
        return false;
    m_items.append(text);
    return true;
}

bool KeyedTextList::Contains(const QString& key) const {
    // "Bold" is found when "bold" was added.
    return m_items.contains(key, Qt::CaseInsensitive);
}

QString KeyedTextList::Item(int index) const {
    if (index < 1 || index > Count())
        return QString();
    return m_items.at(index - 1);
}
