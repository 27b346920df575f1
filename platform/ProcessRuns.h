#pragma once

#include <QtGlobal>

namespace platform {

// Whether a process of that number runs, one of another user's too. Zero
// and negative numbers name process groups, never one process: false.
bool ProcessRuns(qint64 pid);

} // namespace platform
