#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QEvent;

// The input of the program's windows while a run over a whole document goes
// on (LiveRun): nothing may edit the document beneath the run, yet what the
// user types meanwhile is his. Every key typed to a window that was open when
// the run began waits here, in the order typed, and is handed to the widget
// that has that window's keyboard once the run is over; Escape, once the
// progress window shows, is its Cancel. Clicks, wheel turns and drops on
// those windows go nowhere, as they would on windows a modal window blocks.
// A window the run opens (a question it asks, its progress window) takes its
// own input. Keys beyond what any typist sends in a run are refused with a
// beep, never lost in silence.
class RunInputHold : public QObject {
    Q_OBJECT
public:
    // cancel: what Escape does while the progress window shows (empty: a
    // run nothing stops, whose Escape is held as any other key).
    explicit RunInputHold(std::function<void()> cancel);
    ~RunInputHold() override;
    RunInputHold(const RunInputHold&) = delete;
    RunInputHold& operator=(const RunInputHold&) = delete;

    // The progress window shows: from now on Escape typed to the windows
    // beneath is its Cancel.
    void Showing(QWidget* progress);
    // The run is over: once the command that ran it has returned (the
    // event loop's next turn), the keys go, in the order typed, each to the
    // widget that has the keyboard of the window it was typed to, and the
    // hold deletes itself. What the command still does after its run (a
    // selection it sets, a caret it moves) comes before them, and keys that
    // come in meanwhile wait behind them. A run that begins before then
    // takes the waiting keys over, ahead of its own.
    void HandOverOnceReturned();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Held {
        QPointer<QWidget> window;
        std::unique_ptr<QEvent> key;
    };
    void hold(QWidget& typedTo, const QEvent& key);
    void handOver();

    std::function<void()> m_cancel;
    // The windows open when the run began.
    std::vector<QPointer<QWidget>> m_beneath;
    QPointer<QWidget> m_progress;
    bool m_holding = true;
    std::vector<Held> m_keys;
};
