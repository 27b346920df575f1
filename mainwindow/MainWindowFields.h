#pragma once

#include <QString>

// The main window's values beyond MainWindowState that its start-up reads
// from the settings, its commands and layout change, and its shutdown
// writes back; and the flags of its first activation and its unload.
struct MainWindowFields {
    bool StartPagePending = true;
    int DocSourceSidePaneView = 2; // the side pane shown in the Document Source view
    bool ShowEditorProps = false;
    bool EditorPropsIsStandalone = false;
    bool AlwaysShowDropDownTabstrip = true;
    bool TagStripHidden = false;
    QString LocalFilesFilter = QStringLiteral("*.*;");
    int PropertySheetSplitter = 200; // pixels from the attribute bar to the client area's right edge
    // The side-pane bar's left as the user placed it; a layout in a window too narrow for it shows the
    // bar further left but keeps this, so the pane gets its width back when the window grows.
    int SidepaneSplitter = 180;
    int SplitBrowserSplitter = 50; // per cent of the workspace height
    QString NetscapePath;

    bool FirstActivation = false;
    bool Unloading = false;
};
