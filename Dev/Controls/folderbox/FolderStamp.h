#pragma once

#include <QByteArray>
#include <optional>

// What tells one state of a folder's entries from another: an entry made, removed or renamed changes the
// folder's modification time, a change of its permissions its change time, and a folder replaced by
// another of the same name has another inode.
struct FolderStamp {
    quint64 device = 0, inode = 0;
    qint64 modified = 0, changed = 0; // ns since the epoch
    bool operator==(const FolderStamp&) const = default;

    // The stamp of the folder at the path; nothing when there is no folder there that can be looked at.
    static std::optional<FolderStamp> Of(const QByteArray& path);
};
