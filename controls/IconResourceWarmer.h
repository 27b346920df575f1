#pragma once

#include <thread>

namespace controls {

// Reads the shipped icons ahead of their first use on a thread of its own,
// made at the top of main(): once the application object is being made (the
// program's folder and the picture readers are found through it) and the
// warmer is released (so that it does not compete with work the main thread
// needs sooner), the index of the images folder, then each picture, which
// the first LoadIconResource for it then takes ready. The main thread never
// waits for the thread: a picture asked for before it is read is read by the
// caller as before.
class IconResourceWarmer {
public:
    IconResourceWarmer();
    // Stops reading ahead and waits for the picture under way.
    ~IconResourceWarmer();

    // Reading ahead may begin once the application object is made; callable from any thread.
    void Release();
    IconResourceWarmer(const IconResourceWarmer&) = delete;
    IconResourceWarmer& operator=(const IconResourceWarmer&) = delete;

private:
    static void run();

    std::thread m_thread;
};

} // namespace controls
