#pragma once

#include <QtGlobal>
#include <functional>

namespace modMain {

// How a long piece of work over a text tells its runner how far it is:
// `done` of `total`; false once it is to stop (the work then gives up and
// changes nothing).
using RunProgress = std::function<bool(qint64 done, qint64 total)>;

// The progress of one of `parts` pieces of work done in turn (part 0 the
// first): each fills its share of the one bar.
inline RunProgress PartOf(const RunProgress& progress, int part, int parts) {
    return [&progress, part, parts](qint64 done, qint64 total) {
        return !progress || progress(part * 1000 + (total > 0 ? done * 1000 / total : 0), parts * 1000);
    };
}

// Passes a piece of work's place on to its progress every few tens of
// thousands of characters (reporting costs a call; the runner lets window
// messages run only every few tens of milliseconds anyway).
class ProgressSteps {
public:
    ProgressSteps(const RunProgress& progress, qint64 total) : m_progress(progress), m_total(total) {}

    // The work has reached `done`; false once it is to stop.
    bool At(qint64 done) {
        if (!m_progress || done - m_reported < kStride)
            return true;
        m_reported = done;
        return m_progress(done, m_total);
    }

private:
    static constexpr qint64 kStride = 1 << 16;
    const RunProgress& m_progress;
    qint64 m_total;
    qint64 m_reported = 0;
};

} // namespace modMain
