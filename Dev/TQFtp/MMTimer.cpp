#include "Dev/TQFtp/MMTimer.h"

#include <chrono>
#include <limits>

namespace modMMTimer {

std::atomic<int32_t> TickCount{0};

} // namespace modMMTimer

namespace {

// The count stops at its largest value rather than wrapping to a negative
// number of seconds.
void tick() {
    int32_t now = modMMTimer::TickCount.load(std::memory_order_relaxed);
    while (now < std::numeric_limits<int32_t>::max() &&
           !modMMTimer::TickCount.compare_exchange_weak(now, now + 1, std::memory_order_relaxed)) {
    }
}

} // namespace

MMTimer::~MMTimer() {
    stop();
}

void MMTimer::SetEnabled(bool enabled) {
    m_enabled = enabled;
    if (enabled)
        start();
    else
        stop();
}

void MMTimer::SetInterval(int32_t interval) {
    m_interval = interval;
    if (m_enabled && interval > 0)
        start();
    else
        stop();
}

void MMTimer::start() {
    stop();
    if (m_interval > 0) {
        m_stopping = false;
        m_thread = std::thread([this, interval = m_interval] { run(interval); });
    }
    // Reset after the start, as the count belongs to the newest timer.
    modMMTimer::TickCount.store(0, std::memory_order_relaxed);
}

void MMTimer::stop() {
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

// Each period is measured from the start, so the count does not drift
// behind by the time each wake-up takes.
void MMTimer::run(int32_t interval) {
    const auto period = std::chrono::milliseconds(interval);
    auto next = std::chrono::steady_clock::now() + period;
    std::unique_lock<std::mutex> guard(m_lock);
    while (!m_wake.wait_until(guard, next, [this] { return m_stopping; })) {
        tick();
        next += period;
    }
}
