#include "mainwindow/KeyboardRouting.h"

#include <QLineEdit>
#include <QWidget>

namespace {

enum VirtualKey : int {
    vkDelete = 46,
    vkF2 = 113,
    vkF5 = 116,
    vkA = 65,
    vkC = 67,
    vkV = 86,
    vkX = 88,
    vkZ = 90
};
enum Mask : int { None = 0, Shift = 1, Ctrl = 2 };
enum PaneView : int { LocalFiles = 2, Projects = 3, CodeSnippets = 7 };

} // namespace

KeyboardRouting::KeyboardRouting(MainWindowContext& context, HotkeyDispatch dispatchHotkey)
    : m_context(context), m_dispatchHotkey(std::move(dispatchHotkey)) {}

void KeyboardRouting::step(const std::function<void()>& statement) {
    mainwindow::RunStep([](const platform::VbError&) { return int(mainwindow::StepGoOn); }, statement);
}

// The command of the file list for the pane it serves: Local Files, Projects
// or Code Snippets; nothing for a null name or another pane.
void KeyboardRouting::paneCommand(const char* files, const char* project, const char* snippet) {
    MainWindowContext& c = m_context;
    switch (c.state->SidePaneView) {
    case LocalFiles:
        if (files)
            step([&] { c.panes->FilesCommand(QLatin1String(files), false); });
        break;
    case Projects:
        if (project)
            step([&] { c.projects->ProjectCommand(QLatin1String(project), false, QString()); });
        break;
    case CodeSnippets:
        if (snippet)
            step([&] { c.panes->SnippetCommand(QLatin1String(snippet), false); });
        break;
    default:
        break;
    }
}

// Runs the row of the table that the key matches; true when the row ends the
// handling.
bool KeyboardRouting::tableRow(int keyCode, int shift, ActiveControl active) {
    using AC = ActiveControl;
    MainWindowContext& c = m_context;
    const bool files = active == AC::FileList;
    const bool grid = active == AC::PropertyGrid;
    if (shift == None) {
        if (keyCode == vkDelete && files) {
            paneCommand("FilesDelete", "ProjectRemove", "SnippetRemove");
        } else if (keyCode == vkDelete && active == AC::TaskList) {
            step([&] { c.panes->TasksCommand(QStringLiteral("TasksDelete")); });
        } else if (keyCode == vkF2 && files) {
            paneCommand("FilesRename", "ProjectRename", "SnippetRename");
        } else if (keyCode == vkF5 && files) {
            paneCommand("FilesRefresh", "ProjectRefresh", nullptr);
        } else {
            // F5 in the folder tree refreshes it and still runs its hot key.
            if (keyCode == vkF5 && active == AC::FolderBox)
                step([&] { c.folderBox->Refresh(); });
            return false;
        }
        return true;
    }
    if (shift == Shift) {
        if (keyCode != vkDelete || !files)
            return false;
        paneCommand("FilesFullDelete", nullptr, nullptr);
        return true;
    }
    if (shift != Ctrl)
        return false;
    const bool pasteFiles = (files || active == AC::FolderBox) && !c.state->FilesClipboard.isEmpty();
    if (keyCode == vkA && files)
        step([&] { c.panes->SelectAllFiles(); });
    else if (keyCode == vkC && files)
        paneCommand("FilesCopy", nullptr, nullptr);
    else if (keyCode == vkV && pasteFiles)
        paneCommand("FilesPaste", nullptr, nullptr);
    else if (keyCode == vkX && files)
        paneCommand("FilesCut", nullptr, nullptr);
    else
        return grid && (keyCode == vkC || keyCode == vkV || keyCode == vkX || keyCode == vkZ);
    return true;
}

void KeyboardRouting::Form_KeyDown(int& keyCode, int shift, ActiveControl active) {
    if (active == ActiveControl::DesignEditor)
        return;
    const bool plainMask = shift == None || shift == Shift || shift == Ctrl;
    if (plainMask && tableRow(keyCode, shift, active))
        return;
    m_dispatchHotkey(keyCode, shift);
}

KeyboardRouting::ActiveControl KeyboardRouting::ActiveControlOf(const QWidget* focus) {
    static const std::pair<const char*, ActiveControl> controls[] = {
        {"heDesign", ActiveControl::DesignEditor}, {"lvwFiles", ActiveControl::FileList},
        {"lvwTasks", ActiveControl::TaskList},     {"fbFolders", ActiveControl::FolderBox},
        {"psEditor", ActiveControl::PropertyGrid},
    };
    // A name being edited in place keeps its keys: Del, F2 and Ctrl+A work on the typed text there,
    // never on the list's files.
    const bool textEntry = qobject_cast<const QLineEdit*>(focus) != nullptr;
    for (const QWidget* widget = focus; widget; widget = widget->parentWidget()) {
        for (const auto& [name, control] : controls) {
            if (widget->objectName() == QLatin1String(name))
                return textEntry && widget != focus &&
                               (control == ActiveControl::FileList || control == ActiveControl::TaskList)
                           ? ActiveControl::Other
                           : control;
        }
        if (widget->isWindow())
            break;
    }
    return ActiveControl::Other;
}
