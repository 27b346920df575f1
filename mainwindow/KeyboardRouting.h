#pragma once

#include "mainwindow/FunctionDispatch.h"

#include <functional>

class QWidget;

// The main window's own handling of a key before the focused control sees
// it: a few keys act on the side-pane lists (Delete, F2, F5, Shift+Delete,
// Ctrl+A/C/V/X in the file list, Delete in the Tasks list, F5 in the folder
// tree) or are kept from any command in the attribute grid (Ctrl+C/V/X/Z);
// those keys still reach the control. The editing keys of a focused text
// field stay with the field. Every other key goes to the hot keys.
class KeyboardRouting {
public:
    // The controls whose keys are handled here.
    enum class ActiveControl { Other, DesignEditor, FileList, TaskList, FolderBox, PropertyGrid, TextField };
    // The hot-key dispatch: runs the bound command and may set keyCode to 0.
    using HotkeyDispatch = std::function<void(int& keyCode, int shift)>;

    KeyboardRouting(MainWindowContext& context, HotkeyDispatch dispatchHotkey);

    // One key (virtual-key code; Shift mask 1 Shift, 2 Ctrl, 4 Alt) with the
    // control that has the focus. Keys of the design editor are left alone:
    // its own key event serves the hot keys. A failing command is skipped.
    void Form_KeyDown(int& keyCode, int shift, ActiveControl active);

    // The control a focused widget belongs to, by the names of the widget
    // and its parents (heDesign, lvwFiles, lvwTasks, fbFolders, psEditor).
    // A text field of its own (a line edit, combo box, spin box or text box
    // other than the source editor's) is a TextField wherever it lies.
    static ActiveControl ActiveControlOf(const QWidget* focus);

    // The keys with which a text field edits its own text or value: they
    // are the field's while it has the focus, never a command's.
    static bool IsTextFieldKey(int keyCode, int shift);

private:
    bool tableRow(int keyCode, int shift, ActiveControl active);
    void paneCommand(const char* files, const char* project, const char* snippet);
    void step(const std::function<void()>& statement);

    MainWindowContext& m_context;
    HotkeyDispatch m_dispatchHotkey;
};
