#pragma once

#include "core/RunProgress.h"

#include <QString>
#include <optional>

// Conversions of the main window's text that need no window: the tools
// menu's commands run them on the editor's text.
namespace tools {

// The selected lines (CR LF between them) as an HTML list: ordered 1 an
// ordered list, 0 an unordered one; each line that holds more than blanks
// becomes one item, trimmed of blanks. Any other value of ordered gives an
// empty text, which callers take as "nothing to put in", as does a list
// stopped by its progress.
QString SelectionToList(const QString& selection, int ordered, const modMain::RunProgress& progress = {});

// The text with every tag, comment and server-script block removed and
// everything between them kept as it stands. An unclosed comment or script
// block takes the rest of the text with it; a "<" that another "<" follows
// before any ">" is dropped together with the text up to that second "<".
// Stopped by its progress, it gives no text.
std::optional<QString> StripTags(const QString& text, const modMain::RunProgress& progress = {});

// A plain text file's text as a new page: the text escaped so that a browser
// shows it as it stands, each line end of any style (CR LF, LF, lone CR)
// kept as a "<BR>" and CR LF, wrapped in a page skeleton.
QString TextFileToPage(const QString& text);
// The same told its progress as it goes; stopped by it, it gives no text.
std::optional<QString> TextFileToPage(const QString& text, const modMain::RunProgress& progress);

} // namespace tools
