#include "platform/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace platform {

void LowerThisThread() {
    // On Linux a thread's nice value is its own: this leaves the process's
    // other threads as they are.
    constexpr int kLeastShare = 19;
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kLeastShare);
}

} // namespace platform
