#pragma once

#include "documents/clsDocument.h"

#include <QString>

// The texts that show a document: its tab, the tab's tooltip and the main
// window's caption.
namespace DocumentCaptions {

// The file part of the name, with " *" while the document has unsaved
// changes.
QString TabCaption(const clsDocument& document);

// The whole name.
QString TabToolTip(const clsDocument& document);

// The program title, then " - [name]" for the current document (nullptr:
// none open) and " *" while it is modified.
QString WindowCaption(const clsDocument* current);

// The name a page downloaded from a web address goes by until it is saved:
// the last part of the address's path ("index.html" for a folder), with
// ".html" added when it has no extension. It has no folder, so saving asks
// where to.
QString WebPageName(const QString& address);

} // namespace DocumentCaptions
