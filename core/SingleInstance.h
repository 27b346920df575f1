#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <future>

class QSocketNotifier;

// One running main program per user. The first instance holds a lock on a
// file (the system lets go of it when the process ends, however it ends) and
// listens on a local socket, both in the user's own runtime folder; a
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

    // Takes the lock and opens the socket on a thread of its own, so that
    // the work is done while the caller goes on (the application object is
    // built meanwhile); anotherIsRunning() then takes the outcome. Needs no
    // application object.
    void ClaimAhead();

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

    // Lets go of the lock and stops listening, so that a later start runs
    // as the one instance: for a process whose main window has gone.
    void Release();

private:
    // What a start found: the lock held by another instance, or taken by
    // this one with its listening socket (-1 when it could not listen), or
    // no private place for them (the start runs on its own).
    struct Claim {
        enum Outcome { Alone, Taken, Held } outcome = Alone;
        int lockFd = -1;
        int serverFd = -1;
    };

    void answerConnections();
    void readRequest(QSocketNotifier* connection, QByteArray& received);
    void answer(QSocketNotifier* connection, const QByteArray& line);
    QString socketPath() const;
    static Claim claim(const QString& socket);

    QString m_key;
    std::future<Claim> m_ahead;
    int m_lockFd = -1;
    // The listening socket, watched on the event loop; null when not listening.
    QSocketNotifier* m_listener = nullptr;
    Activator m_activator;
};
