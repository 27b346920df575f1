#pragma once

#include <QRect>
#include <QString>

// What the main window's load does to the window, step by step. The load's
// order, splash texts, settings and failure handling live in
// MainWindowStartup; the window carries out each step. A step whose control
// or subsystem is not on the window yet does nothing here; the window
// overrides it once the control is there.
class MainWindowLoadTarget {
public:
    virtual ~MainWindowLoadTarget() = default;

    // The splash window's status line.
    virtual void ShowMessage(const QString&) {}

    // Window and placement.
    virtual void SetBrowserSilent(bool) {}
    virtual void LimitWindowSize() {}
    // The outer frame in pixels, as stored.
    virtual void SetPlacement(const QRect&) {}
    // 0 normal, 1 minimized, 2 maximized.
    virtual void SetWindowState(int) {}
    virtual void CreateDocuments() {}

    // Loaders.
    virtual void LoadTagDefinitions() {}
    virtual void LoadHotkeys() {}
    virtual void BuildMenus() {}
    virtual void LoadSpecialCharacters() {}
    virtual void LoadPlugins() {}
    // One icon into the window's image list (0) or its grey list (1).
    virtual void LoadImage(int, const QString&) {}

    // Controls.
    virtual void ClearSidePaneTabs() {}
    virtual void AddSidePaneTab(const QString& /*key*/, const QString& /*image*/) {}
    virtual void SetSidePaneTabTooltip(const QString& /*key*/) {}
    virtual void SetAttributeGridColorAlignLeft(bool) {}
    virtual void SetAttributeGridQuotedColors(bool) {}
    virtual void ClearDocumentTabs() {}
    virtual void AddTagGroup(const QString&) {}
    virtual void FocusTagStrip() {}
    // The editor's font and switches from the window's state.
    virtual void ApplyEditorSettings(const QString& /*fontName*/, double /*fontSize*/) {}
    virtual void SetFilesColumnWidth(int /*column 1-4*/, int /*pixels*/) {}
    virtual void AddTreeRoots() {}
    virtual void ShowAttributesSeparator(bool) {}
    // Splitter bar 0 at its left edge; bar 1 so many pixels from the right.
    virtual void PlaceSidePaneBar(int) {}
    virtual void PlaceAttributeBar(int) {}
    virtual void PlaceSplitBrowserBar() {}
    virtual void GiveEditorPopupList() {}
    virtual void FlipTasksHeaderButtons() {}
    virtual void LoadMainToolbar() {}
    virtual void ClickTagStrip() {}
    virtual void LoadWebToolbar() {}
    virtual void LoadWorkspaceToolbar() {}
    virtual void SetWorkspaceView(int /*view*/, bool /*noFocus*/) {}

    // Pane data and services.
    virtual void LoadTasks() {}
    virtual void LoadExternalApplications() {}
    virtual void LoadSnippetFolders(const QString& /*folder*/) {}
    virtual void InitializeSpellChecker() {}
    virtual void LoadRecentLists() {}
};
