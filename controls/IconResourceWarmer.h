#pragma once

#include <thread>

namespace controls {

// Reads the shipped icons ahead of their first use on a thread of its own,
// made at the top of main(): once the application object is being made (the
// program's folder and the picture readers are found through it), the index
// of the images folder, then each picture, which the first LoadIconResource
// for it then takes ready. The main thread never waits for the thread: a
// picture asked for before it is read is read by the caller as before.
class IconResourceWarmer {
public:
    IconResourceWarmer();
    // Stops reading ahead and waits for the picture under way.
    ~IconResourceWarmer();
    IconResourceWarmer(const IconResourceWarmer&) = delete;
    IconResourceWarmer& operator=(const IconResourceWarmer&) = delete;

private:
    static void run();

    std::thread m_thread;
};

} // namespace controls
