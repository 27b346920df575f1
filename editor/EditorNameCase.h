#pragma once

class QObject;

// Whether the document an editor shows is XML (modMain::NamesKeepCase), so
// that no tag case applies to what is typed or inserted into it. Kept on the
// editor itself, set by whoever puts a document into it.
namespace editor {

void SetNamesKeepCase(QObject& editor, bool keep);
bool NamesKeepCase(const QObject& editor);

} // namespace editor
