#include "Dev/TQMapper/MapFile.h"

#include "core/FileHelpers.h"
#include "platform/RegularFile.h"

namespace MapFile {

platform::DecodedText Read(const QString& path) {
    return platform::decodeText(platform::ReadRegularFile(path));
}

Encoded Encode(const QString& text, platform::TextEncoding encoding) {
    if (encoding == platform::TextEncoding::Cp1252) {
        bool lossless = false;
        QByteArray bytes = platform::toCp1252(text, &lossless);
        if (lossless)
            return {bytes, encoding};
        encoding = platform::TextEncoding::Utf8;
    }
    return {platform::encodeText(text, encoding), encoding};
}

platform::TextEncoding Write(const QString& path, const QString& text, platform::TextEncoding encoding) {
    const Encoded encoded = Encode(text, encoding);
    modMain::SaveWholeBytes(path, encoded.bytes);
    return encoded.encoding;
}

} // namespace MapFile
