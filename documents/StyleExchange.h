#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Editing a STYLE value in the style-sheet editor: the value goes to it
// through the exchange file "~tqstyle.tmp" in the shared data folder, the
// editor runs in its single-line mode while the main window waits, and what
// the file holds afterwards is the new value.
class StyleExchange {
public:
    // Starts the program with the arguments and waits for it to end; false
    // when it could not be started.
    using Runner = std::function<bool(const QString& program, const QStringList& arguments)>;
    // Told the path of a style-sheet editor that is not there.
    using Missing = std::function<void(const QString& program)>;

    StyleExchange(QString dataFolder, QString programFolder, Runner run, Missing missing);

    // The edited value, without blanks or line ends at its ends. Whatever
    // fails, the value handed in comes back (trimmed), and no exchange file
    // is left behind.
    QString EditStyle(const QString& StyleText) const;

    QString ExchangeFile() const;
    QString EditorProgram() const;

private:
    QString m_dataFolder;
    QString m_programFolder;
    Runner m_run;
    Missing m_missing;
};
