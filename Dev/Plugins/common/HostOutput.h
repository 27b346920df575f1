#pragma once

#include <QString>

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
// Line ends are compared as line ends, whatever their form.
bool ReplaceSelection(const QString& text);

// Replaces the whole text of the current document: true when the document
// reads back as the text.
bool ReplaceDocumentText(const QString& text);

} // namespace HostOutput
