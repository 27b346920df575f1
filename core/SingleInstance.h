#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLocalServer;

// One running main program per user. The first instance holds a lock file
// and listens on a local socket, both in the user's own runtime folder; a
// later start finds the lock held, connects and hands the first its command
// line, asking it to open those files and bring its main window forward.
// A lock or socket there that is not the user's own is never used, and the
// far end of the socket must run as the user, so no other local user can
// stand in for the running instance. The running instance
// answers whether it had a window to show, so the caller can tell "activated"
// from "still loading" and run on as a duplicate in the second case.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `key` names the lock and the socket; the default is per user and per
    // settings folder, so separate homes (tests) never meet.
    explicit SingleInstance(const QString& key = defaultKey(), QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString defaultKey();

    // The folder for the lock and the socket: $XDG_RUNTIME_DIR when it is a
    // folder of the user's that nobody else may enter; otherwise such a
    // folder of the program's own in the temporary folder or, when someone
    // else holds that name, in the user's cache folder. Empty when none can
    // be had.
    static QString runtimeFolder();

    // True when another instance holds the lock. Otherwise this process
    // takes the lock and starts listening for later starts.
    bool anotherIsRunning();

    // Asks the running instance to open `arguments` (this start's command
    // line) and show its main window. True when it answered that it will;
    // false when it has no window yet, does not answer within `timeoutMs`,
    // or cannot be reached.
    bool activatePrevious(int timeoutMs = 5000, const QStringList& arguments = {});

    // What the running instance does when asked, given the asking start's
    // arguments: true when it has a main window that takes them.
    using Activator = std::function<bool(const QStringList&)>;
    void setActivator(Activator activator) { m_activator = std::move(activator); }

    bool isListening() const;

private:
    void answerConnection();
    QString socketPath() const;

    QString m_key;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    Activator m_activator;
};
