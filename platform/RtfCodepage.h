#pragma once

#include <QChar>

namespace platform {

// The Windows-1252 code page of RTF's "\'hh" escapes: byte to character and
// back. Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, unassigned there, stand for the
// control characters of the same number.
char16_t Cp1252ToUnicode(unsigned char byte);
// The byte of a character, or -1 when the code page has none.
int UnicodeToCp1252(char16_t ch);

} // namespace platform
