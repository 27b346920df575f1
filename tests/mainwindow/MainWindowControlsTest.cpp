// The real main window after its load: every toolbar, tab strip and pane filled and laid out.
#include "mainwindow/MainWindowControls.h"

#include "controls/Coolbar.h"
#include "controls/EdgedTab.h"
#include "controls/PropertySheet.h"
#include "controls/SplitterBar.h"
#include "controls/WindowContainer.h"
#include "core/ProgramPath.h"
#include "documents/DesignSurface.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/TabStripFrame.h"
#include "mainwindow/TagToolbarStrip.h"
#include "mainwindow/WorkspaceViews.h"
#include "mainwindow/frmMain.h"
#include "platform/RichTextBox.h"
#include "tests/support/TestEnvironment.h"

#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fixture that loads the real frmMain, shows it at 1000 x 720 in the normal state and waits until
// it is exposed. Each test therefore starts from a laid-out window, whose controls are taken from
// window.controls().
class LoadedWindow : public ::testing::Test {
protected:
    void SetUp() override {
        modMain::SetProgramPath(modMain::ResolveProgramPath());
        window.Load();
        window.fields().FirstActivation = false;
        window.setWindowState(Qt::WindowNoState);
        window.resize(1000, 720);
        window.show();
        // ASSERT aborts the test when the window is not exposed within the wait limit, rather than
        // testing a window that was never laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testenv::kWaitMs));
        controls = window.controls();
    }

    frmMain window;
    MainWindowControls* controls = nullptr;
};

// The load lays the client area out at the size the window shows it at: showing it moves nothing.
TEST(LoadedWindowBeforeShowing, TheClientAreaIsLaidOutAtTheSizeItIsShownAt) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    frmMain window;
    window.Load();
    window.fields().FirstActivation = false;
    window.setWindowState(Qt::WindowNoState);
    MainWindowControls* controls = window.controls();
    // Sizes are captured after Load but before show, so they can be compared after showing.
    const QSize laidOut = controls->size();
    const QRect editor = controls->rtbText->geometry();
    const QRect mainToolbar = controls->cbrMain->geometry();
    // Being within 10 pixels of the window width and over half its height shows that the load
    // already laid out at the window's size, not at a default one.
    EXPECT_GT(laidOut.width(), window.width() - 10);
    EXPECT_GT(laidOut.height(), window.height() / 2);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testenv::kWaitMs));
    EXPECT_EQ(controls->size(), laidOut);
    EXPECT_EQ(controls->rtbText->geometry(), editor);
    EXPECT_EQ(controls->cbrMain->geometry(), mainToolbar);
}

TEST_F(LoadedWindow, ToolbarsTabsAndTheTagToolbarAreFilled) {
    // Counts of the buttons and tabs the load creates; they change whenever the shipped toolbars
    // do.
    EXPECT_EQ(controls->cbrMain->Count(), 27);
    EXPECT_EQ(controls->cbrWeb->Count(), 15);
    EXPECT_EQ(controls->cbrWorkspace->Count(), 7);
    EXPECT_TRUE(controls->cbrWorkspace->Item(QStringLiteral("Document Source"))->IsToggled);
    EXPECT_EQ(controls->tsDropDown->Tabs().count(), 8);
    EXPECT_EQ(controls->tsDropDown->SelectedItem(), 1);
    ASSERT_GT(controls->cbrEditor->Count(), 0);
    // The tag toolbar starts on the General group, whose Item 1 is Anchor.
    EXPECT_EQ(controls->cbrEditor->Item(1)->Key, "Anchor") << "the General group";
    EXPECT_EQ(controls->tsSidePane->Tabs()->count(), 7);
    EXPECT_EQ(controls->tsSidePane->Tabs()->tabToolTip(1), "Local Files");
    // After load, the side pane shows the view stored for Document Source.
    EXPECT_EQ(window.seams().state.SidePaneView, window.fields().DocSourceSidePaneView);
    EXPECT_EQ(controls->wcSidePane->Caption(), "Local Files");
    EXPECT_EQ(controls->cbrSidepane->Count(), 9);
}

TEST_F(LoadedWindow, TheLayoutPlacesAndShowsTheSourceViewControls) {
    const QRect client = controls->rect();
    EXPECT_EQ(controls->cbrMain->geometry(), QRect(0, 0, client.width(), 26));
    // Arranging the current layout input again yields the editor's present geometry, so the layout
    // is stable.
    EXPECT_EQ(MainWindowLayout::Arrange(controls->LayoutInput()).placement.rtbText,
              controls->rtbText->geometry())
        << "a second layout changes nothing";
    EXPECT_TRUE(controls->rtbText->isVisible());
    EXPECT_TRUE(controls->tsDropDown->isVisible());
    EXPECT_TRUE(controls->wcSidePane->isVisible());
    EXPECT_FALSE(controls->cbrWeb->isVisible());
    EXPECT_FALSE(controls->heDesign->isVisible());
    EXPECT_EQ(controls->rtbText->parentWidget(), controls->picWorkspace);
    EXPECT_EQ(controls->rtbText, static_cast<QWidget*>(window.rtbText()));

    // Switching to view 3 shows the web toolbar, hides the editor and moves the toggle between
    // workspace buttons.
    window.views().SetWorkspaceView(3, true);
    EXPECT_TRUE(controls->cbrWeb->isVisible());
    EXPECT_FALSE(controls->rtbText->isVisible());
    EXPECT_TRUE(controls->cbrWorkspace->Item(QStringLiteral("Web View"))->IsToggled);
    EXPECT_FALSE(controls->cbrWorkspace->Item(QStringLiteral("Document Source"))->IsToggled);
}

TEST_F(LoadedWindow, DraggingTheSidePaneBarMovesThePanesOnRelease) {
    SplitterBar* bar = controls->picSplitter[0];
    QWindow* handle = window.windowHandle();
    const int oldLeft = bar->x();
    const int oldWorkspaceLeft = controls->picWorkspace->x();
    const int oldPaneWidth = controls->wcSidePane->width();
    // The press lands 2 pixels inside the bar, in window coordinates, because the events go to the
    // window handle.
    const QPoint start = bar->mapTo(&window, QPoint(2, 20));
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    QTest::mouseMove(handle, start + QPoint(100, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(100, 0));
    // Pressed 2 pixels inside the bar and moved 100, the pointer ends at oldLeft + 102, and the
    // bar's left edge follows the pointer rather than the drag distance.
    EXPECT_EQ(bar->x(), oldLeft + 102) << "the bar goes where the pointer is";
    EXPECT_EQ(controls->picWorkspace->x(), oldWorkspaceLeft + 102);
    EXPECT_EQ(controls->wcSidePane->width(), oldPaneWidth + 102);
}

TEST_F(LoadedWindow, ClosingTheSidePaneGivesItsRoomToTheWorkspace) {
    const int before = controls->picWorkspace->width();
    // Emitting XPress acts as a press of the side pane's close button.
    emit controls->wcSidePane->XPress();
    EXPECT_FALSE(controls->wcSidePane->isVisible());
    EXPECT_FALSE(window.seams().state.SidePaneShown);
    // Closing also sets the Document Source side-pane view to 0.
    EXPECT_EQ(window.fields().DocSourceSidePaneView, 0);
    EXPECT_GT(controls->picWorkspace->width(), before);
}

TEST_F(LoadedWindow, TheAttributesAndSplitBrowserCommandsShowTheirPanes) {
    // The attribute pane is made standalone and hidden, and a resize applies that before the
    // command runs.
    window.fields().EditorPropsIsStandalone = true;
    window.fields().ShowEditorProps = false;
    controls->Form_Resize();
    EXPECT_FALSE(controls->wcEditorProps->isVisible());
    window.FunctionDispatch(QStringLiteral("Attributes"));
    EXPECT_TRUE(controls->wcEditorProps->isVisible());
    EXPECT_TRUE(controls->psEditor->isVisible());
    EXPECT_TRUE(controls->picSplitter[1]->isVisible());
    // At least 150 pixels of the workspace go to the attribute pane and its bar.
    EXPECT_LT(controls->rtbText->width(), controls->picWorkspace->width() - 150) << "the editor makes room";

    // The split browser command toggles, so the checks compare against the state before it.
    const bool before = window.seams().state.ShowSplitBrowser;
    window.FunctionDispatch(QStringLiteral("Split-Screen Browser"));
    EXPECT_NE(window.seams().state.ShowSplitBrowser, before);
    EXPECT_EQ(controls->cbrMain->Item(QStringLiteral("Split-Screen Browser"))->IsToggled, !before);
    EXPECT_EQ(controls->picSplitter[2]->isVisible(), !before);
}

TEST_F(LoadedWindow, TheAutoHidingStripDropsOpenUnderThePointer) {
    // With the strip set to auto-hide, a resize tucks it up so that only its bottom edge touches
    // the editor.
    controls->TagStrip->SetAlwaysShowDropDownTabstrip(false);
    controls->Form_Resize();
    const int hiddenTop = controls->tsDropDown->y();
    EXPECT_EQ(hiddenTop + controls->tsDropDown->height(), controls->rtbText->y()) << "its lowest pixels show";
    // Moving the pointer to 3 pixels above the strip's bottom edge, within the part still showing,
    // drops the strip open.
    QTest::mouseMove(controls->tsDropDown, QPoint(20, controls->tsDropDown->height() - 3));
    EXPECT_FALSE(window.fields().TagStripHidden);
    EXPECT_GT(controls->tsDropDown->y(), hiddenTop) << "dropped open over the editor";
    controls->SetWorkspaceButtons(4);
    EXPECT_FALSE(controls->cbrWorkspace->Item(QStringLiteral("Document Summary"))->IsToggled);
}

} // namespace

// A control the layout hides takes its new size without laying itself out for it: the source editor,
// hidden as Design takes its place with the room of the side pane, does so only as it shows again.
TEST_F(LoadedWindow, AControlTheLayoutHidesLaysItselfOutOnlyAsItShowsAgain) {
    // Counts Resize events that arrive while the editor is visible; returning false lets every
    // event through to the editor.
    struct ResizesWhileShown : QObject {
        int count = 0;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Resize && static_cast<QWidget*>(watched)->isVisible())
                ++count;
            return false;
        }
    } resizes;
    RTFEditor* editor = window.rtbText();
    ASSERT_TRUE(editor->isVisible());
    const int before = editor->width();
    editor->installEventFilter(&resizes);

    // Design view with the side pane closed hides the editor and gives it the side pane's width.
    window.seams().state.WorkspaceView = 2;
    window.seams().state.SidePaneShown = false;
    controls->Form_Resize();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_GT(editor->width(), before);
    // No resize arrived while the editor was visible, so it took its new size while hidden.
    EXPECT_EQ(resizes.count, 0);

    window.seams().state.WorkspaceView = 1;
    controls->Form_Resize();
    ASSERT_TRUE(editor->isVisible());
    // Once shown again, the inner text box matches the editor's width, so the deferred layout ran
    // on showing.
    EXPECT_EQ(editor->textBox()->width(), editor->width()) << "the editor laid out at the size it shows at";
}
