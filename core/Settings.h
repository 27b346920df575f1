#pragma once

#include "platform/Registry.h"
#include "platform/Resources.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace modMain {

// A settings section: either its name, or the number of the program's
// string resource whose text is the name (2000 "General", 2020 the
// program's window section, ...).
class RegSection {
public:
    RegSection(int resourceId) : m_id(resourceId) {}
    RegSection(const QString& name) : m_name(name), m_isName(true) {}
    RegSection(const char* name) : m_name(QString::fromUtf8(name)), m_isName(true) {}

    // The section's name; a number without a string resource throws
    // VbError 326.
    QString name(platform::Program program) const;

private:
    int m_id = 0;
    QString m_name;
    bool m_isName = false;
};

// Binds the settings store to a program's own key and string table. The main
// program's key is bound until a companion program binds its own at start.
void BindSettings(platform::Program program);
platform::Program SettingsProgram();

// The program's key below HKEY_CURRENT_USER, with its trailing "\".
QString ProgramKey(platform::Program program);

// Reads a value of the program's settings (root 0) or, with another root, of
// the full key path Key below that root. A missing key or value gives
// Default as text; a text, read whole whatever its length, is cut at its first
// NUL; a REG_DWORD reads as "&h" and eight hexadecimal digits (in the main
// program and the FTP client); other types read as "".
QString GetRegEntry(const RegSection& Key, const QString& ValueName, const QVariant& Default = QString(),
                    platform::HKEY root = 0);

// Writes Data as a text value, creating the key; numbers are written as
// their decimal text, an empty text as one blank. True when written.
bool SaveRegEntry(const RegSection& Key, const QString& ValueName, const QVariant& Data,
                  platform::HKEY root = 0);

// Runs the writes as one batch: reads see them at once, and the settings
// file is written once, by the thread that writes the program's settings,
// without waiting for it (a write waits for the disk, and a few seconds at
// most for another program's lock). Empty when the write was handed over;
// otherwise why not (the file or its folder cannot be written, or a write
// handed over earlier failed), in words that name the file.
QString SaveRegEntries(const std::function<void()>& writes);
// Waits, ten seconds at most, for the settings written so far to be in
// their file, as an ending must; empty when they are, otherwise why not.
QString WaitForSettingsWrites();

// When the program's settings file is damaged: keeps a copy of it, writes
// back what could be read, and returns the words that tell the user so,
// naming the copy. Empty when the file was sound (so the user hears of a
// damage once).
QString SetAsideDamagedSettings();
// When the program's settings file is there but cannot be read (another
// user's, no permission, a folder at its name): the words that tell the user
// so, naming the file and why. Empty when it can be read or is missing.
QString UnreadableSettings();
// Tells the user, in a message box, of a settings file that cannot be read
// or else of a damaged one (set aside as above).
void ReportUnsoundSettings();

// The file that holds the program's settings.
QString SettingsFile();

// Deletes the program's whole key; companion programs' keys stay.
void DeleteSettings();

// The recent web addresses, newest first, joined by ";".
QString GetMRURLs();

// Puts an address first in the recent web addresses.
void UpdateMRURLs(const QString& sURL);

// The text form of a value as the store writes and returns it: a text
// unchanged, a number as its decimal text with a point, a truth value as "1"
// or "0".
QString SettingText(const QVariant& value);

} // namespace modMain
