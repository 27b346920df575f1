#pragma once

#include <QString>
#include <QStringView>

namespace modMain {

// The one stretch in which two texts differ: `removed` characters from
// `start` of the first give way to `text`. A whole page rewritten with a
// few changes goes into the editor as this stretch alone, so the edit takes
// the time of the change, not of the page.
struct ChangedSpan {
    qsizetype start = 0;
    qsizetype removed = 0;
    QString text;
};

// The stretch `after` differs from `before` in, found in one pass over the
// common start and end (each character compared at most once). It never
// starts or ends between a CR and its LF or inside a surrogate pair.
ChangedSpan ChangedSpanOf(QStringView before, QStringView after);

} // namespace modMain
