#pragma once

#include <future>
#include <thread>

namespace modMain {

// Start-up work that needs no window, done on a thread of its own while the
// main thread builds the application object, the splash and the main window:
// reading the font configuration, then, once the application object is
// there, loading the image format plug-ins and filling the font database.
// Each is a cache the main thread would otherwise fill at its first picture
// or its first text, on the way to the main window; the main thread never
// waits for the thread except at the end (Wait).
class StartupWarmer {
public:
    // Made before the application object: the font configuration needs none.
    StartupWarmer();
    ~StartupWarmer();
    StartupWarmer(const StartupWarmer&) = delete;
    StartupWarmer& operator=(const StartupWarmer&) = delete;

    // The application object is made: the work that needs it may begin.
    void ApplicationReady();
    // Waits for the thread's end; called while the application object still exists.
    void Wait();

private:
    void Run(std::future<bool> application);
    void Release(bool application);

    std::promise<bool> m_application;
    bool m_released = false;
    std::thread m_thread;
};

} // namespace modMain
