#pragma once

#include <functional>
#include <utility>
#include <vector>

// A control made when it is first asked for: a window holds this way the
// controls that it may never show (an empty start shows none of them), and
// whoever works on one registers its set-up, which runs when it is made.
// Asking for the control, by -> or by converting to T*, makes it; Made()
// tells whether it is there without making it.
template <typename T> class MadeOnFirstUse {
public:
    explicit MadeOnFirstUse(std::function<T*()> make) : m_make(std::move(make)) {}
    MadeOnFirstUse(const MadeOnFirstUse&) = delete;
    MadeOnFirstUse& operator=(const MadeOnFirstUse&) = delete;

    T* get() const {
        if (!m_control) {
            m_control = m_make();
            // A set-up may ask for the control again: it is there by now.
            for (const auto& setUp : std::exchange(m_setUps, {}))
                setUp(*m_control);
        }
        return m_control;
    }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

    // The control when it has been made, else null.
    T* Made() const { return m_control; }
    // Runs setUp on the control when it is made, or now when it is there.
    void WhenMade(std::function<void(T&)> setUp) {
        if (m_control)
            setUp(*m_control);
        else
            m_setUps.push_back(std::move(setUp));
    }

private:
    std::function<T*()> m_make;
    mutable T* m_control = nullptr;
    mutable std::vector<std::function<void(T&)>> m_setUps;
};
