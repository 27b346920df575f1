#pragma once

#include "mainwindow/FunctionDispatch.h"

#include <functional>

class Coolbar;
class QWidget;

// What the main window's six toolbars and its icon menu raise: most buttons
// give their key to the dispatcher, the drop-down halves of the four selector
// buttons open three-item pop-up menus of commands, the web toolbar acts on
// the preview browser and the Web View's settings, and the focus goes back
// to the view's editor or browser afterwards.
class ToolbarRouting {
public:
    using Toolbar = MainWindowPort::Toolbar;
    // The hot-key text bound to a command name, empty when none is.
    using HotkeyText = std::function<QString(const QString& command)>;

    // One item of a selector's pop-up menu.
    struct SelectorItem {
        const char* key;
        const char* caption;
        const char* image;
    };

    ToolbarRouting(FunctionDispatcher& dispatcher, HotkeyText hotkeyText);

    // A button of a toolbar was pressed: its key, or "Selector:" and the key
    // for a selector's drop-down part, with the point below the button's left
    // edge in the toolbar's pixels. Errors of the main toolbar go to the
    // error reporter; the other toolbars skip a failing step.
    void ButtonPress(Toolbar toolbar, const QString& key, int x, int y);
    // The item chosen in any pop-up menu of the icon menu.
    void IconMenuClick(const QString& key);

    // The three items of a selector ("Selector:Open", ...); empty for a key
    // that is no selector.
    static std::vector<SelectorItem> SelectorItems(const QString& selectorKey);

    // Routes a toolbar's presses here.
    void Connect(Coolbar& bar, Toolbar toolbar);
    // Routes the presses of every toolbar of the window, found by its name
    // (cbrMain, cbrWorkspace, cbrSidepane, cbrEditor, cbrDesign, cbrWeb).
    void ConnectToolbars(QWidget& window);

private:
    class Press;
    void selectorDropDown(Press& press, Toolbar toolbar, const QString& key, int x, int y);
    void webButton(Press& press, const QString& key);

    FunctionDispatcher& m_dispatcher;
    HotkeyText m_hotkeyText;
};
