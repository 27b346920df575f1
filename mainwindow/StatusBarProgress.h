#pragma once

#include "editor/ColorizerProgress.h"

#include <functional>

class QLabel;
class QProgressBar;

// The whole-text colouriser's progress on the main window: the progress bar
// laid over the status bar's "Progress" panel while the colouring runs.
class StatusBarProgress : public ColorizerProgress {
public:
    // The panel is looked up each time, since every change of view builds the
    // panels anew; without one the bar keeps its place.
    StatusBarProgress(QProgressBar& bar, std::function<QLabel*()> panel)
        : m_bar(bar), m_panel(std::move(panel)) {}

    void Show() override;
    void SetValue(int percent) override;
    void Reset() override;

private:
    QProgressBar& m_bar;
    std::function<QLabel*()> m_panel;
};
