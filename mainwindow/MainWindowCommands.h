#pragma once

#include "mainwindow/FunctionDispatch.h"
#include "mainwindow/Hotkeys.h"
#include "mainwindow/KeyboardRouting.h"
#include "mainwindow/MainMenu.h"
#include "mainwindow/RecentLists.h"
#include "mainwindow/SpecialCharacters.h"
#include "mainwindow/TagDatabase.h"
#include "mainwindow/ToolbarRouting.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class Coolbar;
class QWidget;

// The main window's tables and its command road, as the window's own
// procedures: the loaders of the tag database, the hot keys and the special
// characters, the menu construction, the caption lookup, the Tools-menu
// plug-ins, and the routing of commands, keys, toolbar buttons and pop-up
// menu items. The main window owns one from its load to its unload and calls
// these from its start-up, its key handler, its toolbars and its menus.
class MainWindowCommands {
public:
    // The context's plug-in host starts the plug-ins of the Tools menu; the
    // items chosen in the context's icon menu are dispatched.
    explicit MainWindowCommands(MainWindowContext context);

    // The data files below the per-user data folder.
    static QString TagsFile();
    static QString HotkeysFile();
    static QString SpecialCharactersFile();

    void LoadTagDefinitions();
    // Starts reading the tag data on a thread of its own, for the
    // LoadTagDefinitions of the window about to be built; it takes what the
    // thread read when that is the same file and read without a fault.
    static void PrepareTagDefinitions();
    void LoadHotkeys();
    // The same for the hot-key table and LoadHotkeys.
    static void PrepareHotkeys();
    void BuildMenus(bool refresh);
    void LoadSpecialCharacters(const mainwindow::SpecialCharacterSink& addToEditor);

    QString CaptionWithHotkey(const QString& caption, bool hotkeyOnly) const;
    void DispatchHotkey(int& keyCode, int shift);
    // A key pressed anywhere in the window, before the focused widget sees
    // it; the design editor's keys go straight to the hot keys.
    void Form_KeyDown(int& keyCode, int shift, const QWidget* focus);
    bool FunctionDispatch(const QString& key);

    // Enables the menu entries and the main toolbar's buttons that the
    // current workspace view allows, and disables the others (the menu bar
    // shows the change at its next Sync).
    void UpdateViewCommands(Coolbar* cbrMain);
    // The main toolbar's buttons that depend on the view, and whether the
    // view enables each.
    static QList<QPair<QString, bool>> ViewButtonStates(int WorkspaceView);

    // What a menu click leads to, on this window's dispatcher and services.
    MainMenu::Actions MenuActions();

    TagDatabase Tags;
    Hotkeys HotkeyTable;
    MainMenu Menus;
    RecentLists Recent{Menus};
    ToolsMenuPlugins Plugins;
    FunctionDispatcher Dispatcher;
    KeyboardRouting Keys;
    ToolbarRouting Toolbars;

private:
    // Receives the icon menu's choices while these commands live.
    QObject m_choices;
};
