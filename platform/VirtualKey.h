#pragma once

#include <QStringView>
#include <Qt>

class QKeyEvent;

namespace platform {

// Shift-state bits as the key events of the programs carry them.
enum ShiftBits : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// The Windows virtual-key code of a key event, as a US keyboard produces it:
// letters are 65-90 whatever their case, digits 48-57, punctuation the OEM
// codes (";" 186, "=" 187, "," 188, "-" 189, "." 190, "/" 191, "`" 192,
// "[" 219, "\" 220, "]" 221, "'" 222), so "<" arrives as 188 with Shift.
// 0 for a key that has no code.
int VirtualKeyCode(const QKeyEvent& event);
int VirtualKeyCode(int qtKey);

// The Qt key for a virtual-key code (the unshifted key), Qt::Key_unknown
// when there is none.
int QtKeyFromVirtualKey(int keyCode);

// The Shift mask (1 Shift, 2 Ctrl, 4 Alt) of a set of modifiers.
int ShiftMask(Qt::KeyboardModifiers modifiers);

// Whether the text a key types starts with a printable character, an emoji
// or another character beyond the first plane too: its first unit alone, half
// of a pair, is never printable.
bool TypesPrintable(QStringView text);

} // namespace platform
