#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace modMMTimer {

// Periods counted since the last start of any MMTimer. The timers' threads
// add to it; the user-interface thread resets and reads it.
extern std::atomic<int32_t> TickCount;

} // namespace modMMTimer

// A periodic elapsed-time counter: while enabled with a positive interval a
// thread of its own adds 1 to modMMTimer::TickCount once per interval. It
// touches nothing else. Every start resets the count; stopping, and
// destroying the timer, joins its thread.
class MMTimer {
public:
    MMTimer() = default;
    ~MMTimer();
    MMTimer(const MMTimer&) = delete;
    MMTimer& operator=(const MMTimer&) = delete;

    bool Enabled() const { return m_enabled; }
    // True (re)starts the timer and resets the count; false stops it.
    void SetEnabled(bool enabled);
    int32_t Interval() const { return m_interval; }
    // In milliseconds; 0 or less stops the timer, a positive value restarts
    // it when it is enabled.
    void SetInterval(int32_t interval);
    // Whether a thread is counting.
    bool Running() const { return m_thread.joinable(); }

private:
    void start();
    void stop();
    void run(int32_t interval);

    bool m_enabled = false;
    int32_t m_interval = 0;
    std::thread m_thread;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stopping = false;
};
