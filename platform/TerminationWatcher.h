#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

// Turns SIGTERM and SIGHUP (what a logout or a closed terminal sends) into
// the Qt signal terminationRequested on the thread that made the watcher,
// so that a program can keep its unsaved work before it ends. The signal
// handler only writes the signal's number into a socket pair; the notifier
// reads it in the event loop. One watcher a process; while it lives the
// two signals no longer end the process by themselves.
class TerminationWatcher : public QObject {
    Q_OBJECT
public:
    explicit TerminationWatcher(QObject* parent = nullptr);
    ~TerminationWatcher() override;

    // Whether the handlers are in place (false when the socket pair could
    // not be made: the signals then end the process as before).
    bool isWatching() const { return m_notifier != nullptr; }

signals:
    void terminationRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace platform
