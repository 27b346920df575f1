#pragma once

#include "FakeOnlineProbe.h"
#include "FixtureServer.h"
#include "TestEnvironment.h"
#include "projects/shared/clsInternetConnection.h"
#include "tests/core/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

// A pyftpdlib server on 127.0.0.1 with a fresh root folder, a log of the
// commands it received, and a connection logged in to it.
class FtpServerFixture : public ::testing::Test {
protected:
    explicit FtpServerFixture(QStringList extra = {})
        : root(testenv::makeTempDir("ftp-root")), logFile(freshLog()),
          server("ftp_server.py", QStringList{"--root", root, "--log", logFile} + extra) {}

    void SetUp() override {
        ASSERT_TRUE(server.started());
        connection.SetOnlineProbe(probe);
        connection.StatusTextbox = &statusBox;
        ASSERT_TRUE(connection.OpenFtpConnection("127.0.0.1", server.port(), "tester", "secret"));
        statusBox.clear();
    }

    // The command log of this test alone, even after other tests in the
    // same process.
    static QString freshLog() {
        const QString path = testenv::makeTempDir("ftp-log") + "/commands.log";
        QFile::remove(path);
        return path;
    }
    // Ends the server once a transfer has moved `bytes`, as a crash or a
    // dropped line would; serverKilled says whether it came to that.
    void killServerAt(qint64 bytes) {
        QObject::connect(&connection, &clsInternetConnection::BytesTransferred,
                         [this, bytes](qint64, qint64 total, qint64) {
                             if (!serverKilled && total >= bytes) {
                                 serverKilled = true;
                                 server.kill();
                             }
                         });
    }
    // Status texts shown since the last clear.
    QStringList statuses() const {
        QStringList lines = statusBox.toPlainText().split('\n');
        lines.removeAll(QString());
        return lines;
    }
    // The commands the server received, as "CMD argument"; exact keeps the
    // blanks at their ends.
    QStringList commands(bool exact = false) const {
        QFile file(logFile);
        file.open(QIODevice::ReadOnly);
        QStringList result;
        for (const QByteArray& line : file.readAll().split('\n')) {
            // pyftpdlib: "127.0.0.1:port-[user] <- CMD arg"
            const qsizetype arrow = line.indexOf("] <- ");
            if (arrow < 0)
                continue;
            const QString command = QString::fromUtf8(line.mid(arrow + 5));
            result << (exact ? QString(command).remove(QLatin1Char('\r')) : command.trimmed());
        }
        return result;
    }
    void writeFile(const QString& relative, const QByteArray& bytes) {
        const QString path = root + "/" + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A folder of the server's root that only this test uses, made empty
    // and entered: the tests of one process share the root.
    void enterOwnFolder(const QString& name) {
        QDir(root + "/" + name).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(root + "/" + name));
        ASSERT_TRUE(connection.SetCurrentDirectory("/" + name, false));
    }
    // Bytes of every value in an order that no cut or shift keeps.
    static QByteArray bytePattern(qsizetype size) {
        QByteArray bytes(size, '\0');
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char((i * 11 + i / 97) & 0xFF);
        return bytes;
    }
    static QByteArray readAll(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QString root;
    QString logFile;
    FixtureServer server;
    std::shared_ptr<FakeOnlineProbe> probe = std::make_shared<FakeOnlineProbe>(0, false, false);
    QPlainTextEdit statusBox;
    clsInternetConnection connection;
    bool serverKilled = false;
};
