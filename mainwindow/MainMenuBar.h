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
// column (no shortcut is registered: keys go through the hot-key table).
// Choosing an entry hands its array and index to MainMenu::Click; opening
// the View or Options menu sets the check marks first.
class MainMenuBar : public QObject {
    Q_OBJECT
public:
    MainMenuBar(MainMenu& menu, QMenuBar& bar, MainMenu::Actions actions,
                std::function<const MainWindowState&()> state);

    // Brings the actions in line with the model (after a build or a change);
    // while held, only once the hold ends.
    void Sync();
    // Holds the syncs back while a run of changes to the model is made (the
    // window's load), and makes the one sync they call for at its end.
    void HoldSync(bool hold);

    QMenu* Menu(MainMenu::Array array) const { return m_menus[array]; }
    QAction* Action(MainMenu::Array array, int index) const;

private:
    void syncArray(MainMenu::Array array);

    MainMenu& m_model;
    MainMenu::Actions m_actions;
    std::function<const MainWindowState&()> m_state;
    std::array<QMenu*, MainMenu::ArrayCount> m_menus{};
    std::array<std::vector<QAction*>, MainMenu::ArrayCount> m_entries;
    bool m_held = false;
    bool m_syncDue = false;
};
