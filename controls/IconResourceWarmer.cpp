#include "controls/IconResourceWarmer.h"

#include "controls/IconResources.h"
#include "platform/ThreadPriority.h"

#include <QCoreApplication>
#include <QStringList>
#include <condition_variable>
#include <mutex>

namespace controls {

namespace {

// What the thread waits for: the program's folder, given once the application object is being made, and
// the warmer's release; or the end of the warmer.
struct Gate {
    std::mutex lock;
    std::condition_variable changed;
    QString programFolder;
    bool released = false;
    bool stopped = false;
};

Gate& gate() {
    static Gate g;
    return g;
}

// Called from the application object's constructor, on the main thread.
void applicationMade() {
    Gate& g = gate();
    const QString folder = QCoreApplication::applicationDirPath();
    const std::lock_guard<std::mutex> guard(g.lock);
    g.programFolder = folder;
    g.changed.notify_all();
}

bool stopped() {
    Gate& g = gate();
    const std::lock_guard<std::mutex> guard(g.lock);
    return g.stopped;
}

} // namespace

IconResourceWarmer::IconResourceWarmer() {
    {
        Gate& g = gate();
        const std::lock_guard<std::mutex> guard(g.lock);
        g.stopped = false;
        g.released = false;
        g.programFolder.clear();
    }
    m_thread = std::thread(&IconResourceWarmer::run);
    qAddPreRoutine(applicationMade);
}

IconResourceWarmer::~IconResourceWarmer() {
    {
        Gate& g = gate();
        const std::lock_guard<std::mutex> guard(g.lock);
        g.stopped = true;
        g.changed.notify_all();
    }
    m_thread.join();
}

void IconResourceWarmer::Release() {
    Gate& g = gate();
    const std::lock_guard<std::mutex> guard(g.lock);
    g.released = true;
    g.changed.notify_all();
}

void IconResourceWarmer::run() {
    platform::LowerThisThread();
    QString folder;
    {
        Gate& g = gate();
        std::unique_lock<std::mutex> guard(g.lock);
        g.changed.wait(guard, [&g] { return g.stopped || (g.released && !g.programFolder.isEmpty()); });
        if (g.stopped)
            return;
        folder = g.programFolder;
    }
    ReadResourcesAhead(folder, stopped);
}

} // namespace controls
