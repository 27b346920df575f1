#pragma once

#include "platform/RegistryValue.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

// The keys and values below one program's root key, as held in its file.
// Key paths are lists of key names relative to that root (the empty list is
// the root itself). Key and value names compare without regard to case and
// keep the case they were created with.
//
// Stored form: UTF-8 lines, fields separated by tabs, with "\\", "\t", "\n",
// "\r" and "\0" escaped inside fields:
//   VELMORA-SETTINGS <tab> 1
//   K [<tab> key name]...         a key (the values that follow are its own)
//   S|E <tab> name <tab> text     REG_SZ, REG_EXPAND_SZ
//   D <tab> name <tab> decimal    REG_DWORD
//   B|N <tab> name <tab> hex      REG_BINARY, REG_NONE
//   M <tab> name [<tab> text]...  REG_MULTI_SZ
//   END
// Lines may also end with CR LF. Reading never fails: a line that cannot be understood is dropped together
// with the values of a key line that cannot be understood, a file without its
// END line lost its end, and damaged() tells the writer to keep a copy.
class RegistryFile {
public:
    using KeyPath = QStringList;

    RegistryFile();
    static RegistryFile parse(QByteArrayView bytes);
    QByteArray serialize() const;

    bool damaged() const { return m_damaged; }
    // What serialize() gave was stored: the stored file is sound again.
    void markStored() { m_damaged = false; }

    bool hasKey(const KeyPath& path) const;
    std::optional<RegValue> value(const KeyPath& path, const QString& name) const;
    QStringList subKeys(const KeyPath& path) const;
    QStringList valueNames(const KeyPath& path) const;

    // Creates the key and any missing parent keys.
    void createKey(const KeyPath& path);
    void setValue(const KeyPath& path, const QString& name, const RegValue& value);
    bool deleteValue(const KeyPath& path, const QString& name);
    // Deletes the key with everything below it; the root key only loses its
    // contents. False when the key is missing.
    bool deleteKey(const KeyPath& path);

private:
    // A key's values in the order they were added, and their positions by
    // case-folded name, so that a large store is read in linear time.
    struct Key {
        KeyPath path;
        std::vector<std::pair<QString, RegValue>> values;
        QHash<QString, size_t> positions;

        const RegValue* find(const QString& name) const;
        void set(const QString& name, const RegValue& value);
        bool remove(const QString& name);
    };

    static QString fold(const KeyPath& path);
    const Key* find(const KeyPath& path) const;
    Key& ensure(const KeyPath& path);
    bool parseValueLine(const QList<QByteArray>& fields, Key& key);

    std::map<QString, Key> m_keys;
    bool m_damaged = false;
};

} // namespace platform
