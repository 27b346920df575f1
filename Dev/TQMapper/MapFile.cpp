#include "Dev/TQMapper/MapFile.h"

#include "core/FileHelpers.h"

namespace MapFile {

platform::DecodedText Read(const QString& path) {
    // The whole-file reader gives one Windows-1252 character a byte, exact
    // both ways: the bytes themselves are decoded here.
    return platform::decodeText(platform::toCp1252(modMain::ReadWholeFile(path)));
}

platform::TextEncoding Write(const QString& path, const QString& text, platform::TextEncoding encoding) {
    QByteArray bytes;
    if (encoding == platform::TextEncoding::Cp1252) {
        bool lossless = false;
        bytes = platform::toCp1252(text, &lossless);
        if (!lossless)
            encoding = platform::TextEncoding::Utf8;
    }
    if (encoding != platform::TextEncoding::Cp1252)
        bytes = platform::encodeText(text, encoding);
    modMain::WriteWholeFile(path, platform::fromCp1252(bytes));
    return encoding;
}

} // namespace MapFile
