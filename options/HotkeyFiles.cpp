/*
 * Reads the offered key texts and the shipped hot-key defaults, writes the hot-key file, and
 * settles conflicts when the user assigns a key. Both readers go through
 * modMain::ReadDataFileLines with a file-kind description and skip blank lines. Writing sorts the
 * entries by command, keeps a damaged old file through KeepDamagedDataFile, then writes the whole
 * text. ChooseKey changes entries and remembered only after every check and question has passed,
 * so Refused and Declined leave both untouched.
 */
#include "options/HotkeyFiles.h"

#include "core/DataFiles.h"
#include "core/FileHelpers.h"
#include "core/ProgramPath.h"
#include "mainwindow/AnsiTextFile.h"
#include "mainwindow/Hotkeys.h"
#include "mainwindow/MainMenu.h"

#include <algorithm>

namespace options {

QString KeystrokesFile() {
    return modMain::ProgramPath() + QStringLiteral("data/keystrok.dat");
}

QString HotkeyDefaultsFile() {
    return modMain::ProgramPath() + QStringLiteral("data/Hotkeys.def");
}

bool KeyReachesPrograms(const QString& key) {
    // The keyboard map of the X desktop turns Ctrl+Alt and a function key
    // into the key that switches to a text console: no window ever gets it.
    constexpr int F1 = 112;
    // The loop compares the trimmed text with Hotkeys::KeyText for each of the twelve function
    // keys with this modifier set, so the match depends on KeyText's exact spelling.
    constexpr int ctrlAlt = 2 | 4;
    const QString text = key.trimmed();
    for (int n = 0; n < 12; ++n) {
        if (text == Hotkeys::KeyText(F1 + n, ctrlAlt))
            return false;
    }
    return true;
}

QStringList ReadKeystrokes(const QString& path) {
    QStringList keys;
    for (const QString& line : modMain::ReadDataFileLines(path, {QStringLiteral("key list"), nullptr})) {
        // Blank lines and console-switching keys are dropped; the kept lines are not trimmed.
        if (!mainwindow::IsBlankLine(line) && KeyReachesPrograms(line))
            keys << line;
    }
    return keys;
}

std::vector<clsHotkey> ReadHotkeyDefaults(const QString& path) {
    std::vector<clsHotkey> entries;
    for (const QString& line :
         modMain::ReadDataFileLines(path, Hotkeys::FileKind(QStringLiteral("hot-key defaults file")))) {
        if (!mainwindow::IsBlankLine(line))
            entries.push_back(Hotkeys::ParseLine(line));
    }
    return entries;
}

QString HotkeyLine(const clsHotkey& entry) {
    // Example: KeyCode "Ctrl+B" and action "Bold" give <HOTKEY KEYCODE="Ctrl+B" ACTION="Bold",
    // then TYPE and IMAGE only when set, then "/>".
    QString line = QStringLiteral("<HOTKEY KEYCODE=\"%1\" ACTION=\"%2\"").arg(entry.KeyCode, entry.action);
    if (entry.Fixed)
        line += QStringLiteral(" TYPE=\"Fixed\"");
    if (!entry.Image.isEmpty())
        line += QStringLiteral(" IMAGE=\"%1\"").arg(entry.Image);
    return line + QStringLiteral("/>");
}

QString WriteHotkeysFile(const QString& path, std::vector<clsHotkey> entries) {
    // The stable sort keeps file order among entries whose commands order equally.
    std::stable_sort(entries.begin(), entries.end(), [](const clsHotkey& a, const clsHotkey& b) {
        return Hotkeys::CommandOrder(a.action, b.action);
    });
    QString text;
    for (const clsHotkey& entry : entries)
        text += HotkeyLine(entry) + QStringLiteral("\r\n");
    // The damaged-file copy is made before the write, which replaces the old text.
    const QString kept = modMain::KeepDamagedDataFile(path, Hotkeys::FileKind());
    modMain::WriteWholeFile(path, text);
    return kept;
}

QString MenuOpenedBy(const QString& key) {
    // Accepts only "Alt+" and one character. That character is compared, ignoring case, with the
    // letter after '&' in each top-level caption, and the first match wins.
    if (key.size() != 5 || !key.startsWith(QLatin1String("Alt+")))
        return QString();
    for (const QString& caption : MainMenu::TopLevelCaptions()) {
        const qsizetype amp = caption.indexOf(u'&');
        if (amp >= 0 && amp + 1 < caption.size() && caption[amp + 1].toUpper() == key[4].toUpper())
            return MainMenu::CommandOfCaption(caption);
    }
    return QString();
}

KeyChoice ChooseKey(std::vector<clsHotkey>& entries, int selected, const QString& chosen, QString& remembered,
                    const KeyChoiceQuestions& questions) {
    std::vector<size_t> conflicts;
    // No conflicts are collected when the key is being removed (NoKey) or is unchanged from the
    // remembered key.
    if (chosen != Hotkeys::NoKey() && chosen != remembered) {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].KeyCode == chosen)
                conflicts.push_back(i);
        }
    }
    // The fixed check runs before any question, so a refusal never follows a yes.
    for (size_t i : conflicts) {
        if (entries[i].Fixed) {
            questions.warnFixed(entries[i].action);
            return KeyChoice::Refused;
        }
    }
    // The menu question is skipped when no callback is given or the key is unchanged.
    if (chosen != remembered && questions.askMenuKey) {
        const QString menu = MenuOpenedBy(chosen);
        if (!menu.isEmpty() && !questions.askMenuKey(menu))
            return KeyChoice::Declined;
    }
    for (size_t i : conflicts) {
        if (!questions.askMove(entries[i].action))
            return KeyChoice::Declined;
    }
    // Keys are cleared only after every answer was yes. The selected entry is set afterwards, so
    // it ends with the key even if it was among the conflicts.
    for (size_t i : conflicts)
        entries[i].KeyCode = Hotkeys::NoKey();
    remembered = chosen;
    // An out-of-range selected still clears the conflicts and updates remembered, but no entry
    // receives the key.
    if (selected >= 0 && selected < int(entries.size()))
        entries[size_t(selected)].KeyCode = chosen;
    return KeyChoice::Applied;
}

} // namespace options
