#pragma once

#include <QString>

struct PageEdit;

// Hand-overs to the host that say whether they happened. The host's members
// that make a document or put text into one report nothing and swallow
// their failures (a busy design view makes no document, no open document
// takes no text), so a wizard that went on blindly would write its page
// into the user's own document. These ask the host afterwards.
namespace HostOutput {

// A new empty document: true when the host has one more document open
// afterwards (it is then the current one).
bool NewDocument();

// Replaces the selection of the current document by the text: true when
// the text now stands where the selection began, with the caret after it.
// Line ends are compared as line ends, whatever their form. Only the text
// put in is read back, never the whole page.
bool ReplaceSelection(const QString& text);

// Makes the edit in the current document, whose text it was worked out
// from, as one change, the caret after it: what ReplaceSelection says.
bool PutBack(const PageEdit& edit);

// Replaces the whole text of the current document: true when the document
// reads back as the text.
bool ReplaceDocumentText(const QString& text);

} // namespace HostOutput
