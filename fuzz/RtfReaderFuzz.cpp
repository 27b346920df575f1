// libFuzzer target for the rich-text reader: any bytes, read as Latin-1 and as
// UTF-8, must give a result whose runs cover its text, and never more text
// than was given. Built by CMake when clang++ is present (build/bin/fuzz_rtf_reader);
// run e.g. `build/bin/fuzz_rtf_reader -max_total_time=60 fuzz/corpus`.

#include "platform/RtfReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(const QString& input) {
    const platform::RtfDocument doc = platform::RtfReader::Read(input);
    qsizetype covered = 0;
    for (const platform::RtfRun& run : doc.runs)
        covered += run.length;
    if (covered != doc.text.size() || doc.text.size() > input.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* chars = reinterpret_cast<const char*>(data);
    const auto length = static_cast<qsizetype>(size);
    Check(QString::fromLatin1(chars, length));
    Check(QString::fromUtf8(chars, length));
    return 0;
}
