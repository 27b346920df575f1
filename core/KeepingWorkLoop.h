#pragma once

#include <functional>

class QObject;

namespace modMain {

// Runs the program's event loop once its main window is shown. First
// `offer` offers the work kept when the program was last told to end. Told
// to end (SIGTERM at a logout, SIGHUP from a closed terminal),
// `keepAndClose` keeps the unsaved work and closes `window`, true when it
// closed; the program then ends, and any dialog open with it. Runs in
// flight (WorkInFlight) are stopped first; a window whose close waits for
// them is closed again once they have returned. Whatever it would ask
// meanwhile is shown to nobody (platform::UnattendedUi). The result is the
// loop's.
int RunKeepingWork(QObject* window, const std::function<bool()>& keepAndClose,
                   const std::function<void()>& offer);

} // namespace modMain
