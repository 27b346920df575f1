#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// The reference files of the programs (the hot keys, the tag database, the
// tag toolbars, the script outline, the special characters, the key names,
// the style properties ...): Windows-1252 text below the data folder, which
// the user may edit and which a crash, a full disk or a stray program may
// have damaged. A damaged file is never taken in silence: the user is told
// which file it is and why, once a run, the program goes on with the copy it
// was shipped with, and nothing writes over the damaged file without keeping
// a copy of it first.
namespace modMain {

// What a kind of data file is, and how its lines tell that it is damaged.
struct DataFileKind {
    // The file for the user: "hot-key file".
    QString what;
    // Why the file's lines (split at CR LF, CR or LF, blank ones included)
    // are no file of the kind, "" when they are one; none: any text is.
    std::function<QString(const QStringList& lines)> damage;
};

// Why the bytes are no file of the kind, "" when they are one: empty (no
// line that is not blank), bytes that no text holds (NUL and the other
// control characters but tab, form feed and line ends), or what the kind's
// check finds.
QString DataFileDamage(const QByteArray& bytes, const DataFileKind& kind);

// The lines of a text, split at CR LF, CR or LF; an end at the very end
// makes no empty last line.
QStringList DataFileLines(const QString& text);

// The copy of a file below the data folder that the program was shipped
// with, when there is one other than the file itself; else "".
QString ShippedCopyOf(const QString& path);

// The text of the data file at path (Windows-1252, as read by
// platform::ReadReferenceFile). A damaged file, and one that cannot be read
// at all (missing, a folder, a pipe, unreadable to the user), is told of
// with why and the text of its sound shipped copy comes back instead; with
// no such copy, the damaged text as far as its reader can take it, or the
// reader's error for a file it could not read. Safe on any thread: off the
// user-interface thread the message waits for it.
QString ReadDataFile(const QString& path, const DataFileKind& kind);

// ReadDataFile's text as DataFileLines.
QStringList ReadDataFileLines(const QString& path, const DataFileKind& kind);

// Before the program writes over the data file at path: when it is damaged,
// its bytes are kept beside it (platform::KeepDamagedCopy) and the copy's
// path comes back; "" for a sound or missing file. Throws platform::VbError
// when the copy cannot be written: then nothing may be written over it.
QString KeepDamagedDataFile(const QString& path, const DataFileKind& kind);

} // namespace modMain
