/*
 * Checks that PageWarmer faults pages of a mapping in ahead of a writer and leaves the rest alone.
 * Mapping gives each test a fresh anonymous region and reads which pages are resident with
 * mincore. WaitUntilResident polls that, since the tests allow warming to finish some time after
 * Written returns. The two bound tests skip when a probe with MADV_POPULATE_WRITE fails. The third
 * only checks that bytes the writer stores survive warming, so it runs everywhere.
 */
#include "core/PageWarmer.h"

#include "tests/support/TestEnvironment.h"

#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kMb = 1u << 20;

// A fresh anonymous mapping, none of it resident yet.
class Mapping {
public:
    // m_size is kept so the destructor can unmap the whole region. On mmap failure m_data is null,
    // and the tests stop at their ASSERT_NE.
    explicit Mapping(std::size_t size) : m_size(size) {
        void* at = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        m_data = at == MAP_FAILED ? nullptr : static_cast<char*>(at);
        if (m_data)
            madvise(m_data, size, MADV_NOHUGEPAGE); // pages of the base size, as the counts assume
    }
    ~Mapping() {
        if (m_data)
            munmap(m_data, m_size);
    }
    char* data() const { return m_data; }

    // Whether every page of [from, to) is resident, or none is.
    bool AllResident(std::size_t from, std::size_t to) const { return Count(from, to) == Pages(from, to); }
    bool NoneResident(std::size_t from, std::size_t to) const { return Count(from, to) == 0; }

private:
    // Rounds up to whole pages: with 4096-byte pages, [0, 5000) spans (5000 + 4095) / 4096 = 2.
    static std::size_t Pages(std::size_t from, std::size_t to) {
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        return (to - from + page - 1) / page;
    }
    std::size_t Count(std::size_t from, std::size_t to) const {
        std::vector<unsigned char> resident(Pages(from, to));
        // On failure the count becomes the largest size_t, which equals neither Pages nor zero, so
        // AllResident and NoneResident both report false.
        if (mincore(m_data + from, to - from, resident.data()) != 0)
            return static_cast<std::size_t>(-1);
        std::size_t count = 0;
        for (unsigned char r : resident)
            count += r & 1;
        return count;
    }

    char* m_data;
    std::size_t m_size;
};

// Probes with a real populate call on a throwaway mapping, so a kernel that defines the flag but
// rejects the call still leads to a skip.
bool KernelCanWarm() {
#if defined(MADV_POPULATE_WRITE)
    Mapping probe(kMb);
    return probe.data() && madvise(probe.data(), kMb, MADV_POPULATE_WRITE) == 0;
#else
    return false;
#endif
}

// Waits (within the tests' shared limit) until the warmer has faulted [0, to) in.
bool WaitUntilResident(const Mapping& m, std::size_t to) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(testenv::kWaitMs);
    while (!m.AllResident(0, to)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(PageWarmer, WarmsWhatWillBeWrittenAndNoMoreThanItsLeadPastTheWriter) {
    if (!KernelCanWarm())
        GTEST_SKIP() << "this kernel cannot fault pages in without writing them";
    const std::size_t size = 64 * kMb;
    Mapping m(size);
    ASSERT_NE(m.data(), nullptr);
    {
        PageWarmer warmer(m.data(), m.data() + 8 * kMb, m.data() + size);
        std::memset(m.data(), 'x', kMb);
        warmer.Written(m.data() + kMb);
        ASSERT_TRUE(WaitUntilResident(m, 8 * kMb)); // the sure part, further than the lead
        warmer.Written(m.data() + 10 * kMb);
        ASSERT_TRUE(WaitUntilResident(m, 10 * kMb + PageWarmer::kAhead));
    }
    // Runs after the inner block has destroyed the warmer: everything from the writer's last
    // position plus kAhead to the end must still be untouched.
    EXPECT_TRUE(m.NoneResident(10 * kMb + PageWarmer::kAhead, size));
}

TEST(PageWarmer, WarmsToTheEndTheWriterExpectsButNoFurtherThanItsFarLead) {
    if (!KernelCanWarm())
        GTEST_SKIP() << "this kernel cannot fault pages in without writing them";
    const std::size_t size = 64 * kMb;
    Mapping m(size);
    ASSERT_NE(m.data(), nullptr);
    {
        PageWarmer warmer(m.data(), m.data(), m.data() + size);
        std::memset(m.data(), 'x', kMb);
        warmer.Written(m.data() + kMb, m.data() + 12 * kMb);
        ASSERT_TRUE(WaitUntilResident(m, 12 * kMb)); // past the lead, as far as the expected end
        warmer.Written(m.data() + 2 * kMb, m.data() + 60 * kMb);
        ASSERT_TRUE(WaitUntilResident(m, 2 * kMb + PageWarmer::kFarAhead));
    }
    EXPECT_TRUE(m.NoneResident(2 * kMb + PageWarmer::kFarAhead, size));
}

TEST(PageWarmer, WhatTheWriterWritesMeanwhileIsKept) {
    const std::size_t size = 32 * kMb;
    Mapping m(size);
    ASSERT_NE(m.data(), nullptr);
    {
        // The bounds sit 100 bytes inside the mapping at both ends, so neither is page-aligned.
        PageWarmer warmer(m.data() + 100, m.data() + size / 2, m.data() + size - 100);
        // Every 512th byte of each 64 KiB chunk gets a value before the chunk is reported as
        // written. i / 512 wraps when cast to char (131072 / 512 = 256 becomes 0), and the final
        // loop applies the same cast.
        for (std::size_t at = 0; at < size; at += 64 * 1024) {
            for (std::size_t i = at; i < at + 64 * 1024; i += 512)
                m.data()[i] = static_cast<char>(i / 512);
            warmer.Written(m.data() + at);
        }
    }
    for (std::size_t i = 0; i < size; i += 512)
        ASSERT_EQ(m.data()[i], static_cast<char>(i / 512)) << i;
}

} // namespace
