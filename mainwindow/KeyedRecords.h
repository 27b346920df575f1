#pragma once

#include "platform/VbError.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

// The keyed collections of the main window's tables: records in the order
// they were added, reachable by position (1-based) and by a text key compared
// without regard to case. A record may also be added without a key. Adding a
// second record under a key that is there fails with run-time error 457;
// TryAdd refuses it quietly, for loaders that gather such records.
template <class T> class KeyedRecords {
public:
    using Pointer = std::shared_ptr<T>;

    void Add(Pointer record, const QString& key) {
        if (!TryAdd(std::move(record), key))
            throw platform::VbError(457,
                                    QStringLiteral("This key is already associated with an element of this "
                                                   "collection"));
    }
    // False, and nothing added, when the key is there.
    bool TryAdd(Pointer record, const QString& key) {
        const QString folded = key.toCaseFolded();
        if (m_byKey.contains(folded))
            return false;
        m_byKey.insert(folded, int(m_records.size()));
        m_records.push_back(std::move(record));
        return true;
    }
    void AddUnkeyed(Pointer record) { m_records.push_back(std::move(record)); }

    // The record under the key, or null.
    T* Item(const QString& key) const {
        const auto it = m_byKey.constFind(key.toCaseFolded());
        return it == m_byKey.constEnd() ? nullptr : m_records[*it].get();
    }
    // The record at a 1-based position, or null out of range.
    T* At(int position) const {
        return position >= 1 && position <= Count() ? m_records[position - 1].get() : nullptr;
    }
    bool Contains(const QString& key) const { return m_byKey.contains(key.toCaseFolded()); }
    int Count() const { return int(m_records.size()); }
    void Clear() {
        m_records.clear();
        m_byKey.clear();
    }

    auto begin() const { return m_records.begin(); }
    auto end() const { return m_records.end(); }

private:
    std::vector<Pointer> m_records;
    QHash<QString, int> m_byKey;
};
