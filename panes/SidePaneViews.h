#pragma once

#include "mainwindow/LoaderSteps.h"
#include "panes/SidePaneHost.h"

#include <QString>
#include <functional>

struct MainWindowState;
namespace mainwindow {
class StageSteps;
}

// The side pane's view switch: the only place that changes the view shown
// (0 hidden, 1 Attributes, 2 Local Files, 3 Projects, 4 Context
// Information, 5 Tasks, 6 Script Outline, 7 Code Snippets). It hides the old
// view's controls, selects the tab, loads the toolbar, sets the caption,
// fills the view, shows its controls, repaints the pane and lays the window
// out again when the pane appeared or disappeared. Also the tab strip's
// click and the folder box's change of folder.
class SidePaneViews {
public:
    SidePaneViews(MainWindowState& state, int& rememberedView, SidePaneHost& host,
                  mainwindow::StepReporter report);

    void SetSidePaneView(int view);
    // A click on a tab: its key goes to the dispatcher unless the switch itself selected the tab.
    void TabClick(const QString& key, const std::function<void(const QString&)>& dispatch);
    // The folder box moved to another folder: the Local Files list follows while it is shown.
    void PathChange();

    // The Local Files pattern list: every file.
    static QString LocalFilesPatterns() { return QStringLiteral("*.*;"); }
    // The view's caption and tab key ("" for 0 and numbers above 7).
    static QString ViewName(int view);
    // A remembered view read from the settings: numbers outside 0 to 7 read as Local Files.
    static int RememberedViewFromSetting(int stored);

    bool TabSelecting() const { return m_tabSelecting; }
    bool OutlineLoaded() const { return m_outlineLoaded; }

private:
    void hideControlsOf(int view);
    void showView(int view, mainwindow::StageSteps& steps);
    void loadToolbar(int view);
    void fill(int view);

    MainWindowState& m_state;
    int& m_remembered;
    SidePaneHost& m_host;
    mainwindow::StepReporter m_report;
    bool m_tabSelecting = false;
    bool m_outlineLoaded = false;
};
