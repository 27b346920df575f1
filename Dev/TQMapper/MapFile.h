#pragma once

#include "platform/Codec.h"

#include <QString>
#include <optional>

// ".map" files on disk, and the pages maps are read from. A file is read as
// the main program reads a page (modMain::DecodePage: a byte order mark,
// then the charset its META declares, then the bytes), and is written back
// the way it was read (modMain::EncodeCopy); only a regular file is read (a
// folder or FIFO is refused).
namespace MapFile {

// The text of a map file and how it was encoded. Errors reach the caller as
// platform::VbError (53 not found, 70 permission denied, 75 not a regular
// file or unreadable, 321 bytes that are no text).
platform::DecodedText Read(const QString& path);
// A file read and the state it stood in before the read (so that a change
// made while it is read is taken for another program's at the save).
struct ReadFile {
    platform::DecodedText read;
    QString state;
};
// Read beside the window, which stays live (a file of megabytes takes a
// while to read, decode and note) and offers Cancel: nothing when Cancel or
// an ending came first.
std::optional<ReadFile> ReadUnlessStopped(const QString& path);

// Saves the text whole, nothing added, keeping the file's identity
// (modMain::SaveWholeBytes: through a link, with its owner, group and other
// names); a character its charset cannot hold is written as a numeric
// character reference. A map read in the charset its page declared, which
// the map itself does not declare, is written as UTF-8 once it holds more
// than ASCII, so that it reads back as the same text. Returns the encoding
// written.
// On failure the old text is kept and the error (platform::VbError) reaches
// the caller.
platform::TextEncoding Write(const QString& path, const QString& text, platform::TextEncoding encoding);

// Whether `text` holds a MAP element and anything but blanks and comments
// outside it: a
// web page (or part of one) that a map was read from, which a saved map must
// never replace.
bool HoldsMoreThanMap(const QString& text);

// The file a map read from `path` is first offered to be saved in: `path`
// itself when it held only the map, else the name beside it ending in ".map"
// (only the folder when that name is `path` itself).
QString ProposedSavePath(const QString& path, bool heldMoreThanMap);

} // namespace MapFile
