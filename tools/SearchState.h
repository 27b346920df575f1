#pragma once

#include <QString>

// The one search state of the program: what the Find dialog last asked for
// and where the running cycle of searches stands. The dialog and the "Find"
// and "Replace" commands write the request; the engine keeps the cycle.
struct SearchState {
    QString FindText;
    QString ReplaceText;
    bool DoReplace = false;
    bool ReplaceAll = false;
    int Direction = 0; // 0 downward, 1 upward
    int Scope = 0;     // 0 current document, 1 all open documents, 2 current project
    bool MatchCase = false;
    bool WholeWord = false;
    // A search was started from the dialog in this run.
    bool SearchDefined = false;

    // True while the engine runs: its own tab changes and selections then
    // leave NewSearch alone.
    bool Searching = false;
    // The next search takes its origin afresh and counts from 0.
    bool NewSearch = false;
    int OriginTab = 0; // 1-based tab where the cycle began
    int OriginPos = 0; // 1-based caret position there
    bool LeftOrigin = false;
    int ReplaceCount = 0;

    // The occurrence the engine selected last (tab, 0-based start, length):
    // only that one, or what the user sees where a search step begins, may be
    // replaced by a replacing step.
    int FoundTab = 0;
    int FoundStart = -1;
    int FoundLength = 0;
};
