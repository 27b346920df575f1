/*
 * Lays the colouriser's progress bar over the status bar's progress panel, clamps each reported
 * percentage to the bar's range, and hides the bar again at zero.
 */
#include "mainwindow/StatusBarProgress.h"

#include <QLabel>
#include <QProgressBar>

void StatusBarProgress::Show() {
    const QLabel* panel = m_panel ? m_panel() : nullptr;
    if (panel && m_bar.parentWidget()) {
        const QPoint panelTop = panel->mapTo(m_bar.parentWidget(), QPoint(2, 0));
        // Centres the bar on the panel's height: a 22-pixel panel and a 16-pixel bar put the bar 3
        // pixels below the panel's top.
        const int top = panelTop.y() + (panel->height() - m_bar.height()) / 2;
        m_bar.move(panelTop.x(), top);
    }
    m_bar.raise();
    m_bar.show();
}

void StatusBarProgress::SetValue(int percent) {
    m_bar.setValue(qBound(m_bar.minimum(), percent, m_bar.maximum()));
}

void StatusBarProgress::Reset() {
    m_bar.setValue(0);
    m_bar.hide();
}
