#pragma once

namespace platform {

// Gives the calling thread the least share of the processors. Work read
// ahead on a thread of its own while the main thread starts (the data
// folder, fonts, icons, plug-ins, tag data, the start folder) then never
// takes a processor from the main thread, which builds the windows; it
// still runs at full speed on a processor the main thread leaves free,
// and whenever the main thread waits for it. A system that refuses the
// change leaves the thread as it was.
void LowerThisThread();

} // namespace platform
