#include "core/ProcessEnding.h"

#include "platform/Registry.h"
#include "platform/RegistryWriter.h"

#include <cstdio>
#include <cstdlib>

namespace modMain {

void EndProcessOnceWritten(int result) {
    // Settings set as the window closed may still be on their way to the
    // disk; their writer would die with the process.
    platform::Registry::waitForWrites(platform::RegistryWriter::endingLimitMs);
    std::fflush(nullptr);
    std::_Exit(result);
}

} // namespace modMain
