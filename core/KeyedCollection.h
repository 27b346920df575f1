#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

// An ordered collection of shared members, each reached by its position
// (from 1, in the order of adding) or by its key. Keys compare without regard
// to letter case and occur once; the empty text is a key like any other, and
// members may also be added without a key. Every look-up that finds nothing
// gives a null reference instead of failing.
template <class T> class KeyedCollection {
public:
    using Ptr = std::shared_ptr<T>;

    // Appends the member under the key; false (nothing added) when the key
    // is already in use.
    bool add(const QString& key, Ptr member) {
        const QString folded = key.toCaseFolded();
        if (indexOf(folded) >= 0)
            return false;
        m_entries.push_back({folded, std::move(member)});
        return true;
    }

    void addUnkeyed(Ptr member) { m_entries.push_back({std::nullopt, std::move(member)}); }

    int count() const { return int(m_entries.size()); }

    Ptr at(int position) const {
        if (position < 1 || position > count())
            return nullptr;
        return m_entries[std::size_t(position - 1)].member;
    }

    Ptr find(const QString& key) const {
        const int index = indexOf(key.toCaseFolded());
        return index < 0 ? nullptr : m_entries[std::size_t(index)].member;
    }

    bool contains(const QString& key) const { return indexOf(key.toCaseFolded()) >= 0; }

    // Removes the member at a position; later members move up one place.
    void removeAt(int position) {
        if (position >= 1 && position <= count())
            m_entries.erase(m_entries.begin() + (position - 1));
    }

    void clear() { m_entries.clear(); }

private:
    struct Entry {
        std::optional<QString> key; // case-folded
        Ptr member;
    };

    int indexOf(const QString& folded) const {
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].key && *m_entries[i].key == folded)
                return int(i);
        }
        return -1;
    }

    std::vector<Entry> m_entries;
};
