#pragma once

#include "platform/InPlaceJournal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

// Who may read a file that is written.
enum class FileAccess {
    // As the file had it before; a new file as the user's umask allows.
    Kept,
    // The user alone (0600): settings, and anything a plug-in may keep there.
    Private,
};

// Every file the programs write goes through here. The bytes go to a new
// file created exclusively in the target's folder under a name of the
// programs' own ("<name>.new-<process id>-<random>", the name cut short
// where the whole would pass the file system's 255 bytes), are synced and then
// renamed over the name. Whatever stands at the name is replaced as an
// entry: a symbolic link planted there is replaced, never followed, and what
// it points at is never touched; nothing is deleted before its replacement
// is whole. Copies that an earlier writer, killed while writing, left beside
// the name are removed first.
// False with errno set when the file could not be written; the old file is
// then as it was.
bool WriteReplacing(const QString& path, const QByteArray& bytes, FileAccess access = FileAccess::Kept);

// Saves a file the user opened, keeping its identity. A symbolic link at
// the name is followed to the file it names, which is saved; the link stays.
// The new file takes the old one's owner and group where the system lets the
// user set them. A file with other hard links, or one in a folder that takes
// no new file, is written in place, so that every name sees the save: its
// old bytes are kept in journalFolder until the new ones are synced (see
// InPlaceJournal), and should the write fail they are put back. Otherwise
// as WriteReplacing. False with errno set when the file could not be
// written; `journalRefused`, when given, then tells whether it was the
// copy of the old bytes in journalFolder that could not be made.
bool SaveKeepingIdentity(const QString& path, const QByteArray& bytes, const QString& journalFolder,
                         bool* journalRefused = nullptr);

// Puts back the old bytes of a write in place that never finished, the way
// SaveKeepingIdentity saves (in place where the file has other names), with
// the write's own copy of them kept until they are back whole and synced:
// a crash on the way leaves that copy for the next start to offer again,
// never a second one. The copy goes once the file holds them. False with
// errno set when they could not be put back; the copy then stays.
bool PutBack(const InPlaceJournal::Unfinished& unfinished);

// The file a save of path writes: path with the symbolic links at its name
// followed (a link to a missing file names the file it would make).
QString SavedFileOf(const QString& path);

// Removes the copies beside path that writers now gone left behind (a copy
// of a running writer is kept unless it is old enough that the writer must
// have given it up).
void RemoveLeftCopies(const QString& path);

// As RemoveLeftCopies, for every file in folder whose name ends in suffix:
// where each write takes a new name, no later write of the same name
// removes what a writer killed while writing left behind.
void RemoveLeftCopiesIn(const QString& folder, const QString& suffix);

// As RemoveLeftCopies, for every file in folder: a page whose save was
// killed may never be saved again, and its copy is no file of the user's.
void RemoveLeftCopiesIn(const QString& folder);

// Whether a file's name is one a write gives its copy while it writes
// ("<name>.new-<process id>-<letters>"): never part of a site.
bool IsWriteCopyName(QByteArrayView name);

// Makes a folder, with any missing parents, that only the user can enter
// (0700); an existing folder of the user's own loses what others may do in
// it, and keeps what the user may (a read-only one stays so). False
// when it cannot be made or belongs to someone else.
bool MakePrivateFolder(const QString& path);

} // namespace platform
