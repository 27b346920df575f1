#include "core/KeptCopy.h"

#include <QFile>

namespace modMain {

std::shared_ptr<KeptCopy> KeptCopy::Hold(const QString& file) {
    platform::FileLock lock = platform::FileLock::TryTake(QFile::encodeName(file));
    if (!lock.Held())
        return nullptr;
    return std::shared_ptr<KeptCopy>(new KeptCopy(std::move(lock), file));
}

void KeptCopy::Remove(std::shared_ptr<KeptCopy>& held) {
    if (!held)
        return;
    // Removed while still locked: no other start takes it in between.
    QFile::remove(held->m_file);
    held.reset();
}

} // namespace modMain
