#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// A change to a page read from the host: the stretch of `removed`
// characters at `at` (0-based, in the host's CR LF text) gives way to
// `text`. A wizard that changes a few places of a page hands back this and
// not the whole page: putting a page of megabytes back, and reading it
// again to see it arrived, would cost what the page costs rather than what
// the change does.
struct PageEdit {
    qsizetype at = 0;
    qsizetype removed = 0;
    QString text;

    // Edits of one page, none overlapping, as the one edit from the first to
    // the end of the last: the page between them is written again as it
    // stands, so the host makes them as one change (one Undo). Edits at one
    // place go in in the order given.
    static PageEdit Spanning(QStringView page, QList<PageEdit> edits);

    // The page with the edit made.
    QString AppliedTo(QStringView page) const;
};
