#pragma once

class QProgressBar;

namespace modMain {

// How often a long piece of work lets pending window messages run: often
// enough that a Stop or Cancel button answers at once and counters look
// live, seldom enough that drawing the windows never costs more than the
// work itself (one drawing of a transfer window and its log takes longer
// than moving a small file).
inline constexpr int PendingEventsIntervalMs = 100;
// How often RunPendingEventsPaced lets them run: well inside that interval,
// since the turn comes only after the wait or block in hand (a connection
// polls the server up to 10 ms at a time, a listing's block is parsed), and
// a load on the machine stretches both.
inline constexpr int PacedEventsIntervalMs = 45;

// Lets pending window messages run when no caller has let them run for
// PacedEventsIntervalMs; true when they ran. One clock serves every
// caller, so that several of them in one piece of work do not add up.
bool RunPendingEventsPaced();
// Whether RunPendingEventsPaced would let them run now.
bool PendingEventsDue();

// Gives the bar a new value that is drawn when window messages next run.
// QProgressBar::setValue draws at once, and with the bar every other part
// of its window waiting to be drawn, which made each small file of a
// transfer queue draw the whole window twice.
void SetProgressValue(QProgressBar& bar, int value);

} // namespace modMain
