#pragma once

#include "mainwindow/LoaderSteps.h"
#include "mainwindow/MainMenuArray.h"
#include "mainwindow/MainWindowState.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class Hotkeys;
class TagDatabase;

// The main window's menu bar as a model: ten menus whose entries, and the
// entries of their submenus, form indexed arrays. BuildMenus gives every
// entry its caption with the hot-key text of its command and fills the Tags
// submenus from the tag database; Click turns a chosen entry into a command.
class MainMenu {
public:
    enum Array {
        File,
        FileMRU,
        Edit,
        Search,
        View,
        Project,
        ProjectMRU,
        Insert,
        Tags,
        TagsPageDefinition,
        TagsBlock,
        TagsLogicalFont,
        TagsPhysicalFont,
        TagsHeadings,
        TagsMiscellaneous,
        TagsList,
        TagsTable,
        TagsForm,
        Tools,
        Options,
        Help,
        ArrayCount
    };

    // What a click leads to outside the menus.
    struct Actions {
        std::function<void(const QString&)> dispatch; // the command dispatcher
        std::function<void()> showNewDocumentDialog;
        std::function<void(const QString&)> openDocument;
        std::function<void(const QString&)> openProject;
    };

    MainMenu();

    // The captions of the ten top-level menus, left to right, and the array
    // each one opens.
    static const QStringList& TopLevelCaptions();
    static Array TopLevelArray(int menu);

    // Builds the menus (refresh false, at start-up: creates the entries and
    // fills the tag submenus) or renews their hot-key texts (refresh true).
    // Each failing step goes to report.
    void BuildMenus(bool refresh, const Hotkeys& hotkeys, const TagDatabase& tags,
                    const mainwindow::StepReporter& report);

    // The command name of a caption: the text before its first Tab, trimmed,
    // with every "..." and then every "&" removed.
    static QString CommandOfCaption(const QString& caption);

    // A chosen entry. Failing steps are skipped silently.
    void Click(Array array, int index, const Actions& actions) const;

    // The check marks, set when the View or the Options menu opens.
    // "&Attributes" is ticked while the attribute grid shows, in the side
    // pane or, standalone, in a pane of its own (attributePaneShown).
    void OpenViewMenu(const MainWindowState& state, bool attributePaneShown = false);
    void OpenOptionsMenu(const MainWindowState& state);

    // Enables the entries that need an editing view (Document Source or
    // Design) or the Document Source view, and disables them otherwise, for
    // the given workspace view; separators and the entries that work in every
    // view are not touched.
    void UpdateViewCommands(int WorkspaceView);

    // The View menu's "&Attributes" entry follows the current document's
    // kind (only HTML and ASP documents have attributes), in the Document
    // Source view; it stays so across changes of view.
    void SetAttributesEnabled(bool enabled);

    // Shows the stored paths in a recent list (FileMRU or ProjectMRU): the
    // caption shows each "&" doubled so it reads as written, the entry opens
    // the path itself; entries without a path are hidden, and the entry that
    // opens the list is enabled when at least one is shown.
    void SetRecentList(Array list, const QStringList& paths);

    MainMenuArray& operator[](Array array) { return m_arrays[array]; }
    const MainMenuArray& operator[](Array array) const { return m_arrays[array]; }

private:
    // The steps of one build: once the reporter has said to leave, every
    // later step is skipped.
    struct BuildSteps {
        const mainwindow::StepReporter& report;
        bool left = false;
        void operator()(const std::function<void()>& statement) {
            if (!left)
                left = !mainwindow::RunStep(report, statement);
        }
    };

    void setCaptions(Array array, const Hotkeys& hotkeys, BuildSteps& step);
    void fillTagSubmenus(const TagDatabase& tags, BuildSteps& step);
    void renewTagCaptions(const Hotkeys& hotkeys, BuildSteps& step);

    std::array<MainMenuArray, ArrayCount> m_arrays;
    bool m_attributesAllowed = true;
    bool m_sourceView = true;
};
