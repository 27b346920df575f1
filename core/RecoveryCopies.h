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
};

// The program's own folder for its copies, below ProgramPath.
QString RecoveryFolder(platform::Program program);

// Writes a copy of each piece of work into the folder (made private first)
// beside any copies kept from earlier runs. True when every copy is whole.
bool WriteRecoveryCopies(const QString& folder, const std::vector<RecoveryCopy>& work);

// How many copies a start offers: a window that edits one piece of work
// takes the oldest, and the others wait for later starts.
enum class OfferedCopies { All, Oldest };

// At start-up, when the folder holds copies: the user is asked, the
// question naming them, whether to open them. Yes hands each to `open`,
// and a copy opened is removed; No asks whether to remove them, and they
// stay unless the user says so. A copy that cannot be read is named in a
// message and left where it is.
void OfferRecoveryCopies(const QString& folder, OfferedCopies offered,
                         const std::function<void(const RecoveryCopy&)>& open);

} // namespace modMain
