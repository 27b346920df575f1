#pragma once

#include "platform/RegistryValue.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// Root keys, numbered as the registry numbers its predefined handles.
using HKEY = quint32;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr HKEY HKEY_USERS = 0x80000003u;

// The per-user key store that stands in for the registry.
//
// Below HKEY_CURRENT_USER, a key "Software\<maker>\<program>" and everything
// below it live in one file, <config>/<maker>/<program>.settings (config is
// $XDG_CONFIG_HOME, by default ~/.config), so that the suite's programs never
// write each other's files. Key paths use "\" between key names; key and
// value names compare without regard to case and keep their first case.
// Every call reads the file afresh (a change by another process is seen at
// once; a file is parsed again only when its identity, size or time
// changed) and every change is written to a new file that replaces the old
// one, under a lock that keeps two processes from losing each other's
// changes; a change waits a few seconds at most for that lock. A file or
// folder that is read-only is left so, and a change to it fails. Copies that
// writers killed while writing left beside the file are removed. A file
// that is not a regular file (a FIFO, a folder) is neither read nor
// written. A damaged file reads as far as it can be understood; the next
// change keeps a copy of it beside it (<program>.settings.damaged-<time>).
//
// HKEY_LOCAL_MACHINE answers from a fixed read-only table of the few machine
// values the programs ask for. Other roots hold nothing.
class Registry {
public:
    // While a batch is open, this thread's changes are held back and written
    // when the outermost batch closes, each file once (reads see them at
    // once). A change made in a batch reports true when it can be made to
    // what the batch sees; close() tells whether the files were written.
    //
    // Every file is written by one thread of the process, in the order the
    // changes were made; a change outside a batch, and a batch that waits,
    // wait for it. A batch written Aside does not: its close hands the
    // changes over and tells only what is known at once (the file or its
    // folder cannot be written, or an earlier batch handed over failed);
    // reads in the process see the changes meanwhile.
    class Batch {
    public:
        enum class Writing { Waited, Aside };
        explicit Batch(Writing writing = Writing::Waited);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        bool close();

    private:
        bool m_closed = false;
    };

    static std::optional<RegValue> queryValue(HKEY root, const QString& key, const QString& name);
    static bool keyExists(HKEY root, const QString& key);
    static QStringList subKeys(HKEY root, const QString& key);
    static QStringList valueNames(HKEY root, const QString& key);

    // Each returns true when the change was stored. Keys are created with any
    // missing parent keys.
    static bool createKey(HKEY root, const QString& key);
    static bool setValue(HKEY root, const QString& key, const QString& name, const RegValue& value);
    static bool deleteValue(HKEY root, const QString& key, const QString& name);
    // Deletes a key with all its sub-keys and values; false when it is missing
    // or cannot be deleted.
    static bool deleteKey(HKEY root, const QString& key);

    // When the file that holds the key (below HKEY_CURRENT_USER) is damaged:
    // keeps a copy of it beside it and writes back what could be read, so
    // the store is sound again. The copy's path; empty when the file was
    // sound or could not be set aside.
    static QString setAsideDamaged(const QString& key);

    // Why the file that holds a key below HKEY_CURRENT_USER cannot be read,
    // in words ("Permission denied", "a folder stands at its name"); empty
    // when it can be read or is missing. Such a file reads as empty and is
    // never written over.
    static QString unreadable(const QString& key);

    // Why this thread's last change, or batch, that could not be stored
    // failed, in words for a message ("another program holds its lock ...").
    static QString lastFailure();
    // How long a change waits for another process's lock (3 s unless set).
    static void setLockWait(int milliseconds);
    // Waits, at most limitMs, until every change made is in its file; false,
    // with lastFailure(), when one could not be written or the time ran out.
    static bool waitForWrites(int milliseconds);

    // The folder below which the makers' folders lie.
    static QString storeFolder();
    // The file that holds a key below HKEY_CURRENT_USER (empty when the key
    // is not one a file can hold).
    static QString fileOf(const QString& key);
};

} // namespace platform
