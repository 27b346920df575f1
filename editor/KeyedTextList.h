#pragma once

#include <QString>
#include <QStringList>

// An ordered list of texts in which each text is also its own key. Keys
// compare without regard to case, as the collections of the tag database do,
// and a text whose key is already there is not added again.
class KeyedTextList {
public:
    // Adds the text; returns false (and changes nothing) when its key is there.
    bool Add(const QString& text);
    bool Contains(const QString& key) const;
    // 1-based, as the tag database's readers walk it; an index out of range gives an empty text.
    QString Item(int index) const;
    int Count() const { return static_cast<int>(m_items.size()); }
    void Clear() { m_items.clear(); }
    const QStringList& Items() const { return m_items; }

private:
    QStringList m_items;
};
