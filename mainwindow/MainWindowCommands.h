#pragma once

#include "mainwindow/FunctionDispatch.h"
#include "mainwindow/Hotkeys.h"
#include "mainwindow/MainMenu.h"
#include "mainwindow/SpecialCharacters.h"
#include "mainwindow/TagDatabase.h"

#include <QString>

// The main window's tables and its command road, as the window's own
// procedures: the loaders of the tag database, the hot keys and the special
// characters, the menu construction, the caption lookup, and the dispatch of
// commands and keys. The main window owns one from its load to its unload
// and calls these from its start-up, its key handler and its menus.
class MainWindowCommands {
public:
    explicit MainWindowCommands(MainWindowContext context);

    // The data files below the per-user data folder.
    static QString TagsFile();
    static QString HotkeysFile();
    static QString SpecialCharactersFile();

    void LoadTagDefinitions();
    void LoadHotkeys();
    void BuildMenus(bool refresh);
    void LoadSpecialCharacters(const mainwindow::SpecialCharacterSink& addToEditor);

    QString CaptionWithHotkey(const QString& caption, bool hotkeyOnly) const;
    void DispatchHotkey(int& keyCode, int shift);
    bool FunctionDispatch(const QString& key);

    // What a menu click leads to, on this window's dispatcher and services.
    MainMenu::Actions MenuActions();

    TagDatabase Tags;
    Hotkeys HotkeyTable;
    MainMenu Menus;
    FunctionDispatcher Dispatcher;
};
