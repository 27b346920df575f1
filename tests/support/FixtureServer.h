#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A test server from tests/support/fixtures, run with the system Python
// (which has pyftpdlib) on 127.0.0.1 and a port the kernel picks. The
// script prints "PORT <n>" once it listens; the server is killed with the
// fixture.
class FixtureServer {
public:
    FixtureServer(const QString& script, const QStringList& arguments);
    ~FixtureServer();

    bool started() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    // Ends the server at once, as a crash or a dropped line would.
    void kill();

private:
    QProcess m_process;
    quint16 m_port = 0;
};
