#pragma once

#include <functional>

class QWidget;

namespace platform {

// Runs `work` once, a turn of the event loop after `window` is first on the
// screen: shown and not minimised (a window first shown minimised: once it is
// restored or activated). A window manager activates a window as it first
// shows it, so this is the moment of its first activation there; without
// one, a window is first activated by the user's first click into it, and
// questions opened then would come up in the middle of the work that click
// began and take the keys typed behind it. The windows a program opens on
// its own at its start (a first start's wizard, a start page) open here.
void AtFirstActivation(QWidget& window, std::function<void()> work);

} // namespace platform
