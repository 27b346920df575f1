/*
 * Maps a key code and shift value to a dispatcher command name through a fixed table.
 */
#include "Dev/TQFtp/KeyShortcuts.h"

namespace ftp {

namespace {

constexpr int kNone = 0;
constexpr int kCtrl = 2;

struct Shortcut {
    int shift;
    int keyCode;
    const char* command;
};

constexpr Shortcut kShortcuts[] = {
    {kNone, 46, "Delete"},      {kNone, 116, "Refresh"},    {kCtrl, 67, "Copy"},  {kCtrl, 69, "Execute"},
    {kCtrl, 71, "Get File(s)"}, {kCtrl, 80, "Put File(s)"}, {kCtrl, 86, "Paste"}, {kCtrl, 88, "Cut"},
};

} // namespace

QString ShortcutCommand(int keyCode, int shift) {
    // Both fields must match exactly; with no match a null QString is returned.
    for (const Shortcut& s : kShortcuts)
        if (s.keyCode == keyCode && s.shift == shift)
            return QLatin1String(s.command);
    return QString();
}

} // namespace ftp
