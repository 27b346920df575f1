#pragma once

#include "tools/SearchState.h"

#include <QString>

// The main window's state that its commands, menus and hot keys read and
// change, kept from its load to its unload.
struct MainWindowState {
    int WorkspaceView = 1; // 1 Document Source, 2 Design, 3 Web View, 4 Document Summary
    int SidePaneView = 0;  // 0 hidden, 1 Attributes ... 7 Code Snippets
    bool SidePaneShown = false;
    bool TabSwitching = false; // a change of document tab is under way

    bool SyntaxHighlighting = true;
    bool WordWrap = false;
    bool AutoPopupTagList = true;
    bool AutoPopupAttributeList = true;
    bool ShowSpecialCharacters = false;
    bool ShowSplitBrowser = false;

    // The files last cut or copied in the Local Files pane, empty when none.
    QString FilesClipboard;
    int FilesClipboardOperation = 0; // 1 move (Cut), 2 copy (Copy), 0 before either

    // The Web View: its resolution (0 full window, 1 640x480, 2 800x600,
    // 3 1024x768) and whether its rulers are shown.
    int WebResolution = 0;
    bool WebHorizontalRuler = true;
    bool WebVerticalRuler = true;

    // The search state of the Find dialog and the find and replace engine.
    SearchState Search;
};
