#include "core/ProcessEnding.h"

#include <cstdio>
#include <cstdlib>

namespace modMain {

void EndProcessOnceWritten(int result) {
    std::fflush(nullptr);
    std::_Exit(result);
}

} // namespace modMain
