#pragma once

namespace platform {

// Gives the calling thread the least share of the processors. Only for work
// that nobody waits for: a thread lowered here runs after every other thread
// of normal share on a busy machine, and an unprivileged program cannot raise
// it again, so a thread whose result (or a lock it holds for long) another
// thread waits for must keep its share. A system that refuses the change
// leaves the thread as it was.
void LowerThisThread();

} // namespace platform
