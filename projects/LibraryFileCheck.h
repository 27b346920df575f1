#pragma once

#include <QString>

// A shared library's file checked before the loader maps it. The loader
// maps each loadable segment where the file's headers say it lies; a file
// cut short (a copy not yet finished) is mapped past its end, and the first
// touch of such a page ends the process (SIGBUS) before anything can be
// said. Only the headers are read.
namespace LibraryFileCheck {

// Empty when the file may go to the loader: a whole library of this
// computer's kind, or no such library at all (the loader then refuses it
// itself, without mapping it). Otherwise why not, as a clause: "it cannot be
// read (...)", or "it is cut short ...".
QString Refusal(const QString& path);

} // namespace LibraryFileCheck
