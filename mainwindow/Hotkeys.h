#pragma once

#include "core/DataFiles.h"
#include "mainwindow/KeyedRecords.h"
#include "mainwindow/LoaderSteps.h"
#include "mainwindow/clsHotkey.h"

#include <QString>
#include <functional>
#include <vector>

// The main window's hot-key table, read from "Hotkeys.dat": each record binds
// a key text to a command name. Menu captions show the key of their command,
// and a pressed key runs the command bound to it.
class Hotkeys {
public:
    // The command dispatcher; its result true lets the key go on to its control.
    using Dispatcher = std::function<bool(const QString& command)>;

    // The key text of records listed without a key.
    static QString NoKey() { return QStringLiteral("(None)"); }

    // Builds the table anew from the file; each failing step (opening the
    // file, each line) goes to report.
    void LoadHotkeys(const QString& path, const mainwindow::StepReporter& report);
    // The same with no one to ask, safe on a thread of its own: false at the
    // first failing step or repeated key (see mainwindow::LoadsQuietly).
    bool LoadHotkeysQuietly(const QString& path);

    // The caption followed by a Tab and the key text of its command ("&Find..."
    // finds the command Find, in any case); a lone Tab for a command listed
    // without a key; the caption unchanged when the command has no record.
    // With hotkeyOnly, only the key text (empty when there is none).
    QString CaptionWithHotkey(const QString& caption, bool hotkeyOnly) const;

    // Runs the command bound to the key (virtual-key code and Shift mask 1
    // Shift, 2 Ctrl, 4 Alt). Unless the dispatcher answers true, keyCode
    // becomes 0: the key is used up. A key without a binding is left alone.
    void DispatchHotkey(int& keyCode, int shift, const Dispatcher& dispatch) const;

    // The record bound to a key text (case ignored), or null.
    const clsHotkey* Binding(const QString& keyText) const { return m_table.Item(keyText); }
    // The records in file order, positions from 1.
    const KeyedRecords<clsHotkey>& Table() const { return m_table; }

    // The order of the file's lines and of the caption lookup: ascending
    // command names, case ignored.
    static bool CommandOrder(const QString& a, const QString& b) { return a.toUpper() < b.toUpper(); }

    // The record of one line of the file.
    static clsHotkey ParseLine(const QString& line);

    // A hot-key file (Hotkeys.dat, and the defaults Hotkeys.def) as
    // modMain::ReadDataFile reads it: damaged where a line that is not blank
    // is no whole tag naming a key text or a command, as a file cut short or
    // written over leaves it.
    static modMain::DataFileKind FileKind(const QString& what = QStringLiteral("hot-key file"));

    // The key text of a key with its modifiers (Shift mask: 1 Shift, 2 Ctrl,
    // 4 Alt): "Ctrl", "Alt", "Shift" as held, in that order, then the key's
    // name, joined by "+", as in "Ctrl+Shift+F5".
    static QString KeyText(int keyCode, int shift);

private:
    void rebuildIndex();

    KeyedRecords<clsHotkey> m_table;
    // Records with their upper-case command, in ascending order of it, for the
    // caption lookup, whatever order the file had.
    std::vector<std::pair<QString, const clsHotkey*>> m_byAction;
};
