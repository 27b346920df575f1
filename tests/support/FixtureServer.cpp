/*
 * Runs a fixture script with the system Python and reads its standard output until the "PORT <n>"
 * line arrives, storing the port; kill() or the destructor ends the process and waits for it to
 * finish.
 */
#include "FixtureServer.h"

#include "TestEnvironment.h"

#include <QDeadlineTimer>

FixtureServer::FixtureServer(const QString& script, const QStringList& arguments) {
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    QStringList{testenv::sourceDir() + QStringLiteral("/support/fixtures/") + script} +
                        arguments);
    QDeadlineTimer deadline(testenv::kWaitMs);
    QByteArray output;
    // Stops at the deadline or when the script exits; if no port line came, m_port stays 0, so
    // started() is false.
    while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
        if (!m_process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            continue;
        output += m_process.readAllStandardOutput();
        const qsizetype end = output.indexOf('\n');
        if (end >= 0 && output.startsWith("PORT ")) {
            // For "PORT 40123\n", end is 10 and mid(5, 5) gives "40123".
            m_port = quint16(output.mid(5, end - 5).trimmed().toUInt());
            return;
        }
    }
}

FixtureServer::~FixtureServer() {
    kill();
}

void FixtureServer::kill() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(testenv::kWaitMs);
}
