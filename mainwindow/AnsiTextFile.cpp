/*
 * Maps Windows-1252 codes to characters, throwing run-time error 5 for codes outside 0 to 255 or
 * left undefined by the code page, and tests lines for holding only blanks.
 */
#include "mainwindow/AnsiTextFile.h"

#include "platform/Codec.h"
#include "platform/VbError.h"

namespace mainwindow {

namespace {

// The five bytes that Windows-1252 leaves undefined have no character.
bool isUndefined(int code) {
    return code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D;
}

} // namespace

QChar AnsiChar(int code) {
    if (code < 0 || code > 255 || isUndefined(code))
        throw platform::VbError(5, QStringLiteral("Invalid procedure call or argument"));
    return QChar(platform::cp1252Char(static_cast<unsigned char>(code)));
}

bool IsBlankLine(const QString& line) {
    // An empty line has no other character, so it counts as blank.
    for (const QChar ch : line) {
        if (ch != QLatin1Char(' '))
            return false;
    }
    return true;
}

} // namespace mainwindow
