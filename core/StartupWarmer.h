#pragma once

#include <QImage>
#include <QString>
#include <atomic>
#include <functional>
#include <future>
#include <thread>

namespace modMain {

// Start-up work that needs no window, done on a thread of its own while the
// main thread builds the application object, the splash and the main window:
// finding the program's data folder (seeding it from the shipped tree) and
// reading the font configuration, then, once the application object is
// there, reading the splash picture, filling the font database, finding the
// fallback fonts of the application's font and loading the image format
// plug-ins, in the order the main thread comes to them. The folder and the picture are handed to the
// main thread when it comes to them; the rest are caches the main thread
// would otherwise fill at its first picture or its first text, on the way to
// the main window.
class StartupWarmer {
public:
    // Made before the application object: the first steps need none.
    // pictureSettled: called on the warmer's thread once the splash picture is
    // read, or known not to be wanted; the start-up work the main thread needs
    // later waits for it, so as not to take the cores from the picture.
    explicit StartupWarmer(std::function<void()> pictureSettled = {});
    ~StartupWarmer();
    StartupWarmer(const StartupWarmer&) = delete;
    StartupWarmer& operator=(const StartupWarmer&) = delete;

    // The application object is made: the work that needs it may begin.
    void ApplicationReady();
    // Waits for the thread's end, which leaves out the steps not begun yet; called while the application
    // object still exists.
    void Wait();

    // ResolveProgramPath's answer, waiting for it when it is not found yet.
    QString ProgramPath();
    // The splash picture below that folder ("images/splash.jpg"), null when
    // it cannot be read; waits for it when it is not read yet. Only once the
    // application object is made.
    QImage SplashPicture();

private:
    void Run(std::future<bool> application);
    void Release(bool application);
    void settlePicture(QImage picture);

    std::promise<bool> m_application;
    std::promise<QString> m_programPathFound;
    std::shared_future<QString> m_programPath = m_programPathFound.get_future().share();
    std::promise<QImage> m_splashRead;
    std::shared_future<QImage> m_splash = m_splashRead.get_future().share();
    std::function<void()> m_pictureSettled;
    bool m_released = false;
    std::atomic<bool> m_leaving = false;
    std::thread m_thread;
};

} // namespace modMain
