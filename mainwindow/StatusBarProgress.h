#pragma once

#include "editor/ColorizerProgress.h"

class QLabel;
class QProgressBar;

// The whole-text colouriser's progress on the main window: the progress bar
// laid over the status bar's "Progress" panel while the colouring runs.
class StatusBarProgress : public ColorizerProgress {
public:
    // panel may be null (the bar then keeps its place).
    StatusBarProgress(QProgressBar& bar, QLabel* panel) : m_bar(bar), m_panel(panel) {}

    void Show() override;
    void SetValue(int percent) override;
    void Reset() override;

private:
    QProgressBar& m_bar;
    QLabel* m_panel;
};
