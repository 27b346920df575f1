#pragma once

#include <QObject>
#include <array>
#include <functional>

class SplitterBar;
class WindowContainer;
class QWidget;

// The user's direct changes to the main window's layout: dragging the three splitter bars (beside the side
// pane, beside the attribute pane, above the split-screen browser) and the close boxes of the side pane and
// the attribute pane. During a drag only the bar moves; on its release, and after a pane is closed, the
// window's layout places the panes from the values left behind. A failing step is skipped silently.
class MainSplitters : public QObject {
    Q_OBJECT
public:
    struct Controls {
        QWidget* client = nullptr; // the window's client area; its width is W
        QWidget* picWorkspace = nullptr;
        QWidget* rtbText = nullptr; // inside picWorkspace
        std::array<SplitterBar*, 3> picSplitter{};
        WindowContainer* wcEditorProps = nullptr;
        QWidget* psEditor = nullptr;
        WindowContainer* wcSidePane = nullptr;
    };
    // The window's state that the handlers read and change.
    struct State {
        int& WorkspaceView;
        int& DocSourceSidePaneView;
        bool& ShowEditorProps;
        int& PropertySheetSplitter; // pixels from the attribute bar to the client area's right edge
        int& SplitBrowserSplitter;  // the split-screen bar's top in per cent of the workspace height
        int& SidepaneSplitter;      // the side-pane bar's left as the user placed it
    };
    struct Actions {
        std::function<void()> Form_Resize;
        std::function<void(int)> SetSidePaneView;
    };

    // Gives the bars their cursors and connects their mouse and the two close boxes to the handlers below.
    // Every control must be there.
    MainSplitters(const Controls& controls, const State& state, Actions actions, QObject* parent = nullptr);

    // The drag state of a bar is its Tag: "Moving" from a left press until the release.
    static const QString Moving;

    void picSplitter_MouseDown(int Index, int Button, int Shift, int X, int Y);
    void picSplitter_MouseMove(int Index, int Button, int Shift, int X, int Y);
    void picSplitter_MouseUp(int Index, int Button, int Shift, int X, int Y);
    void wcEditorProps_XPress();
    void wcSidePane_XPress();

private:
    SplitterBar* bar(int index) const;
    void dragTo(SplitterBar& bar, int X, int Y);

    Controls m_controls;
    State m_state;
    Actions m_actions;
};
