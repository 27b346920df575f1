/*
 * Translates between Qt keys and Windows virtual-key codes, and reduces Qt modifiers to the
 * Shift-state mask. Letters, digits and F1 to F24 are computed from contiguous ranges. The keypad
 * is settled from the event's KeypadModifier before falling back to the plain key. Every other key
 * goes through one shared table, which is read forward by key and backward by code. An unknown key
 * gives 0 one way and Qt::Key_unknown the other.
 */
#include "platform/VirtualKey.h"

#include <QKeyEvent>
#include <utility>

namespace platform {

namespace {

// Keys whose code does not follow from a range. Shifted punctuation maps to
// the key that carries it on a US keyboard.
constexpr std::pair<int, int> kKeyTable[] = {
    {Qt::Key_Backspace, 8},    {Qt::Key_Tab, 9},           {Qt::Key_Backtab, 9},
    {Qt::Key_Clear, 12},       {Qt::Key_Return, 13},       {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},      {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},       {Qt::Key_CapsLock, 20},     {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},       {Qt::Key_PageUp, 33},       {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},         {Qt::Key_Home, 36},         {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},          {Qt::Key_Right, 39},        {Qt::Key_Down, 40},
    {Qt::Key_Print, 44},       {Qt::Key_Insert, 45},       {Qt::Key_Delete, 46},
    {Qt::Key_Help, 47},        {Qt::Key_Meta, 91},         {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},    {Qt::Key_ScrollLock, 145},  {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},      {Qt::Key_Equal, 187},       {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},        {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190},      {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},      {Qt::Key_Question, 191},    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219}, {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},  {Qt::Key_Bar, 220},         {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222},  {Qt::Key_QuoteDbl, 222},
    {Qt::Key_ParenRight, 48},  {Qt::Key_Exclam, 49},       {Qt::Key_At, 50},
    {Qt::Key_NumberSign, 51},  {Qt::Key_Dollar, 52},       {Qt::Key_Percent, 53},
    {Qt::Key_AsciiCircum, 54}, {Qt::Key_Ampersand, 55},    {Qt::Key_Asterisk, 56},
    {Qt::Key_ParenLeft, 57},
};

} // namespace

// Ranges are tried before the table, so the table needs no letters, digits or function keys; F3
// gives 112 + 2 = 114.
int VirtualKeyCode(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey; // Qt's letter keys carry the upper-case ASCII code
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    // Several Qt keys share a code because they sit on one US key: Key_Semicolon and Key_Colon
    // both give 186.
    for (const auto& [key, code] : kKeyTable) {
        if (key == qtKey)
            return code;
    }
    return 0;
}

int VirtualKeyCode(const QKeyEvent& event) {
    const int key = event.key();
    // The number pad has codes of its own, so Numpad1 is not "1".
    if (event.modifiers() & Qt::KeypadModifier) {
        // Numpad 7 arrives as Key_7 with the keypad flag and gives 96 + 7 = 103; keypad Enter,
        // matched by no case, falls through to 13.
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return 96 + (key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Asterisk:
            return 106;
        case Qt::Key_Plus:
            return 107;
        case Qt::Key_Minus:
            return 109;
        case Qt::Key_Period:
            return 110;
        case Qt::Key_Slash:
            return 111;
        default:
            break;
        }
    }
    return VirtualKeyCode(key);
}

int QtKeyFromVirtualKey(int keyCode) {
    // Qt numbers these keys by their ASCII characters, so the codes pass unchanged, and 48-57
    // never reach the shifted digit signs in the table.
    if ((keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9'))
        return keyCode;
    if (keyCode >= 112 && keyCode <= 135)
        return Qt::Key_F1 + (keyCode - 112);
    // The first row with the code wins, so 186 gives Key_Semicolon rather than Key_Colon; the
    // keypad codes 96-111 are in no row and give Key_unknown.
    for (const auto& [key, code] : kKeyTable) {
        if (code == keyCode)
            return key;
    }
    return Qt::Key_unknown;
}

// Meta and the keypad flag are dropped.
int ShiftMask(Qt::KeyboardModifiers modifiers) {
    int mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= vbShiftMask;
    if (modifiers & Qt::ControlModifier)
        mask |= vbCtrlMask;
    if (modifiers & Qt::AltModifier)
        mask |= vbAltMask;
    return mask;
}

bool TypesPrintable(QStringView text) {
    if (text.isEmpty())
        return false;
    // Only the first code point is tested, so a combining mark after it plays no part.
    const bool pair = text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate();
    return QChar::isPrint(pair ? QChar::surrogateToUcs4(text[0], text[1]) : char32_t(text[0].unicode()));
}

} // namespace platform
