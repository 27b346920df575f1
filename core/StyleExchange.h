#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

// Editing a STYLE value in the style-sheet editor: the value goes to it
// through the exchange file "~tqstyle.tmp" in the shared data folder, the
// editor runs in its single-line mode beside the calling window, which stays
// live, and what the file holds once it ends is the new value. The main
// program and the image-map editor call it alike; each words its own message
// for an editor that cannot be started.
class StyleExchange {
public:
    // Starts the program with the arguments and calls `ended` once it has
    // ended, never once `context` is gone; false when it could not be
    // started.
    using Runner = std::function<bool(const QString& program, const QStringList& arguments, QObject& context,
                                      std::function<void()> ended)>;
    // Told the path of a style-sheet editor that could not be started.
    using Missing = std::function<void(const QString& program)>;
    // Told the edited value, once the editor has ended.
    using Edited = std::function<void(const QString& value)>;

    StyleExchange(QString dataFolder, QString programFolder, Runner run, Missing missing);
    // The exchange of the running program: the file in ProgramPath, the
    // editor in `programFolder` (with its trailing "/"; empty: beside the
    // running program), started as a windowed program (the keys typed
    // behind the command reach its window).
    static StyleExchange OfRunningProgram(Missing missing, const QString& programFolder = QString());

    // Starts the editor on the value and returns at once. `edited` is told
    // the value the editor leaves, without blanks or line ends at its ends
    // (the value handed in, trimmed, when it saved nothing readable), and no
    // exchange file is left behind; nothing is told once `context` is gone,
    // and the file is then left to the editor still open. False, with
    // nothing told, when the editor could not be started, and when a value
    // is being edited already (the user is told: the two would share the
    // file).
    bool EditStyle(const QString& StyleText, QObject& context, Edited edited) const;
    // Whether a value of this program is out in the editor now.
    static bool Editing() { return !openEdit().isNull(); }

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
    // The context of the value being edited, while one is.
    static QPointer<QObject>& openEdit();
    static QString EditedValue(const QString& exchange, bool handedOver, const QString& value);

    QString m_dataFolder;
    QString m_programFolder;
    Runner m_run;
    Missing m_missing;
};
