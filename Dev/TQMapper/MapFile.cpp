#include "Dev/TQMapper/MapFile.h"

#include "core/FileHelpers.h"
#include "core/KeptEncoding.h"
#include "platform/RegularFile.h"

namespace MapFile {

platform::DecodedText Read(const QString& path) {
    return platform::decodeText(platform::ReadRegularFile(path));
}

platform::TextEncoding Write(const QString& path, const QString& text, platform::TextEncoding encoding) {
    // A map is HTML: what its encoding cannot hold goes in as references,
    // so the encoding never changes and nothing is asked.
    const QByteArray bytes = modMain::EncodeKept(text, encoding, true, path).value();
    modMain::WriteWholeFile(path, platform::fromCp1252(bytes));
    return encoding;
}

} // namespace MapFile
