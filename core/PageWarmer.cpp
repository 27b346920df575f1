#include "core/PageWarmer.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
constexpr bool kCanWarm = true;

// Faults in [from, to) as writing would, without touching the contents; false
// where the kernel cannot (before Linux 5.14).
bool Warm(std::uintptr_t from, std::uintptr_t to) {
    return madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) == 0;
}

std::uintptr_t PageSize() {
    const long size = sysconf(_SC_PAGESIZE);
    return size > 0 ? static_cast<std::uintptr_t>(size) : 4096;
}
#else
constexpr bool kCanWarm = false;
bool Warm(std::uintptr_t, std::uintptr_t) {
    return false;
}
std::uintptr_t PageSize() {
    return 4096;
}
#endif

// Pages are warmed a few at a time, so a stop is seen soon.
constexpr std::uintptr_t kStep = 1u << 20;

} // namespace

PageWarmer::PageWarmer(void* begin, void* sure, void* end)
    : m_written(reinterpret_cast<std::uintptr_t>(begin)) {
    if (!kCanWarm || std::thread::hardware_concurrency() < 2)
        return; // on one processor the writer would only wait for the warming
    const std::uintptr_t page = PageSize();
    // Only whole pages of the buffer: its first and last may be shared with other data.
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) & ~(page - 1);
    const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(end) & ~(page - 1);
    if (from >= to)
        return;
    try {
        m_thread = std::thread(&PageWarmer::Run, this, from, reinterpret_cast<std::uintptr_t>(sure), to);
    } catch (const std::system_error&) {
        // No thread to spare: the writer faults its pages in itself.
    }
}

PageWarmer::~PageWarmer() {
    m_stop.store(true, std::memory_order_relaxed);
    if (m_thread.joinable())
        m_thread.join();
}

void PageWarmer::Run(std::uintptr_t from, std::uintptr_t sure, std::uintptr_t end) {
    const std::uintptr_t page = PageSize();
    while (from < end && !m_stop.load(std::memory_order_relaxed)) {
        const std::uintptr_t written = m_written.load(std::memory_order_relaxed);
        const std::uintptr_t expected =
            std::min(m_expected.load(std::memory_order_relaxed), written + kFarAhead);
        const std::uintptr_t wanted = std::max({sure, written + kAhead, expected}) & ~(page - 1);
        const std::uintptr_t to = std::min({from + kStep, wanted, end});
        if (to <= from) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            continue;
        }
        if (!Warm(from, to))
            return;
        from = to;
    }
}
