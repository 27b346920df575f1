#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

// One running main program per user. The first instance holds a lock file
// and listens on a local socket; a later start finds the lock held, connects
// and asks the first to bring its main window forward. The running instance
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

    // True when another instance holds the lock. Otherwise this process
    // takes the lock and starts listening for later starts.
    bool anotherIsRunning();

    // Asks the running instance to show its main window. True when it
    // answered that it did; false when it has none yet, does not answer
    // within `timeoutMs`, or cannot be reached.
    bool activatePrevious(int timeoutMs = 5000);

    // What the running instance does when asked: returns true when a main
    // window was found and brought forward.
    void setActivator(std::function<bool()> activator) { m_activator = std::move(activator); }

    bool isListening() const;

private:
    void answerConnection();

    QString m_key;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    std::function<bool()> m_activator;
};
