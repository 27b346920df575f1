#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class frmFTP;
class RemoteSession;

// The FTP client's command dispatcher: every toolbar key, cleaned menu
// caption, context-menu key, double click, drop and shortcut arrives here
// as a command name, compared exactly. Most commands act on the side that
// is active; every request to the server is written to the message log.
// While a command runs (Busy), another one that arrives does nothing.
class FtpCommands {
public:
    FtpCommands(frmFTP& window, RemoteSession& session);

    void ExecuteCommand(const QString& command);

    // The one-line question (caption and proposed text): the answer, or ""
    // when the user cancelled. The question box unless another is set here.
    std::function<QString(const QString& caption, const QString& text)> Ask;

    // The commands that move, show or run files and the transfer settings
    // ("Put File(s)", "Get File(s)", "View", "View in File Viewer",
    // "View Externally", "Execute", "Settings") are handed here, inside
    // the dispatcher's entry and exit. Without a handler they do nothing.
    std::function<void(const QString& command)> TransferCommand;

    // The commands that a handler above takes.
    static const QStringList& TransferCommands();

private:
    // Runs the action; false for the early exits that leave without
    // recomputing the command states.
    bool run(const QString& command);
    void chooseMode(const QString& command);
    bool changeDirectory();
    void cutOrCopy(const QString& command);
    void paste();
    static QString filesStillThere(const QString& cut);
    bool deleteFiles();
    void makeDirectory();
    void moveUp();
    void refresh();
    bool removeDirectory();
    void rename();
    void setView(bool listView);

    void deleteLocal();
    void makeLocalDirectory(const QString& name);
    void makeRemoteDirectory(const QString& name);
    void removeLocalDirectory();
    void renameLocal();
    void renameRemote();
    bool remoteNameFree(const QString& old, const QString& answer) const;
    QString ask(const QString& caption, const QString& text = QString()) const;
    QString selectedLocalFiles() const;
    bool acceptableLocalName(const QString& name) const;
    // Sends one request to the server, logged as "COMMAND - " and the line,
    // then the server's reply and the outcome: "STATUS - <subject> was
    // successfully <done>", or "... was not successfully <done>" as an
    // error line (or a status line where a failure is no error). False
    // when the user ended its wait: the command then sends nothing more.
    bool request(const QString& line, const std::function<bool()>& send, const QString& subject,
                 const QString& done, bool failureIsError);
    void refreshLocalFiles();

    frmFTP& w;
    RemoteSession& m_session;
    // Set when the error reporter's answer leaves the running command.
    bool m_left = false;
};
