/*
 * Shows a side-pane view in the main window, skipping the view already shown and remembering each
 * nonzero view for later.
 */
#include "mainwindow/WindowSidePanes.h"

#include "mainwindow/MainWindowControls.h"
#include "mainwindow/MainWindowFields.h"
#include "mainwindow/MainWindowState.h"

void WindowSidePanes::SetSidePaneView(int view) {
    if (view == m_state.SidePaneView)
        return;
    // A zero view is never remembered, so the Document Source view gets back the last nonzero one.
    if (view != 0)
        m_fields.DocSourceSidePaneView = view;
    m_controls.ShowSidePaneView(view);
}
