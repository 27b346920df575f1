#pragma once

#include <QString>

namespace ftp {

// The command a key runs in the FTP client's main window: Delete and F5
// alone, Ctrl with C, E, G, P, V or X; keyCode is the Windows virtual-key
// code, shift the mask (1 Shift, 2 Ctrl, 4 Alt), which must be exactly none
// or exactly Ctrl. Empty for any other key. The command runs only while its
// toolbar button is enabled, and the key still reaches the focused control.
QString ShortcutCommand(int keyCode, int shift);

} // namespace ftp
