#pragma once

#include <thread>
#include <utility>

namespace modMain {

// Frees what a whole page or list held on a thread of its own: freeing ten
// megabytes of text, or tens of thousands of objects, would hold the window
// for tens of milliseconds. `held` must be owned by nothing else and touch
// no window when it goes (tree items taken out of their view, a model, a
// text); what it shares implicitly is shared thread-safely.
template <typename Held> void FreeAside(Held&& held) {
    std::thread([gone = std::forward<Held>(held)]() mutable {
        [[maybe_unused]] auto last = std::move(gone);
    }).detach();
}

} // namespace modMain
