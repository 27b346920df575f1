#pragma once

#include "core/RecoveryCopies.h"

class DocumentWorkspace;

// The main program's documents kept when it is told to end (a logout, a
// closed terminal) and offered back at its next start.
namespace KeptDocuments {

// Writes a recovery copy of each modified document, its text whole with
// the line ends Save would write, a value typed into the attribute grid and
// not yet confirmed and the Design view's page included. Once every copy is
// written the documents count as saved, so that the close that follows asks
// nothing, and the copies they were opened from go. True when every copy
// was written.
bool Keep(DocumentWorkspace& workspace);

// Opens a kept document as unsaved work of its file, in the encoding it
// had, holding its copy until the work is saved or given up; its first save
// asks before it replaces a file another program changed since.
void Open(DocumentWorkspace& workspace, const modMain::RecoveryCopy& copy);

} // namespace KeptDocuments
