#pragma once

#include "platform/Codec.h"

#include <QString>

// ".map" files on disk. A file is read as UTF-8 when its bytes are valid
// UTF-8 and as Windows-1252 otherwise, and is written back the way it was
// read; only a regular file is read (a folder or FIFO is refused).
namespace MapFile {

// The text of a map file and how it was encoded. Errors reach the caller as
// platform::VbError (53 not found, 70 permission denied, 75 not a regular
// file or unreadable).
platform::DecodedText Read(const QString& path);

// Writes the text whole, nothing added, into a new file that then replaces
// `path`; in Windows-1252 text a character the code page cannot hold is
// written as a numeric character reference. Returns the encoding written. On failure the old file is
// untouched and the error (platform::VbError) reaches the caller.
platform::TextEncoding Write(const QString& path, const QString& text, platform::TextEncoding encoding);

} // namespace MapFile
