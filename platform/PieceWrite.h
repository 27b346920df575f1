#pragma once

#include <QByteArray>
#include <functional>

namespace platform {

// Writes all the bytes to the file from its current offset, in pieces of a
// few megabytes, starting each piece on its way to the disk while the next
// is still being written, so that a closing fdatasync waits for little more
// than the last piece. `afterPiece`, when given, runs after each piece and
// stops the write by returning false. False with errno set (ENOSPC for a
// write that took nothing, EINTR when stopped).
bool WritePieces(int fd, const QByteArray& bytes, const std::function<bool()>& afterPiece = {});

} // namespace platform
