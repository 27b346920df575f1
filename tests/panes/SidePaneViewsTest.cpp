// The side pane's view switch over a recording host: which controls each
// switch leaves visible, what it fills and loads, and when the window is laid
// out again.
#include "panes/SidePaneViews.h"

#include "mainwindow/MainWindowState.h"
#include "platform/VbError.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

using C = SidePaneHost::Control;

// Records each call as a string, in order, and keeps the shown controls as a set, so both can be
// compared. folder and outlineTagEmpty set what the views read back, and onSelectTab lets a caller
// react to a tab selection.
class RecordingHost : public SidePaneHost {
public:
    QSet<C> visible;
    QStringList calls;
    QString folder = "/site/";
    bool outlineTagEmpty = true;
    std::function<void(const QString&)> onSelectTab;

    void SetVisible(Control control, bool shown) override {
        if (shown)
            visible.insert(control);
        else
            visible.remove(control);
    }
    void SelectTab(const QString& key) override {
        calls << "tab " + key;
        if (onSelectTab)
            onSelectTab(key);
    }
    void LoadToolbarResource(int resource) override { calls << QString("toolbar %1").arg(resource); }
    void LoadScriptOutlineButton(bool enabled) override {
        calls << (enabled ? "outline button" : "outline button disabled");
    }
    void SetCaption(const QString& caption) override { calls << "caption " + caption; }
    QString EditorPropsCaption() const override { return "BODY Attributes"; }
    void FillFileList(const QString& f, const QString& patterns) override {
        calls << "fill " + f + " " + patterns;
    }
    QString FolderBoxPath() const override { return folder; }
    void ClickSelectedProjectNode() override { calls << "project click"; }
    QString SelectedSnippetFolder() const override { return "/data/snippets/"; }
    bool SelectedOutlineTagEmpty() const override { return outlineTagEmpty; }
    void LoadScriptOutline() override { calls << "load outline"; }
    void SetStatusMessage(const QString& text) override { calls << "status " + text; }
    void ResizePane() override { calls << "resize"; }
    void LayOutWindow() override { calls << "layout"; }
};

// state, remembered and host are declared before views, so they are constructed before views
// receives them. The error handler answers StepLeave.
struct Switch {
    Switch()
        : views(state, remembered, host,
                [](const platform::VbError&) { return int(mainwindow::StepLeave); }) {}
    MainWindowState state;
    int remembered = 2;
    RecordingHost host;
    SidePaneViews views;
};

// Each view from 1 to 7 shows the four frame controls plus its own controls; view 0 shows nothing.
QSet<C> shownFor(int view) {
    const QSet<C> frame = {C::wcSidePane, C::tsSidePane, C::picSidePane, C::picSplitter0};
    switch (view) {
    case 1:
        return frame + QSet<C>{C::psEditor};
    case 2:
        return frame + QSet<C>{C::fbFolders, C::cbrSidepane, C::lvwFiles};
    case 3:
        return frame + QSet<C>{C::tvwProjectFolders, C::cbrSidepane, C::lvwFiles};
    case 4:
        return frame;
    case 5:
        return frame + QSet<C>{C::cbrSidepane, C::lvwTasks};
    case 6:
        return frame + QSet<C>{C::cbrSidepane, C::tvwScript};
    case 7:
        return frame + QSet<C>{C::cbrSidepane, C::tvwSnippets, C::lvwFiles};
    default:
        return {};
    }
}

} // namespace

TEST(SidePaneViews, EverySwitchLeavesExactlyTheControlsOfTheNewView) {
    // Covers all 64 pairs. The remembered view is the last view other than 0, or the starting 2:
    // going from 3 to 0 leaves 3, and going from 0 to 0 leaves 2.
    for (int from = 0; from <= 7; ++from) {
        for (int to = 0; to <= 7; ++to) {
            Switch s;
            s.views.SetSidePaneView(from);
            s.views.SetSidePaneView(to);
            EXPECT_EQ(s.host.visible, shownFor(to)) << from << " -> " << to;
            EXPECT_EQ(s.state.SidePaneView, to);
            EXPECT_EQ(s.state.SidePaneShown, to != 0);
            EXPECT_EQ(s.remembered, to != 0     ? to
                                    : from != 0 ? from
                                                : 2)
                << "hiding keeps the remembered view";
        }
    }
}

TEST(SidePaneViews, ToolbarsCaptionsAndFillsFollowTheView) {
    // View 2 fills from the folder box with *.*; and view 7 fills from the selected snippet folder
    // with *.tqs;. The script outline sets a status, loads, then clears the status with an empty
    // text.
    const struct {
        int view;
        QStringList calls;
    } cases[] = {
        {1, {"tab Attributes", "caption BODY Attributes", "resize"}},
        {2, {"tab Local Files", "toolbar 3", "caption Local Files", "fill /site/ *.*;", "resize"}},
        {3, {"tab Projects", "toolbar 5", "caption Projects", "project click", "resize"}},
        {4, {"tab Context Information", "caption Context Information", "resize"}},
        {5, {"tab Tasks", "toolbar 4", "caption Tasks", "resize"}},
        {6,
         {"tab Script Outline", "outline button", "caption Script Outline",
          "status Loading script outline elements...", "load outline", "status ", "resize"}},
        {7,
         {"tab Code Snippets", "toolbar 6", "caption Code Snippets", "fill /data/snippets/ *.tqs;",
          "resize"}},
    };
    for (const auto& c : cases) {
        Switch s;
        // Starts from a different view, since showing the view that is already shown makes no
        // calls.
        s.views.SetSidePaneView(4 == c.view ? 5 : 4);
        s.host.calls.clear();
        s.views.SetSidePaneView(c.view);
        EXPECT_EQ(s.host.calls, c.calls) << c.view;
    }
}

TEST(SidePaneViews, ShowingTheShownViewDoesNothingAndOnlyShowingOrHidingLaysTheWindowOut) {
    Switch s;
    s.views.SetSidePaneView(2);
    EXPECT_TRUE(s.host.calls.contains("layout"));
    s.host.calls.clear();
    s.views.SetSidePaneView(2);
    EXPECT_TRUE(s.host.calls.isEmpty()) << "no refill, no toolbar reload";
    s.views.SetSidePaneView(5);
    // Layout happens only when the pane goes from hidden to shown or back; switching between two
    // shown views does not lay out.
    EXPECT_FALSE(s.host.calls.contains("layout")) << "shown before and after";
    s.host.calls.clear();
    // Hiding still resizes the pane before the layout.
    s.views.SetSidePaneView(0);
    EXPECT_EQ(s.host.calls, QStringList({"resize", "layout"}));
}

TEST(SidePaneViews, TheScriptOutlineIsReadOnceAndItsButtonFollowsTheSelectedNode) {
    Switch s;
    s.views.SetSidePaneView(6);
    EXPECT_TRUE(s.views.OutlineLoaded());
    // On the first load the button is enabled even though the host reports an empty tag. After
    // that it follows SelectedOutlineTagEmpty.
    EXPECT_TRUE(s.host.calls.contains("outline button")) << "enabled the first time";
    s.views.SetSidePaneView(2);
    s.host.calls.clear();
    s.views.SetSidePaneView(6);
    EXPECT_FALSE(s.host.calls.contains("load outline"));
    EXPECT_TRUE(s.host.calls.contains("outline button disabled"));
    s.host.outlineTagEmpty = false;
    s.views.SetSidePaneView(2);
    s.views.SetSidePaneView(6);
    EXPECT_TRUE(s.host.calls.contains("outline button"));
}

TEST(SidePaneViews, TheTabSelectedByTheSwitchDoesNotStartASecondSwitch) {
    Switch s;
    QStringList dispatched;
    const auto dispatch = [&](const QString& key) { dispatched << key; };
    // Acts like a tab widget that reports a programmatic selection as a click. A TabClick made
    // during the switch must not dispatch while TabSelecting is set.
    s.host.onSelectTab = [&](const QString& key) { s.views.TabClick(key, dispatch); };
    s.views.SetSidePaneView(5);
    EXPECT_TRUE(dispatched.isEmpty());
    EXPECT_FALSE(s.views.TabSelecting());
    s.views.TabClick("Projects", dispatch);
    EXPECT_EQ(dispatched, QStringList{"Projects"});
}

TEST(SidePaneViews, AFolderChangeRefillsTheListOnlyInLocalFiles) {
    Switch s;
    s.views.SetSidePaneView(7);
    s.host.calls.clear();
    // Outside view 2, a folder change makes no call.
    s.views.PathChange();
    EXPECT_TRUE(s.host.calls.isEmpty());
    s.views.SetSidePaneView(2);
    s.host.calls.clear();
    s.host.folder = "/other/";
    s.views.PathChange();
    EXPECT_EQ(s.host.calls, QStringList{"fill /other/ *.*;"});
}

TEST(SidePaneViews, AViewAboveSevenHidesTheOldViewAndShowsNone) {
    Switch s;
    s.views.SetSidePaneView(2);
    // Above 7, only the frame is shown and no view's own controls, and the remembered view stays
    // 2.
    s.views.SetSidePaneView(9);
    EXPECT_EQ(s.state.SidePaneView, 9);
    EXPECT_EQ(s.host.visible, (QSet<C>{C::wcSidePane, C::tsSidePane, C::picSidePane, C::picSplitter0}));
    EXPECT_EQ(s.remembered, 2);
}

TEST(SidePaneViews, StoredViewsOutsideZeroToSevenReadAsLocalFiles) {
    // Each pair is a stored value and its result: 0 to 7 are kept, and anything else reads as 2.
    const int cases[][2] = {{0, 0}, {1, 1}, {4, 4}, {7, 7}, {8, 2}, {-1, 2}, {99, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(SidePaneViews::RememberedViewFromSetting(c[0]), c[1]) << c[0];
}

TEST(SidePaneViews, AFailingStepIsReportedAndTheAnswerDecides) {
    MainWindowState state;
    int remembered = 2;
    RecordingHost host;
    int reports = 0;
    // Counts the reports and answers StepGoOn, so the switch carries on past a failure.
    SidePaneViews views(state, remembered, host, [&](const platform::VbError&) {
        ++reports;
        return int(mainwindow::StepGoOn);
    });
    // Every tab selection throws. The error is reported once and the switch still completes:
    // remembered becomes 5 and the Tasks list is visible.
    host.onSelectTab = [](const QString&) { throw platform::VbError(35600, "Index out of bounds"); };
    views.SetSidePaneView(5);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(views.TabSelecting()) << "the flag is cleared after a failed selection";
    EXPECT_EQ(remembered, 5);
    EXPECT_TRUE(host.visible.contains(C::lvwTasks));
}
