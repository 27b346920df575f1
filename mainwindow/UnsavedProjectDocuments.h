#pragma once

#include <QString>

class DocumentsViewsPort;

namespace mainwindow {

// Publishing sends a project's files as they are on disk. Before it starts,
// the project's open documents with changes not saved are named, and the
// user saves them (Yes), sends the files as saved (No) or does not go on
// (Cancel). True when publishing may go on: nothing was unsaved, the
// documents were all written, or the user chose to send the saved files.
bool SaveProjectDocumentsFirst(DocumentsViewsPort& documents, const QString& projectFile);

} // namespace mainwindow
