#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Keeps the bytes of a damaged file beside it, readable by the user alone,
// as "<name>.damaged-<time>" (a number after it when that name is taken), so
// that the file can be written anew without losing what it held. The copy's
// path; empty, with errno set, when it could not be written.
QString KeepDamagedCopy(const QString& path, const QByteArray& bytes);

} // namespace platform
