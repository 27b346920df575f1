#pragma once

#include <QString>

// Conversions of the main window's text that need no window: the tools
// menu's commands run them on the editor's text.
namespace tools {

// The selected lines (CR LF between them) as an HTML list: ordered 1 an
// ordered list, 0 an unordered one; each line that holds more than blanks
// becomes one item, trimmed of blanks. Any other value of ordered gives an
// empty text, which callers take as "nothing to put in".
QString SelectionToList(const QString& selection, int ordered);

} // namespace tools
