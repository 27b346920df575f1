#include "Dev/TQMapper/MapFile.h"

#include "core/FileHelpers.h"
#include "platform/RegularFile.h"

namespace MapFile {

platform::DecodedText Read(const QString& path) {
    return platform::decodeText(platform::ReadRegularFile(path));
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
    modMain::SaveWholeBytes(path, bytes);
    return encoding;
}

} // namespace MapFile
