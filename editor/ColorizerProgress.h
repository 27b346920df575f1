#pragma once

// Where the whole-text colouriser shows its progress: the main window's
// progress bar over the status bar's "Progress" panel. The main window
// installs one; without it progress goes nowhere.
class ColorizerProgress {
public:
    virtual ~ColorizerProgress() = default;
    // Place the bar over the status bar's "Progress" panel (when there is one) and show it.
    virtual void Show() = 0;
    virtual void SetValue(int percent) = 0;
    // Value 0 and hidden.
    virtual void Reset() = 0;
};

namespace modMain {

// The progress target in force, or nullptr.
ColorizerProgress* ColorizeProgressTarget();
void SetColorizeProgressTarget(ColorizerProgress* target);

} // namespace modMain
