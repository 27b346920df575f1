/*
 * Turns mouse events on the three splitter bars and the two close boxes into layout values in the
 * shared window state. A left press tags a bar as Moving, and each move while it is tagged clamps
 * the bar and stores its position. The release clears the tag and calls Form_Resize so that the
 * panes follow. Closing a pane sets its state first, then asks for the new layout.
 */
#include "mainwindow/MainSplitters.h"

#include "controls/IconResources.h"
#include "controls/SplitterBar.h"
#include "controls/WindowContainer.h"
#include "core/StepRunner.h"
#include "core/modGDI.h"
#include "mainwindow/MainWindowLayout.h"

namespace {

constexpr int kLeftButton = 1;

// The bars beside the panes move sideways, the one above the split-screen browser up and down.
void giveCursor(SplitterBar* bar, const QString& name, Qt::CursorShape fallback) {
    // A missing bar is skipped; a cursor resource that cannot be loaded falls back to the standard
    // Qt shape.
    if (!bar)
        return;
    const std::optional<QCursor> cursor = controls::LoadCursorResource(name);
    bar->setCursor(cursor ? *cursor : QCursor(fallback));
}

} // namespace

const QString MainSplitters::Moving = QStringLiteral("Moving");

MainSplitters::MainSplitters(const Controls& controls, const State& state, Actions actions, QObject* parent)
    : QObject(parent), m_controls(controls), m_state(state), m_actions(std::move(actions)) {
    giveCursor(m_controls.picSplitter[0], QStringLiteral("SplitterH"), Qt::SplitHCursor);
    giveCursor(m_controls.picSplitter[1], QStringLiteral("SplitterH"), Qt::SplitHCursor);
    giveCursor(m_controls.picSplitter[2], QStringLiteral("SplitterV"), Qt::SplitVCursor);
    for (SplitterBar* splitter : m_controls.picSplitter) {
        if (!splitter)
            continue;
        connect(splitter, &SplitterBar::MouseDown, this, &MainSplitters::picSplitter_MouseDown);
        connect(splitter, &SplitterBar::MouseMove, this, &MainSplitters::picSplitter_MouseMove);
        connect(splitter, &SplitterBar::MouseUp, this, &MainSplitters::picSplitter_MouseUp);
    }
    if (m_controls.wcEditorProps)
        connect(m_controls.wcEditorProps, &WindowContainer::XPress, this,
                &MainSplitters::wcEditorProps_XPress);
    if (m_controls.wcSidePane)
        connect(m_controls.wcSidePane, &WindowContainer::XPress, this, &MainSplitters::wcSidePane_XPress);
}

SplitterBar* MainSplitters::bar(int index) const {
    // Indices outside the three bars give null, which makes each handler return.
    return index >= 0 && index < int(m_controls.picSplitter.size()) ? m_controls.picSplitter[index] : nullptr;
}

void MainSplitters::picSplitter_MouseDown(int Index, int Button, int, int, int) {
    SplitterBar* splitter = bar(Index);
    if (!splitter || Button != kLeftButton)
        return;
    // The shadow colour marks the held bar until the release restores the face colour.
    splitter->setBackColor(-modGDI::COLOR_BTNSHADOW);
    splitter->Tag = Moving;
    splitter->raise(); // drawn over the panes it crosses
}

void MainSplitters::picSplitter_MouseMove(int Index, int, int, int X, int Y) {
    SplitterBar* splitter = bar(Index);
    if (!splitter || splitter->Tag != Moving)
        return;
    modMain::StepRunner steps(modMain::StepRunner::Mode::Silent);
    steps([&] { dragTo(*splitter, X, Y); });
    // The window is repainted after each move, even when the drag step fails, since failing steps
    // are only skipped.
    steps([&] { m_controls.client->window()->update(); });
}

// The bar follows the pointer within its limits, measured on the panes and the window as they stand now.
void MainSplitters::dragTo(SplitterBar& splitter, int X, int Y) {
    using namespace MainWindowLayout;
    switch (splitter.Index()) {
    case 0: {
        // X is relative to the bar, so splitter.x() + X is the pointer in the bar's parent; the
        // editor's right edge, in the same space, bounds this bar.
        const int editorRight =
            m_controls.picWorkspace->x() + m_controls.rtbText->x() + m_controls.rtbText->width();
        splitter.move(DragSidePaneBar(splitter.x() + X, editorRight), splitter.y());
        m_state.SidepaneSplitter = splitter.x();
        break;
    }
    case 1: {
        const int W = m_controls.client->width();
        splitter.move(DragAttributeBar(splitter.x() + X, m_controls.picWorkspace->x(), W), splitter.y());
        // Stored as a distance from the right edge: W 1000 with the bar at 760 gives 240.
        m_state.PropertySheetSplitter = W - splitter.x();
        break;
    }
    case 2: {
        const int WH = m_controls.picWorkspace->height();
        // This bar moves vertically and stays at the left edge; its stored value is a percentage
        // of the workspace height, not pixels.
        splitter.move(0, DragSplitBrowserBar(splitter.y() + Y, WH));
        m_state.SplitBrowserSplitter = SplitBrowserPercent(splitter.y(), WH);
        break;
    }
    }
}

void MainSplitters::picSplitter_MouseUp(int Index, int, int, int, int) {
    SplitterBar* splitter = bar(Index);
    if (!splitter || splitter->Tag != Moving)
        return;
    // Clearing the tag ends the drag, so later moves are ignored until the next left press;
    // Form_Resize then places the panes from the stored values.
    splitter->setBackColor(-modGDI::COLOR_BTNFACE);
    splitter->Tag.clear();
    modMain::StepRunner steps(modMain::StepRunner::Mode::Silent);
    steps([&] { m_actions.Form_Resize(); });
}

void MainSplitters::wcEditorProps_XPress() {
    modMain::StepRunner steps(modMain::StepRunner::Mode::Silent);
    // ShowEditorProps is cleared before anything is hidden, so the Form_Resize at the end lays out
    // the window without the attribute pane.
    steps.run({
        [&] { m_state.ShowEditorProps = false; },
        [&] { m_controls.picSplitter[1]->hide(); },
        [&] { m_controls.psEditor->hide(); },
        [&] { m_controls.wcEditorProps->hide(); },
        [&] { m_actions.Form_Resize(); },
    });
}

void MainSplitters::wcSidePane_XPress() {
    // Closed in the Document Source view, the side pane stays closed when that view is entered again.
    if (m_state.WorkspaceView == 1)
        m_state.DocSourceSidePaneView = 0;
    modMain::StepRunner steps(modMain::StepRunner::Mode::Silent);
    // View 0 is passed in every workspace view; only the stored Document Source choice depends on
    // the current view.
    steps([&] { m_actions.SetSidePaneView(0); });
}
