/*
 * Probes with signal 0 whether a process exists; EPERM means one does.
 */
#include "platform/ProcessRuns.h"

#include <cerrno>
#include <csignal>

namespace platform {

bool ProcessRuns(qint64 pid) {
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

} // namespace platform
