#pragma once

#include "core/KeptCopy.h"
#include "platform/Codec.h"
#include "platform/Resources.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

// Unsaved work kept when the program is told to end (a logout, a closed
// terminal) and offered back at its next start.
namespace modMain {

struct RecoveryCopy {
    // The file the work belongs to; empty for untitled work.
    QString path;
    // The work's text, with the line ends a save would write: the copy
    // holds it whole, whatever its file's encoding can hold.
    QString text;
    // The encoding the work's file is written in (the forms of its
    // characters with it), which the work keeps.
    platform::TextEncoding encoding = platform::TextEncoding::Utf8;
    // The file as it stood when it was last read or written for this work
    // (FileStateOf). Empty when writing: the writer notes the file's state
    // now.
    QString fileState{};
    // A copy offered back: its file, kept until the work is saved or given
    // up (see KeptCopy). The receiver holds on to it.
    std::shared_ptr<KeptCopy> kept{};
    // The copy's own file in the folder, once written. Given when writing,
    // the copy is written over it: work kept again in one ending (with the
    // keys typed while the ending waited for a run) takes the place of its
    // first copy rather than lie beside it.
    QString file{};
};

// The program's own folder for its copies, below ProgramPath.
QString RecoveryFolder(platform::Program program);

// Writes a copy of each piece of work into the folder (made private first)
// beside any copies kept from earlier runs, each noting its file's state
// (see RecoveryCopy::fileState) and its encoding. True when every copy is
// whole.
bool WriteRecoveryCopies(const QString& folder, const std::vector<RecoveryCopy>& work);
// The same, noting in each piece of work the file it was written to.
bool WriteRecoveryCopies(const QString& folder, std::vector<RecoveryCopy>& work);

// How many copies a start offers: a window that edits one piece of work
// takes the oldest, and the others wait for later starts.
enum class OfferedCopies { All, Oldest };

// At start-up, when the folder holds copies that no running program has
// open: the user is asked, the question naming them and saying which files
// were changed since or are no longer there, whether to open them. Yes
// hands each to `open` with its file held (RecoveryCopy::kept); No asks
// whether to remove them, and they stay unless the user says so. A copy
// that cannot be read is named in a message and left where it is. What
// writers killed while writing a copy left in the folder goes first.
void OfferRecoveryCopies(const QString& folder, OfferedCopies offered,
                         const std::function<void(const RecoveryCopy&)>& open);

} // namespace modMain
