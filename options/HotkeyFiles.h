#pragma once

#include "mainwindow/clsHotkey.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The files of the hot-key customisation: the key texts it offers
// ("keystrok.dat"), the shipped defaults ("Hotkeys.def") and the hot-key
// file it writes ("Hotkeys.dat"). Reading failures throw platform::VbError;
// a damaged file is read as modMain::ReadDataFile reads it.
namespace options {

QString KeystrokesFile();
QString HotkeyDefaultsFile();

// Whether a key, as the hot-key files name it, ever reaches a program:
// not Ctrl+Alt with F1 to F12, which switch to a text console.
bool KeyReachesPrograms(const QString& key);

// The key texts offered, in file order: every line that is not blank and
// names a key that reaches a program, untrimmed.
QStringList ReadKeystrokes(const QString& path);

// One entry per line that is not blank, in file order; attributes a line
// lacks are empty.
std::vector<clsHotkey> ReadHotkeyDefaults(const QString& path);

// The line written for an entry (without its line end).
QString HotkeyLine(const clsHotkey& entry);

// Writes the entries in ascending order of their commands, lines ended by
// CR LF, into a new file that then replaces the old one; when anything fails
// the old file stays as it was and the error is thrown. An old file that is
// damaged is kept beside it first: the copy's path comes back ("" when the
// old file was sound or missing).
QString WriteHotkeysFile(const QString& path, std::vector<clsHotkey> entries);

// The outcome of choosing a key for an entry.
enum class KeyChoice {
    Applied, // the entry has the key; entries that held it now have none
    Refused, // a fixed entry holds the key: nothing changed
    Declined // the user kept the key where it was: nothing changed
};

struct KeyChoiceQuestions {
    // Tells that the fixed command holds the key.
    std::function<void(const QString& command)> warnFixed;
    // Asks whether the key moves from the command: true for yes.
    std::function<bool(const QString& command)> askMove;
    // Asks whether the key may be taken from the menu title it opens (Alt
    // and the title's underlined letter): true for yes. None: not asked.
    std::function<bool(const QString& menu)> askMenuKey;
};

// The main menu's title ("File") that Alt and its underlined letter open
// when key is that key ("Alt+F"); empty for every other key.
QString MenuOpenedBy(const QString& key);

// Gives entries[selected] the chosen key. Entries holding the key (other
// than the key remembered for the selected entry, and never "(None)") are
// conflicts: one fixed conflict refuses the choice before anything is asked;
// otherwise each conflict is asked about, and only when all are answered yes
// do they lose the key. A key that opens a menu is asked about first. remembered becomes the chosen key once
// applied.
KeyChoice ChooseKey(std::vector<clsHotkey>& entries, int selected, const QString& chosen, QString& remembered,
                    const KeyChoiceQuestions& questions);

} // namespace options
