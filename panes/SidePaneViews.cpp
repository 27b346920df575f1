/*
 * Switches the side pane between its views through the SidePaneHost. Each host call runs as a step
 * of a StageSteps built on the reporter, and the switch returns early once steps.left() is true.
 * Two flags persist across calls: one ignores the tab click the switch itself raises, and the
 * other loads the script outline only once.
 */
#include "panes/SidePaneViews.h"

#include "mainwindow/MainToolbars.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/StageSteps.h"

#include <vector>

namespace {

using C = SidePaneHost::Control;

// The controls of each view besides the pane's frame, tabs and picture, in the order they are shown.
std::vector<C> controlsOf(int view) {
    switch (view) {
    case 1:
        return {C::psEditor};
    case 2:
        return {C::fbFolders, C::cbrSidepane, C::lvwFiles};
    case 3:
        return {C::tvwProjectFolders, C::cbrSidepane, C::lvwFiles};
    case 5:
        return {C::cbrSidepane, C::lvwTasks};
    case 6:
        return {C::cbrSidepane, C::tvwScript};
    case 7:
        return {C::cbrSidepane, C::tvwSnippets, C::lvwFiles};
    default:
        return {};
    }
}

} // namespace

SidePaneViews::SidePaneViews(MainWindowState& state, int& rememberedView, SidePaneHost& host,
                             mainwindow::StepReporter report)
    : m_state(state), m_remembered(rememberedView), m_host(host), m_report(std::move(report)) {}

QString SidePaneViews::ViewName(int view) {
    static const char* const names[] = {"Attributes", "Local Files",    "Projects",     "Context Information",
                                        "Tasks",      "Script Outline", "Code Snippets"};
    return view >= 1 && view <= 7 ? QString::fromLatin1(names[view - 1]) : QString();
}

// Out-of-range values fall back to 2 (Local Files), while 0 (hidden) is kept.
int SidePaneViews::RememberedViewFromSetting(int stored) {
    return stored >= 0 && stored <= 7 ? stored : 2;
}

void SidePaneViews::SetSidePaneView(int view) {
    // Asking for the view already shown does nothing, so there is no repaint and no relayout.
    if (view == m_state.SidePaneView)
        return;
    const bool wasShown = m_state.SidePaneShown;
    mainwindow::StageSteps steps(m_report);
    const int old = m_state.SidePaneView;
    // old is read before SidePaneView changes, so the controls hidden are the old view's.
    steps([&] { hideControlsOf(old); });
    m_state.SidePaneView = view;
    // For a view above 7, only the old controls are hidden and SidePaneShown stays as it was.
    if (view == 0) {
        m_state.SidePaneShown = false;
        for (C control : {C::wcSidePane, C::tsSidePane, C::picSidePane, C::picSplitter0})
            steps([&] { m_host.SetVisible(control, false); });
    } else if (view <= 7) {
        showView(view, steps);
    }
    if (steps.left())
        return;
    steps([&] { m_host.ResizePane(); });
    // Switching between two shown views only resizes the pane; the window is laid out again only
    // when the pane appears or disappears.
    if (m_state.SidePaneShown != wasShown)
        steps([&] { m_host.LayOutWindow(); });
}

void SidePaneViews::hideControlsOf(int view) {
    if (view == 0) {
        // Leaving view 0 brings back the splitter that hiding the pane turned off.
        m_host.SetVisible(C::picSplitter0, true);
        return;
    }
    for (C control : controlsOf(view))
        m_host.SetVisible(control, false);
}

void SidePaneViews::showView(int view, mainwindow::StageSteps& steps) {
    // The tab strip's click, raised by the selection, must not start a second switch.
    const bool selected = steps([&] {
        m_tabSelecting = true;
        m_host.SelectTab(ViewName(view));
    });
    // The flag is cleared outside the step, so tab clicks still get through even if SelectTab
    // fails.
    m_tabSelecting = false;
    if (!selected && steps.left())
        return;
    m_remembered = view;
    steps([&] { loadToolbar(view); });
    steps([&] { m_host.SetCaption(view == 1 ? m_host.EditorPropsCaption() : ViewName(view)); });
    steps([&] { fill(view); });
    m_state.SidePaneShown = true;
    for (C control : controlsOf(view))
        steps([&] { m_host.SetVisible(control, true); });
    for (C control : {C::wcSidePane, C::tsSidePane, C::picSidePane})
        steps([&] { m_host.SetVisible(control, true); });
    // The flag is set before the load, so a load that fails is not tried again on a later switch.
    if (view == 6 && !m_outlineLoaded) {
        m_outlineLoaded = true;
        steps([&] { m_host.SetStatusMessage(QStringLiteral("Loading script outline elements...")); });
        steps([&] { m_host.LoadScriptOutline(); });
        steps([&] { m_host.SetStatusMessage(QString()); });
    }
}

void SidePaneViews::loadToolbar(int view) {
    if (view == 6) {
        // Before the first load the button stays enabled. After it, the button is disabled only
        // while the selected node has nothing to insert.
        m_host.LoadScriptOutlineButton(!(m_outlineLoaded && m_host.SelectedOutlineTagEmpty()));
        return;
    }
    // When the view has no definition (0), the toolbar keeps its old buttons.
    if (const int resource = MainToolbars::SidePaneToolbarDefinition(view))
        m_host.LoadToolbarResource(resource);
}

void SidePaneViews::fill(int view) {
    switch (view) {
    case 2:
        m_host.FillFileList(m_host.FolderBoxPath(), LocalFilesPatterns());
        break;
    case 3:
        m_host.ClickSelectedProjectNode();
        break;
    case 7:
        m_host.FillFileList(m_host.SelectedSnippetFolder(), QStringLiteral("*.tqs;"));
        break;
    default:
        break;
    }
}

void SidePaneViews::TabClick(const QString& key, const std::function<void(const QString&)>& dispatch) {
    if (m_tabSelecting)
        return;
    dispatch(key);
}

void SidePaneViews::PathChange() {
    // Only Local Files follows the folder box; in other views a change of folder refills nothing.
    if (m_state.SidePaneView != 2)
        return;
    mainwindow::StageSteps steps(m_report);
    steps([&] { m_host.FillFileList(m_host.FolderBoxPath(), LocalFilesPatterns()); });
}
