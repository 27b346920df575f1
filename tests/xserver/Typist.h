#pragma once

#include "tests/support/TestEnvironment.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

namespace xservertest {

// A typist at the server's keyboard (its test extension, through xdotool):
// each key goes to the native window that has the keyboard when the server
// takes it.
class Typist {
public:
    // Types beside the test, which stays free to handle what comes; Enter
    // after the text when asked.
    void Start(const QString& text, bool enter = false) {
        const QString script = QStringLiteral("xdotool type --delay 20 \"$1\"") +
                               (enter ? QStringLiteral(" && xdotool key Return") : QString());
        m_xdotool.start(QStringLiteral("sh"), {QStringLiteral("-c"), script, QStringLiteral("sh"), text});
    }
    // Runs one xdotool command line (clicks, keys and text in a row) beside
    // the test.
    void StartCommands(const QStringList& arguments) {
        m_xdotool.start(QStringLiteral("xdotool"), arguments);
    }
    // The same while the program handles nothing.
    bool CommandsNow(const QStringList& arguments) {
        StartCommands(arguments);
        m_xdotool.waitForFinished(testenv::kWaitMs);
        return Succeeded();
    }
    // Types while the program handles nothing: every key waits in the
    // server's queue or the program's until the program looks again.
    bool TypeNow(const QString& text, bool enter = false) {
        Start(text, enter);
        m_xdotool.waitForFinished(testenv::kWaitMs);
        return Succeeded();
    }
    bool Running() const { return m_xdotool.state() != QProcess::NotRunning; }
    bool Succeeded() const {
        return !Running() && m_xdotool.exitStatus() == QProcess::NormalExit && m_xdotool.exitCode() == 0;
    }
    std::string Error() {
        return (QString::fromLocal8Bit(m_xdotool.readAllStandardError()) + m_xdotool.errorString())
            .toStdString();
    }

private:
    QProcess m_xdotool;
};

} // namespace xservertest
