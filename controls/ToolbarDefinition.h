#pragma once

#include "core/DataFiles.h"
#include "platform/Resources.h"

#include <QString>
#include <optional>

class Coolbar;

// Toolbar definitions: texts with one button a line, fields separated by "|":
// Type|Key|Caption|Image|Tooltip|Toggleable|IsToggled|ToggleGroup|Disabled|lParam.
namespace modMain {

// One definition line, read.
struct ToolbarButtonLine {
    int ButtonType = 0;
    QString Key;
    QString Caption;
    QString Image;
    QString ToolTip;
    bool Toggleable = false;
    bool IsToggled = false;
    QString ToggleGroup;
    bool Disabled = false;
    qint32 lParam = 0;
};

// Reads one line; nothing for an empty Type field or a comment ("'"). An
// lParam outside the 32-bit range throws platform::VbError 6.
std::optional<ToolbarButtonLine> ParseToolbarButtonLine(const QString& Line);

// Adds the button of one line to the toolbar (nothing for a skipped line).
void AddToolbarButtonLine(Coolbar& bar, const QString& Line);

// Adds the buttons of a string resource; unless Append the toolbar is emptied
// first. A resource that does not exist throws platform::VbError 326 before
// anything changes. Does not repaint: the owner calls Coolbar::Refresh.
void LoadToolbarResource(Coolbar& bar, int ResId, bool Append,
                         platform::Program program = platform::Program::Tamvex);

// A tag toolbar file (".tbr") as ReadDataFile reads it: damaged where a line
// that is neither blank nor a comment names no button type, as a file cut
// short or written over leaves it.
DataFileKind ToolbarFileKind();

// Adds the buttons of a definition file (lines end at CR, CR LF or LF); unless
// Append the toolbar is emptied first, but only once the file is open: a file
// that cannot be read throws platform::VbError (53, 70, 76) and leaves the
// toolbar as it was; a damaged one is read as ReadDataFile reads it.
// Placed-window lines are skipped: a file cannot name a window. Does not
// repaint.
void LoadToolbarFile(Coolbar& bar, const QString& Path, bool Append);

} // namespace modMain
