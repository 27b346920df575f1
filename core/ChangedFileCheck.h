#pragma once

#include <QString>
#include <functional>

// Every program that saves a user's file remembers the file's state when it
// read or last wrote it, and asks before a save replaces a file another
// program changed since: an editor that writes its text over the file
// unseen throws the other program's version away.
namespace modMain {

// What tells one state of the file at path from another: which file stands
// at the name, its size, the times of its last changes and a digest of its
// bytes; a text no file has when nothing stands there.
QString FileStateOf(const QString& path);

// True when the file at path no longer holds the bytes it held in `state`:
// changed in place, or another file with other bytes put at its name (or
// one made where none stood). A new mode or time, or a file of the same
// bytes renamed over the name, is no change. False for an empty path or
// state (nothing was read from a file) and for a file that is gone (saving
// it replaces nothing).
bool FileChangedSince(const QString& path, const QString& state);

// The state to remember for a file this program itself renamed or moved,
// which changes its change time (and, to another disk, which file it is):
// its state now while its size and modification time are those `before`
// noted, else `before`, so that another program's change is still told.
QString FileStateAfterMove(const QString& path, const QString& before);

// Asks before a save replaces a file that another program changed since
// it was read or last written here; No is the default. True on Yes.
bool AskToReplaceChangedFile(const QString& path);

// The check every save over the file its work came from makes first: true
// when the file is still in `state`, or the user says to replace it.
bool MayReplaceFile(const QString& path, const QString& state);

// The one question a save onto a file the user chose asks: for the work's
// own file, changed by another program since `ownState`, whether to replace
// it (AskToReplaceChangedFile); for any other file that exists, and for its
// own unchanged, `overwrite` (the program's own question). True to write.
bool MayReplaceChosenFile(const QString& chosen, const QString& ownFile, const QString& ownState,
                          const std::function<bool()>& overwrite);

} // namespace modMain
