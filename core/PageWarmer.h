#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

// Faults in the pages of a large fresh buffer that is written front to back,
// on a thread of its own and a little ahead of the writer, so the writer does
// not stop in the kernel at every new page (a 60 MB result has 15,000 of
// them). Pages before `sure` are warmed at once, as the writer will fill them
// anyway; past it up to kAhead bytes beyond what the writer reported, or as
// far as the end the writer expects, but never more than kFarAhead beyond it,
// so a result smaller than its buffer does not hold many pages it never used.
// A lead of a few pages is soon lost when the warmer waits for a processor.
// Where the system cannot fault pages in without writing them, it does nothing.
class PageWarmer {
public:
    static constexpr std::uintptr_t kAhead = 4u << 20;
    static constexpr std::uintptr_t kFarAhead = 16u << 20;

    PageWarmer(void* begin, void* sure, void* end);
    ~PageWarmer();
    PageWarmer(const PageWarmer&) = delete;
    PageWarmer& operator=(const PageWarmer&) = delete;

    // The writer has filled the buffer up to here, and expects to end at
    // `expectedEnd` (null where it cannot tell).
    void Written(const void* upTo, const void* expectedEnd = nullptr) {
        m_written.store(reinterpret_cast<std::uintptr_t>(upTo), std::memory_order_relaxed);
        m_expected.store(reinterpret_cast<std::uintptr_t>(expectedEnd), std::memory_order_relaxed);
    }

private:
    void Run(std::uintptr_t from, std::uintptr_t sure, std::uintptr_t end);

    std::atomic<std::uintptr_t> m_written;
    std::atomic<std::uintptr_t> m_expected{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
