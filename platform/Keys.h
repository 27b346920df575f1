#pragma once

#include <QString>

namespace platform {

// The name of a virtual-key code as hot-key texts write it: "Space", "Enter",
// "Tab", "F1" to "F24", "=", ",", "-", ".", letters and digits as themselves,
// and a word for every other key ("Del", "Ins", "Home", "PgDn", "Up",
// "Num 1", "Num *", ...), so that no two keys share a name and no name holds
// a double quote or "&". Codes outside 0 to 255 give the empty text.
QString KeyCodeName(int keyCode);

// The key text of a key with its modifiers (Shift mask: 1 Shift, 2 Ctrl,
// 4 Alt): "Ctrl", "Alt", "Shift" as held, in that order, then the key's name,
// joined by "+", as in "Ctrl+Shift+F5".
QString KeyText(int keyCode, int shiftMask);

} // namespace platform
