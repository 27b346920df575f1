#pragma once

#include "platform/Resources.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

// Unsaved work kept when the program is told to end (a logout, a closed
// terminal) and offered back at its next start.
namespace modMain {

struct RecoveryCopy {
    // The file the work belongs to; empty for untitled work.
    QString path;
    // The work as a save would write it.
    QByteArray bytes;
    // The file as it stood when the work was first kept (FileStateOf).
    // Empty when writing: the writer notes the file's state now. Work
    // opened from a copy and kept again passes the state it came with, so
    // that a change made meanwhile is still told.
    QString fileState{};
};

// What tells one state of the file at path from another: which file stands
// at the name, its size and the times of its last changes; a text no file
// has when nothing stands there.
QString FileStateOf(const QString& path);

// True when the file the work belongs to was changed (or made) by another
// program after the work was kept in `keptState`; false for untitled work,
// an empty state (no kept work) and a file that is gone (saving it replaces
// nothing).
bool KeptFileChanged(const QString& path, const QString& keptState);

// Asks before the first save of kept work replaces its file that another
// program changed since; No is the default. True when the user says Yes.
bool AskToReplaceChangedFile(const QString& path);

// The program's own folder for its copies, below ProgramPath.
QString RecoveryFolder(platform::Program program);

// Writes a copy of each piece of work into the folder (made private first)
// beside any copies kept from earlier runs, each noting its file's state
// (see RecoveryCopy::fileState). True when every copy is whole.
bool WriteRecoveryCopies(const QString& folder, const std::vector<RecoveryCopy>& work);

// How many copies a start offers: a window that edits one piece of work
// takes the oldest, and the others wait for later starts.
enum class OfferedCopies { All, Oldest };

// At start-up, when the folder holds copies: the user is asked, the
// question naming them and saying which files were changed since, whether
// to open them. Yes hands each to `open`,
// and a copy opened is removed; No asks whether to remove them, and they
// stay unless the user says so. A copy that cannot be read is named in a
// message and left where it is. What writers killed while writing a copy
// left in the folder goes first.
void OfferRecoveryCopies(const QString& folder, OfferedCopies offered,
                         const std::function<void(const RecoveryCopy&)>& open);

} // namespace modMain
