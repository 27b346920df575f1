/*
 * Turns virtual-key codes and a Shift/Ctrl/Alt mask into key texts. Ranges of codes get names
 * built from the code, the rest are looked up in a fixed table, and KeyText puts the held
 * modifiers in front.
 */
#include "platform/Keys.h"

#include <QStringList>
#include <utility>

namespace platform {

namespace {

constexpr std::pair<int, const char*> kNames[] = {
    {3, "Break"},     {8, "Backspace"}, {9, "Tab"},       {12, "Clear"},       {13, "Enter"},
    {16, "ShiftKey"}, {17, "CtrlKey"},  {18, "AltKey"},   {19, "Pause"},       {20, "CapsLock"},
    {27, "Esc"},      {32, "Space"},    {33, "PgUp"},     {34, "PgDn"},        {35, "End"},
    {36, "Home"},     {37, "Left"},     {38, "Up"},       {39, "Right"},       {40, "Down"},
    {41, "Select"},   {42, "PrintKey"}, {43, "Execute"},  {44, "PrintScreen"}, {45, "Ins"},
    {46, "Del"},      {47, "HelpKey"},  {91, "LeftWin"},  {92, "RightWin"},    {93, "Apps"},
    {95, "Sleep"},    {106, "Num *"},   {107, "Num +"},   {108, "Num Enter"},  {109, "Num -"},
    {110, "Num ."},   {111, "Num /"},   {144, "NumLock"}, {145, "ScrollLock"}, {186, ";"},
    {187, "="},       {188, ","},       {189, "-"},       {190, "."},          {191, "/"},
    {192, "`"},       {219, "["},       {220, "\\"},      {221, "]"},          {222, "'"},
};

} // namespace

QString KeyCodeName(int keyCode) {
    if (keyCode < 0 || keyCode > 255)
        return QString();
    // Letter and digit codes equal their ASCII characters, so code 65 gives "A" and 48 gives "0".
    if ((keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9'))
        return QString(QChar(keyCode));
    // Codes 112 to 135 give F1 to F24: 116 - 111 gives "F5".
    if (keyCode >= 112 && keyCode <= 135)
        return QStringLiteral("F%1").arg(keyCode - 111);
    // Codes 96 to 105 give the keypad digits: 96 gives "Num 0", 105 gives "Num 9".
    if (keyCode >= 96 && keyCode <= 105)
        return QStringLiteral("Num %1").arg(keyCode - 96);
    // Each code appears in the table once, so the first match is the only one.
    for (const auto& [code, name] : kNames) {
        if (code == keyCode)
            return QString::fromLatin1(name);
    }
    // Codes that no key of a keyboard sends still get a name of their own.
    return QStringLiteral("Key %1").arg(keyCode);
}

QString KeyText(int keyCode, int shiftMask) {
    QStringList parts;
    // The order comes from these checks, not from the bits: mask 3 with code 116 gives
    // "Ctrl+Shift+F5". Bits other than 1, 2 and 4 are ignored.
    if (shiftMask & 2)
        parts << QStringLiteral("Ctrl");
    if (shiftMask & 4)
        parts << QStringLiteral("Alt");
    if (shiftMask & 1)
        parts << QStringLiteral("Shift");
    // A code outside 0 to 255 adds an empty name, so mask 2 with code 300 gives "Ctrl+".
    parts << KeyCodeName(keyCode);
    return parts.join(QLatin1Char('+'));
}

} // namespace platform
