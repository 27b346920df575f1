#pragma once

#include "mainwindow/DocumentsViewsPort.h"

// The main window's documents while the editor holds its one untitled
// document: one document is open, in one tab, in the Document Source view,
// so that the editing commands reach the editor. The documents subsystem
// takes its place with real documents, tabs and views.
class SingleDocument : public DocumentsViewsPort {
public:
    int DocumentCount() const override { return 1; }
    int SelectedDocumentTab() const override { return 1; }
};
