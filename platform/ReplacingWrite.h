#pragma once

#include <QByteArray>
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
// written.
bool SaveKeepingIdentity(const QString& path, const QByteArray& bytes, const QString& journalFolder);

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

// Makes a folder, with any missing parents, that only the user can enter
// (0700); an existing folder of the user's own loses what others may do in
// it, and keeps what the user may (a read-only one stays so). False
// when it cannot be made or belongs to someone else.
bool MakePrivateFolder(const QString& path);

} // namespace platform
