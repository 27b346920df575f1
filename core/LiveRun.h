#pragma once

#include "core/RunProgress.h"
#include "core/WorkAside.h"
#include "core/WorkInFlight.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QProgressDialog;
class RunInputHold;

namespace modMain {

// A long run over a whole document or list on the main thread (a spell
// check's replacements, a Replace All, a conversion) that keeps the program
// live while it works. The run calls Live as it goes: window messages run
// at its first call and then every half PendingEventsIntervalMs, so the
// windows are drawn and an ending is heard within the interval (sooner when
// the work's next step would carry the wait past the half); a run that goes on past a second shows
// its progress in a window with Cancel. Nothing else edits the document
// beneath the run meanwhile: the keys typed to the windows beneath wait for
// the run's end and then reach them in the order typed, clicks there go
// nowhere (RunInputHold); Escape is the progress window's Cancel, which
// never takes the keyboard from the window beneath. The run holds the window: commands, the
// first activation's questions and documents opened by a later start wait
// for it (WorkInFlight::WhenWindowFree).
//
// An ending (WorkInFlight::StopAll) stops the run, and first calls `keep`,
// which brings the work done so far into the document: the ending keeps
// the document at once, while the run is still on the stack.
class LiveRun {
public:
    // label: what the progress window says the run does. cancellable:
    // whether the window offers Cancel (a run that has begun to change what
    // it cannot take back offers none).
    explicit LiveRun(QString label, std::function<void()> keep = {}, bool cancellable = true);
    ~LiveRun();
    LiveRun(const LiveRun&) = delete;
    LiveRun& operator=(const LiveRun&) = delete;

    // The run has done `done` of `total` (a total of 0: it cannot tell).
    // False once it is to stop: Cancel pressed or the program told to end.
    bool Live(qint64 done, qint64 total);
    // The window's turn while work on a thread of its own goes on (the
    // `between` of RunAside), which has done `done` of `total` so far: its
    // messages run at every call, not paced as Live's are, since the thread
    // works on meanwhile and the turns take nothing from it. Also the turn
    // on either side of one long step of the run that cannot be cut. False
    // once it is to stop.
    bool Waiting(qint64 done = 0, qint64 total = 0);
    // How long the work may go on before the window's turn is due: a step
    // that sizes itself by time (a piece of an edit) ends by then, counting
    // what ran since the last turn before the step began.
    qint64 NsBeforeTurnDue() const;
    // Runs `work`, which touches nothing of the program's windows or
    // documents, on a thread of its own while the window stays live, and
    // gives its result. It offers no Cancel and goes on to its end when the
    // program is told to end: its result is the work to keep.
    template <typename Work> static auto Aside(QString label, Work work) -> decltype(work()) {
        LiveRun live(std::move(label), {}, false);
        return *live.await(std::move(work));
    }
    // The same for work whose result is yet to go in: the window offers
    // Cancel, and Cancel or an ending meanwhile gives nothing (the work
    // still ends on its thread first), so the caller changes nothing.
    template <typename Work>
    static auto AsideUnlessStopped(QString label, Work work) -> std::optional<decltype(work())> {
        LiveRun live(std::move(label));
        auto result = live.await(std::move(work));
        if (live.Stopped())
            return std::nullopt;
        return result;
    }
    // What an ending keeps from here on, before what was to be kept so
    // far: work that goes in over several loop turns brings its whole
    // result into the document at once.
    void KeepFirst(std::function<void()> keep);

    // How a result put in a piece at a time came to its end.
    enum class Pieces { AllIn, Cancelled, Ended };
    // The one way a result goes in over the run's loop turns, a piece a
    // turn: `next` puts the next piece in (the first call begins the edit)
    // and answers how much of `total` is in. An ending meanwhile calls
    // `handRest` at once, which hands what has yet to go in to the ending's
    // keeper (the document's copy, which the kept copy is written from,
    // takes it) without putting it in the window: the ending does not wait
    // for the window to lay out the rest of a large page. `restPut` then
    // gives what puts that rest in the window, kept until the windows need
    // it (PutRestsHandedOver) and dropped with `context`. Once the run
    // has ended, nothing goes in the window: all is handed over at once,
    // `next` never called. Cancel leaves the rest to the caller, to take
    // back or finish.
    Pieces PutInPieces(qint64 total, const std::function<qint64()>& next,
                       const std::function<void()>& handRest, QObject* context,
                       const std::function<std::function<void()>()>& restPut);
    // The windows are to be used again: the ending was called off (the work
    // could not be kept, or the user stayed at a question of the close), or
    // keys typed during the run go in. What runs in pieces handed to the
    // ending goes into the windows now, in the order handed over.
    static void PutRestsHandedOver();
    // The work that calls Live from here on is the part-th of `parts` done
    // in turn: it fills its share of the one bar, which goes up once over
    // the whole run.
    void ShowAsPart(int part, int parts);
    // Whether the run was told to stop, and whether by an ending.
    bool Stopped() const { return m_cancelled || m_ended; }
    bool Ended() const { return m_ended; }

private:
    // Keeps the window live until the work on its thread has ended; an
    // ending or Cancel already waiting is heard even when the work is quick.
    // The result comes back whatever was heard: the caller asks Stopped.
    template <typename Work> auto await(Work work) {
        return RunAside(std::move(work), [this] {
            Waiting();
            return true;
        });
    }
    bool turn(qint64 done, qint64 total);
    void letEventsRun();
    qint64 sinceTurnNs() const;
    int percent(qint64 done, qint64 total) const;
    void showProgress(int percent);

    QString m_label;
    std::function<void()> m_keep;
    bool m_cancellable;
    bool m_cancelled = false;
    bool m_ended = false;
    bool m_started = false;
    int m_part = 0;
    int m_parts = 1;
    QElapsedTimer m_running;
    QElapsedTimer m_sinceEvents;
    qint64 m_turnNs = 0;       // how long the last turn took, as far as it counts
    QElapsedTimer m_sinceStep; // since the work last called Live
    qint64 m_stepNs = 0;       // how long the work's next step is taken to last
    QPointer<QProgressDialog> m_window;
    std::unique_ptr<RunInputHold> m_input;
    WorkInFlight m_work;
};

// A command over a whole document: `build` works out the result, calling
// the progress it is given as it goes and answering false once told to stop;
// `apply` then puts the result in as one edit (one undo step), after a turn
// of the window's. Cancel or an ending while it builds, or in that turn,
// changes nothing: the ending keeps the document as it stood. True once applied.
bool RunWholePage(const QString& label, const std::function<bool(const RunProgress&)>& build,
                  const std::function<void()>& apply);
// The same within a run that goes over more than one document.
bool RunWholePage(LiveRun& live, const std::function<bool(const RunProgress&)>& build,
                  const std::function<void()>& apply);
// The same with a result that goes in over the run's loop turns: `apply`
// answers false when Cancel stopped it (it then took back what it had put
// in), and an ending meanwhile keeps what it keeps first (KeepFirst).
bool RunWholePage(const QString& label, const std::function<bool(const RunProgress&)>& build,
                  const std::function<bool(LiveRun&)>& apply);
bool RunWholePage(LiveRun& live, const std::function<bool(const RunProgress&)>& build,
                  const std::function<bool(LiveRun&)>& apply);

} // namespace modMain
