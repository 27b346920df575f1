#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Editing a STYLE value in the style-sheet editor: the value goes to it
// through the exchange file "~tqstyle.tmp" in the shared data folder, the
// editor runs in its single-line mode while the calling window waits, and
// what the file holds afterwards is the new value. The main program and the
// image-map editor call it alike; each words its own message for an editor
// that cannot be started.
class StyleExchange {
public:
    // Starts the program with the arguments and waits for it to end; false
    // when it could not be started.
    using Runner = std::function<bool(const QString& program, const QStringList& arguments)>;
    // Told the path of a style-sheet editor that could not be started.
    using Missing = std::function<void(const QString& program)>;

    StyleExchange(QString dataFolder, QString programFolder, Runner run, Missing missing);
    // The exchange of the running program: the file in ProgramPath, the
    // editor in `programFolder` (with its trailing "/"; empty: beside the
    // running program), started and waited for by RunAndWait.
    static StyleExchange OfRunningProgram(Missing missing, const QString& programFolder = QString());

    // The edited value, without blanks or line ends at its ends. Whatever
    // fails, the value handed in comes back (trimmed), and no exchange file
    // is left behind.
    QString EditStyle(const QString& StyleText) const;

    QString ExchangeFile() const;
    QString EditorProgram() const;

    // The file's value: UTF-8, or Windows-1252 for bytes that are no UTF-8,
    // so nothing a program wrote there is lost. Fails with platform::VbError
    // 53 for a missing file, 75 for one that is no regular file, 70 for one
    // that may not be read.
    static QString ReadExchangeFile(const QString& path);
    // Writes the value as UTF-8 to a new file that then replaces the old one
    // (a link planted at the name is replaced, never followed). Fails with
    // platform::VbError 75 when the file cannot be written.
    static void WriteExchangeFile(const QString& path, const QString& value);

private:
    QString m_dataFolder;
    QString m_programFolder;
    Runner m_run;
    Missing m_missing;
};
