#pragma once

#include "platform/FileLock.h"

#include <QString>
#include <memory>

namespace modMain {

// A copy of unsaved work that was opened again. Its file stays until the
// work is saved, given up on purpose or kept anew, so that a crash before
// then still finds it; meanwhile it is locked, so that no other start of a
// program offers the work that is open here. Letting go of it (the program
// ending, or the work's window going without a word on it) leaves the file
// for the next start.
class KeptCopy {
public:
    // Takes the copy's lock; nothing when a running program holds it.
    static std::shared_ptr<KeptCopy> Hold(const QString& file);
    // The work was saved, given up or kept anew: the copy goes, and the
    // holder lets go of it. Nothing to do when nothing is held.
    static void Remove(std::shared_ptr<KeptCopy>& held);

private:
    KeptCopy(platform::FileLock lock, QString file) : m_lock(std::move(lock)), m_file(std::move(file)) {}

    platform::FileLock m_lock;
    QString m_file;
};

} // namespace modMain
