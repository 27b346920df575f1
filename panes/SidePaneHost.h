#pragma once

#include <QString>

// The controls of the side pane as its view switch drives them. The main
// window implements it over its real controls; tests record the calls.
class SidePaneHost {
public:
    enum Control {
        wcSidePane,
        tsSidePane,
        picSidePane,
        picSplitter0,
        psEditor,
        fbFolders,
        cbrSidepane,
        lvwFiles,
        tvwProjectFolders,
        lvwTasks,
        tvwScript,
        tvwSnippets,
    };

    virtual ~SidePaneHost() = default;

    virtual void SetVisible(Control control, bool visible) = 0;
    // Makes the tab with that key the selected one (which raises the tab strip's click at once).
    virtual void SelectTab(const QString& key) = 0;
    // Loads a toolbar definition resource into the pane toolbar, the old buttons removed first.
    virtual void LoadToolbarResource(int resource) = 0;
    // Clears the pane toolbar and adds the script outline's one button, enabled or not.
    virtual void LoadScriptOutlineButton(bool enabled) = 0;
    virtual void SetCaption(const QString& caption) = 0;
    // The attribute grid's own frame caption, which the Attributes view borrows.
    virtual QString EditorPropsCaption() const = 0;
    // The file list with the files of a folder that match a pattern list; an empty folder empties it.
    virtual void FillFileList(const QString& folder, const QString& patterns) = 0;
    // The folder the folder box shows ("" when its selection is no folder).
    virtual QString FolderBoxPath() const = 0;
    // The projects tree's click handling on its selected node (it lists that folder's project files).
    virtual void ClickSelectedProjectNode() = 0;
    // The folder of the selected snippet-tree node, "" when none is selected.
    virtual QString SelectedSnippetFolder() const = 0;
    // Whether the selected outline node carries no element to insert.
    virtual bool SelectedOutlineTagEmpty() const = 0;
    virtual void LoadScriptOutline() = 0;
    virtual void SetStatusMessage(const QString& text) = 0;
    // The pane picture's resize handling: places the view's controls and paints the pane.
    virtual void ResizePane() = 0;
    // The main window's layout, with or without the side pane.
    virtual void LayOutWindow() = 0;
};
