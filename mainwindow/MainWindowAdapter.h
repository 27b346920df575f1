#pragma once

#include "mainwindow/MainWindowPort.h"

#include <functional>

class DocumentPrinter;
class IconMenu;
class QWidget;

// The main window port of a real window: its controls are found by their
// names (rtbText, heDesign, brwWebBrowser, picWorkspace and the toolbars
// cbrMain, cbrWorkspace, cbrSidepane, cbrEditor, cbrDesign, cbrWeb), points
// of its client area are those of its central widget, and the layout and the
// workspace painter are the window's own procedures, given as hooks.
class MainWindowAdapter : public MainWindowPort {
public:
    MainWindowAdapter(QWidget& window, IconMenu& iconMenu, DocumentPrinter& printer);

    QPoint TopLeft() const override;
    bool IsMaximized() const override;
    void Unload() override;

    void PrintLooks(platform::RtfDocument looks) override;
    void PrintPlainText(const QString& text) override;
    void PrintSetup() override;

    void PopupIconMenu(const QPoint& clientPoint, const std::function<void()>& closed = {}) override;
    void PopupIconMenuAtCursor() override;

    void FocusIfVisible(Control control) override;
    QPoint WorkspaceOrigin() const override;
    void RedrawToolbarButton(Toolbar toolbar, const QString& key) override;
    void Form_Resize() override;
    void picWorkspace_Resize() override;

    std::function<void()> onFormResize;
    std::function<void()> onWorkspaceResize;

    // The object name of a toolbar.
    static QString ToolbarName(Toolbar toolbar);

private:
    QWidget& clientArea() const;

    QWidget& m_window;
    IconMenu& m_iconMenu;
    DocumentPrinter& m_printer;
};
