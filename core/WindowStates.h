#pragma once

#include <Qt>
#include <optional>

namespace modMain {

// The window state a stored "WindowState" names: 0 normal, 1 minimized,
// 2 maximized; nothing for any other number.
inline std::optional<Qt::WindowState> WindowStateOf(int stored) {
    switch (stored) {
    case 0:
        return Qt::WindowNoState;
    case 1:
        return Qt::WindowMinimized;
    case 2:
        return Qt::WindowMaximized;
    default:
        return std::nullopt;
    }
}

} // namespace modMain
