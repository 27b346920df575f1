#pragma once

#include "mainwindow/MainMenu.h"

#include <QObject>
#include <array>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

// Shows a MainMenu model in a window's menu bar: one QMenu per array, one
// QAction per entry, the hot-key text after the Tab drawn in the shortcut
// column (no shortcut is registered: keys go through the hot-key table, so a
// menu's entries are needed only while it is open). A menu takes the model's
// entries when it opens, or when asked for through Menu or Action, and again
// only after the model changed; a submenu is made with the entry that leads
// to it. Choosing an entry hands its array and index to
// MainMenu::Click; opening the View or Options menu sets the check marks first.
class MainMenuBar : public QObject {
    Q_OBJECT
public:
    MainMenuBar(MainMenu& menu, QMenuBar& bar, MainMenu::Actions actions,
                std::function<const MainWindowState&()> state);

    // The model changed (a build or a change): each menu follows it when it is
    // next opened or asked for, an open one at once; while held, only once the
    // hold ends.
    void Sync();
    // Holds the syncs back while a run of changes to the model is made (the
    // window's load), and makes the one sync they call for at its end.
    void HoldSync(bool hold);
    // Whether the attribute grid shows in a pane of its own, for the View
    // menu's tick.
    void SetAttributePaneShown(std::function<bool()> shown) { m_attributePaneShown = std::move(shown); }

    // The array's menu and its entries, in line with the model.
    QMenu* Menu(MainMenu::Array array);
    QAction* Action(MainMenu::Array array, int index);

private:
    QMenu* menuOf(MainMenu::Array array);
    void syncArray(MainMenu::Array array);
    void syncIfStale(MainMenu::Array array);

    QMenuBar& m_bar;
    MainMenu& m_model;
    MainMenu::Actions m_actions;
    std::function<const MainWindowState&()> m_state;
    std::function<bool()> m_attributePaneShown;
    std::array<QMenu*, MainMenu::ArrayCount> m_menus{};
    std::array<std::vector<QAction*>, MainMenu::ArrayCount> m_entries;
    std::array<bool, MainMenu::ArrayCount> m_stale{};
    bool m_held = false;
    bool m_syncDue = false;
};
