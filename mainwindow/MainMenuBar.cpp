/*
 * Mirrors the MainMenu model into Qt menus lazily. menuOf creates and caches one QMenu per array
 * and hooks its opening, and syncArray copies the model's entries onto actions. Sync only marks
 * arrays stale, so each one is copied when it is next opened or asked for. The View and Options
 * menus get fresh check marks from the model on every opening. Actions are appended but never
 * removed, and each stays bound to its array and index.
 */
#include "mainwindow/MainMenuBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

MainMenuBar::MainMenuBar(MainMenu& menu, QMenuBar& bar, MainMenu::Actions actions,
                         std::function<const MainWindowState&()> state)
    : QObject(&bar), m_bar(bar), m_model(menu), m_actions(std::move(actions)), m_state(std::move(state)) {
    // The top-level menus follow the model's left-to-right order; Sync then marks every array
    // stale so that its first opening fills it.
    for (int top = 0; top < MainMenu::TopLevelCaptions().size(); ++top) {
        QMenu* menu = menuOf(MainMenu::TopLevelArray(top));
        menu->setTitle(MainMenu::TopLevelCaptions()[top]);
        bar.addMenu(menu);
    }
    Sync();
}

QMenu* MainMenuBar::menuOf(MainMenu::Array array) {
    if (QMenu* made = m_menus[array])
        return made;
    QMenu* menu = m_menus[array] = new QMenu(&m_bar);
    if (array == MainMenu::View) {
        connect(menu, &QMenu::aboutToShow, this, [this] {
            // An unset pane callback counts as not shown.
            m_model.OpenViewMenu(m_state(), m_attributePaneShown && m_attributePaneShown());
            syncArray(MainMenu::View);
        });
    } else if (array == MainMenu::Options) {
        connect(menu, &QMenu::aboutToShow, this, [this] {
            m_model.OpenOptionsMenu(m_state());
            syncArray(MainMenu::Options);
        });
    } else {
        connect(menu, &QMenu::aboutToShow, this, [this, array] { syncIfStale(array); });
    }
    return menu;
}

QMenu* MainMenuBar::Menu(MainMenu::Array array) {
    syncIfStale(array);
    return menuOf(array);
}

QAction* MainMenuBar::Action(MainMenu::Array array, int index) {
    syncIfStale(array);
    const auto& actions = m_entries[array];
    return index >= 0 && index < int(actions.size()) ? actions[std::size_t(index)] : nullptr;
}

void MainMenuBar::HoldSync(bool hold) {
    m_held = hold;
    if (!hold && m_syncDue)
        Sync();
}

void MainMenuBar::Sync() {
    // A sync asked for during a hold is remembered here and run by HoldSync(false).
    m_syncDue = m_held;
    if (m_held)
        return;
    for (int i = 0; i < MainMenu::ArrayCount; ++i) {
        m_stale[i] = true;
        // Open menus are copied now, since no aboutToShow will come for them.
        if (m_menus[i] && m_menus[i]->isVisible())
            syncArray(MainMenu::Array(i));
    }
}

void MainMenuBar::syncIfStale(MainMenu::Array array) {
    if (m_stale[array])
        syncArray(array);
}

void MainMenuBar::syncArray(MainMenu::Array array) {
    m_stale[array] = false;
    const MainMenuArray& model = m_model[array];
    auto& actions = m_entries[array];
    QMenu* menu = menuOf(array);
    // Only missing actions are added. The click lambda captures a fixed index, so an entry moved
    // by MainMenuArray::Insert is reached through the action at its new place.
    while (int(actions.size()) < model.Count()) {
        const int index = int(actions.size());
        QAction* action = menu->addAction(QString());
        connect(action, &QAction::triggered, this,
                [this, array, index] { m_model.Click(array, index, m_actions); });
        actions.push_back(action);
    }
    for (int i = 0; i < model.Count(); ++i) {
        const MainMenuEntry& entry = model[i];
        QAction* action = actions[std::size_t(i)];
        // A separator carries no text: some styles draw it as a section title.
        action->setSeparator(entry.IsSeparator());
        action->setText(entry.IsSeparator() ? QString() : entry.Caption);
        action->setCheckable(entry.Checkable);
        action->setChecked(entry.Checked);
        action->setEnabled(entry.Enabled);
        action->setVisible(entry.Visible);
        if (entry.Submenu >= 0) {
            QMenu* submenu = menuOf(MainMenu::Array(entry.Submenu));
            // setMenu is skipped when the submenu is already attached, as every sync walks all
            // entries.
            if (action->menu() != submenu)
                action->setMenu(submenu);
        }
    }
}
