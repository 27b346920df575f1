/*
 * Steers large allocations toward huge pages and, through BuffersGrowInPlace, toward mappings that
 * grow in place. AskHugePageHeap marks an environment, saving the user's tunables in a marker
 * variable. RestartWithHugePageHeap runs the program again once with that environment, and
 * TakeHugePageHeapSetting then restores the user's values from the marker.
 */
#include "core/HugePages.h"

#include <QProcessEnvironment>
#include <cstdint>

#if defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

void AskHugePages(void* begin, void* end) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t huge = std::uintptr_t(2) << 20;
    // Rounds begin up and end down to 2 MB: begin 0x1001000 and end 0x1500000 give 0x1200000 to
    // 0x1400000, one huge page; nothing is asked when no whole stretch fits.
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(begin) + huge - 1) & ~(huge - 1);
    const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(end) & ~(huge - 1);
    if (from < to)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)begin;
    (void)end;
#endif
}

namespace {

constexpr char kTunables[] = "GLIBC_TUNABLES";
constexpr char kHugeHeap[] = "glibc.malloc.hugetlb=1";
// Set only by AskHugePageHeap: "=" followed by the tunables the user had,
// or "-" when there were none.
constexpr char kAsked[] = "TAMVEX_HUGE_PAGE_HEAP";

} // namespace

void AskHugePageHeap(QProcessEnvironment& environment) {
    const QString tunables = QString::fromLatin1(kTunables);
    const QString old = environment.value(tunables);
    // A hugetlb tunable of the user's own stands and no marker is set, which tells
    // RestartWithHugePageHeap not to restart.
    if (old.contains(QLatin1String("glibc.malloc.hugetlb")))
        return;
    environment.insert(QString::fromLatin1(kAsked),
                       environment.contains(tunables) ? u'=' + old : QStringLiteral("-"));
    // The setting is appended after the user's tunables: "glibc.malloc.arena_max=2" becomes
    // "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1".
    environment.insert(tunables, old.isEmpty() ? QString::fromLatin1(kHugeHeap)
                                               : old + u':' + QString::fromLatin1(kHugeHeap));
}

void TakeHugePageHeapSetting() {
    const QByteArray asked = qgetenv(kAsked);
    if (asked.isEmpty())
        return;
    // "=" restores what the user had, even an empty value; "-" means the variable did not exist,
    // so it is removed.
    if (asked.startsWith('='))
        qputenv(kTunables, asked.mid(1));
    else
        qunsetenv(kTunables);
    qunsetenv(kAsked);
}

void RestartWithHugePageHeap(char** argv) {
#if defined(__linux__)
    // A marker already set means this is the restarted process, which only undoes the setting
    // below.
    if (!qEnvironmentVariableIsSet(kAsked)) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        AskHugePageHeap(environment);
        const QString asked = environment.value(QString::fromLatin1(kAsked));
        if (!asked.isEmpty()) {
            qputenv(kAsked, asked.toLocal8Bit());
            qputenv(kTunables, environment.value(QString::fromLatin1(kTunables)).toLocal8Bit());
            // By its own name, which the process keeps (the link's would name it "exe").
            char self[4096];
            const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
            if (length > 0) {
                self[length] = '\0';
                // execv returns only when it fails; the program then goes on, and
                // TakeHugePageHeapSetting below undoes the variables just set.
                execv(self, argv);
            }
        }
    }
#else
    (void)argv;
#endif
    TakeHugePageHeapSetting();
}

#if defined(__GLIBC__)
namespace {

// Whether the heap's limits are the library's own: not set by the user.
bool HeapLimitsAreLibrarys() {
    // Computed once, on first use, from the environment of that moment.
    static const bool own = !qEnvironmentVariableIsSet("MALLOC_MMAP_THRESHOLD_") &&
                            !qEnvironmentVariableIsSet("MALLOC_TRIM_THRESHOLD_") &&
                            !qgetenv(kTunables).contains("_threshold");
    return own;
}

} // namespace
#endif

BuffersGrowInPlace::BuffersGrowInPlace() {
#if defined(__GLIBC__)
    if (HeapLimitsAreLibrarys())
        mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

BuffersGrowInPlace::~BuffersGrowInPlace() {
#if defined(__GLIBC__)
    if (HeapLimitsAreLibrarys()) {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
    }
#endif
}
