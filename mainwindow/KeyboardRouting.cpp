/*
 * Decides, for a key pressed in the main window, whether it belongs to the focused control, to a
 * fixed table of pane keys, or to the hot-key table. Form_KeyDown gets the control kind that
 * ActiveControlOf found from the focused widget. It leaves design-editor keys, and editing keys in
 * text fields, alone. It then tries tableRow for the masks None, Shift and Ctrl, and passes the
 * key to the hot-key dispatcher only when no row ends the handling. Pane commands depend on
 * c.state->SidePaneView and run through step, which goes on past a failing statement.
 */
#include "mainwindow/KeyboardRouting.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

// Virtual-key codes as the key handler receives them; letters use their upper-case character
// codes, so A is 65.
enum VirtualKey : int {
    vkBackspace = 8,
    vkEnd = 35,
    vkHome = 36,
    vkLeft = 37,
    vkUp = 38,
    vkRight = 39,
    vkDown = 40,
    vkDelete = 46,
    vkF2 = 113,
    vkF5 = 116,
    vkA = 65,
    vkC = 67,
    vkV = 86,
    vkX = 88,
    vkZ = 90
};
// Bits of the Shift mask. Alt (4) has no name here, so every mask that holds Alt fails the table's
// tests.
enum Mask : int { None = 0, Shift = 1, Ctrl = 2 };
enum PaneView : int { LocalFiles = 2, Projects = 3, CodeSnippets = 7 };

} // namespace

KeyboardRouting::KeyboardRouting(MainWindowContext& context, HotkeyDispatch dispatchHotkey)
    : m_context(context), m_dispatchHotkey(std::move(dispatchHotkey)) {}

void KeyboardRouting::step(const std::function<void()>& statement) {
    // Every error is answered with StepGoOn, so a failing pane command does not stop the key's
    // routing.
    mainwindow::RunStep([](const platform::VbError&) { return int(mainwindow::StepGoOn); }, statement);
}

// The command of the file list for the pane it serves: Local Files, Projects
// or Code Snippets; nothing for a null name or another pane.
void KeyboardRouting::paneCommand(const char* files, const char* project, const char* snippet) {
    MainWindowContext& c = m_context;
    // The same key means a different command in each pane; a null name makes the key do nothing in
    // that pane.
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
            // Delete, F2 and F5 on the file list end the handling in every pane, even where the
            // pane has no command for them, such as F5 in Code Snippets.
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
        // Shift+Delete deletes for good only in Local Files; in the other panes the key is still
        // used up.
        paneCommand("FilesFullDelete", nullptr, nullptr);
        return true;
    }
    if (shift != Ctrl)
        return false;
    // Paste applies only when file names wait in FilesClipboard; otherwise Ctrl+V falls through to
    // the grid test and then to the hot keys.
    const bool pasteFiles = (files || active == AC::FolderBox) && !c.state->FilesClipboard.isEmpty();
    // On the property grid, Ctrl with C, V, X or Z ends the handling without a command, so these
    // keys stay with the grid and no hot key runs.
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
    // The design editor keeps every key, hot keys included.
    if (active == ActiveControl::DesignEditor)
        return;
    // Editing keys stay with a text field; other keys pressed there still reach the table and the
    // hot keys.
    if (active == ActiveControl::TextField && IsTextFieldKey(keyCode, shift))
        return;
    // Alt and combined masks skip the table and go straight to the hot keys: Ctrl+Shift+Delete in
    // the file list runs its hot key, not a pane command.
    const bool plainMask = shift == None || shift == Shift || shift == Ctrl;
    if (plainMask && tableRow(keyCode, shift, active))
        return;
    m_dispatchHotkey(keyCode, shift);
}

bool KeyboardRouting::IsTextFieldKey(int keyCode, int shift) {
    switch (keyCode) {
    case vkHome:
    case vkEnd:
    case vkLeft:
    case vkRight:
    case vkUp:
    case vkDown:
    case vkDelete:
    case vkBackspace:
        // Moving, selecting while moving, and deleting by character or word.
        return (shift & ~(Shift | Ctrl)) == 0;
    case vkA:
    case vkC:
    case vkV:
    case vkX:
        return shift == Ctrl;
    case vkZ:
        return shift == Ctrl || shift == (Ctrl | Shift);
    default:
        return false;
    }
}

namespace {

// A widget that edits text or a value of its own. The source editor is not
// one: its keys are the document's.
bool isTextField(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget);
}

} // namespace

KeyboardRouting::ActiveControl KeyboardRouting::ActiveControlOf(const QWidget* focus) {
    // Controls are known by object name. The walk goes from the focused widget up through its
    // parents and stops at the first named control or at the window.
    static const std::pair<const char*, ActiveControl> controls[] = {
        {"heDesign", ActiveControl::DesignEditor}, {"lvwFiles", ActiveControl::FileList},
        {"lvwTasks", ActiveControl::TaskList},     {"fbFolders", ActiveControl::FolderBox},
        {"psEditor", ActiveControl::PropertyGrid},
    };
    // A name being edited in place, an address typed into a box: the field's keys work on its text.
    const bool textField = isTextField(focus);
    for (const QWidget* widget = focus; widget; widget = widget->parentWidget()) {
        // Everything inside rtbText counts as Other, text field or not, so its keys go on to the
        // table and the hot keys.
        if (widget->objectName() == QLatin1String("rtbText"))
            return ActiveControl::Other;
        for (const auto& [name, control] : controls) {
            if (widget->objectName() == QLatin1String(name))
                return textField && widget != focus && control != ActiveControl::DesignEditor
                           ? ActiveControl::TextField
                           : control;
        }
        if (widget->isWindow())
            break;
    }
    // A text field outside every named control is a TextField; anything else, a null focus
    // included, is Other.
    return textField ? ActiveControl::TextField : ActiveControl::Other;
}
