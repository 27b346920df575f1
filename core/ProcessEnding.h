#pragma once

namespace modMain {

// Ends a program whose main window has closed. What the user keeps was
// written while it closed (files, kept work, settings, recent files); what
// is left is taking apart the window, its models, the web engine and the
// libraries, seconds the user would wait for with nothing on the screen.
// The settings still being written (a few seconds at most) and the output
// still buffered are written, then the process ends with `result` without
// running any destructor.
[[noreturn]] void EndProcessOnceWritten(int result);

} // namespace modMain
