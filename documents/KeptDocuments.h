#pragma once

#include "core/RecoveryCopies.h"

class DocumentWorkspace;

// The main program's documents kept when it is told to end (a logout, a
// closed terminal) and offered back at its next start.
namespace KeptDocuments {

// Writes a recovery copy of each modified document, as Save would write
// it, a value typed into the attribute grid and not yet confirmed and the
// Design view's page included. Once every copy is written the documents count as saved, so that the
// close that follows asks nothing. True when every copy was written.
bool Keep(DocumentWorkspace& workspace);

// Opens a kept document as unsaved work of its file; its first save asks
// before it replaces a file another program changed since.
void Open(DocumentWorkspace& workspace, const modMain::RecoveryCopy& copy);

} // namespace KeptDocuments
