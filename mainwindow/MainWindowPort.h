#pragma once

#include "platform/RtfDocument.h"

#include <QPoint>
#include <QString>
#include <functional>

// What the commands and the routing of keys and toolbars ask of the main
// window itself: its place on the screen, closing it, printing, its one
// pop-up menu, the focus, its toolbars and its layout.
class MainWindowPort {
public:
    // The six toolbars of the main window.
    enum class Toolbar { Main, Workspace, Sidepane, Editor, Design, Web };
    // The controls that take the focus after a toolbar button.
    enum class Control { SourceEditor, DesignEditor, WebBrowser };

    virtual ~MainWindowPort() = default;

    // The window's top-left corner on the screen, and whether it is maximized.
    virtual QPoint TopLeft() const { return QPoint(); }
    virtual bool IsMaximized() const { return false; }
    // Closes the window, which runs the shutdown.
    virtual void Unload() {}

    // Prints on the default printer, without a dialog: the editor's text in
    // its looks, or plain text. Page setup of that printer.
    virtual void PrintLooks(platform::RtfDocument) {}
    virtual void PrintPlainText(const QString&) {}
    virtual void PrintSetup() {}

    // Shows the first menu of the icon menu's model, at a point of the
    // window's client area or at the mouse pointer; returns when it has
    // closed. `closed` runs as it closes, then the chosen item arrives as the
    // icon menu's Click.
    virtual void PopupIconMenu(const QPoint&, const std::function<void()>& closed = {}) { (void)closed; }
    virtual void PopupIconMenuAtCursor() {}

    // Gives the control the focus when it is visible.
    virtual void FocusIfVisible(Control) {}
    // The workspace's top-left corner in the window's client area.
    virtual QPoint WorkspaceOrigin() const { return QPoint(); }
    // Draws a toolbar's button anew, ending its pressed state.
    virtual void RedrawToolbarButton(Toolbar, const QString&) {}
    // Lays the window out, and repaints the workspace (rulers included).
    virtual void Form_Resize() {}
    virtual void picWorkspace_Resize() {}
};
