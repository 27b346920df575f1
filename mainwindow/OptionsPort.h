#pragma once

// The options services that the main window's commands call: the settings
// dialog and the external applications.
class OptionsPort {
public:
    virtual ~OptionsPort() = default;

    virtual void ShowSettings() {}
    // Starts external application n (1 to 5).
    virtual void RunExternalApplication(int) {}
};
