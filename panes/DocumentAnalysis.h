#pragma once

#include "panes/DocumentSummary.h"

#include <QList>
#include <QString>
#include <functional>

class QTreeWidget;

namespace modMain {

// One dependency of the analysed text: a row of the dependency list.
struct DependencyRow {
    QString type;     // "Image", "Anchor", ...
    QString icon;     // small icon key of the main window's image list
    QString value;    // the attribute value as a browser reads it (references decoded), trimmed
    QString position; // "line, column" of the tag's "<" (line from 1, column from 0)
    QString size;     // size text of the file found, "Missing" or "Unknown"
    QString status = QStringLiteral("000 - Unverified");
};

// How far a run over a whole text or list is (done of total), told as it
// goes; false when it is to stop.
using RunProgress = std::function<bool(qint64 done, qint64 total)>;

// Analyses a whole document text (lines joined by CR LF) in one pass:
// resets and fills summary, replaces rows. folder is the document's folder;
// empty for a document never saved, whose relative values are then looked
// up nowhere (only an absolute path is). False for an empty text, and for
// an analysis that `progress` stopped (rows then hold what it had found).
bool AnalyzeDocument(const QString& text, QString& folder, DocumentSummary& summary,
                     QList<DependencyRow>& rows, const RunProgress& progress = {});

// The file on disk a dependency of a page in folder names (folder empty: a
// page never saved, whose relative values name nothing): the value with its
// place ("#...") and query cut off and its %-escapes decoded, below folder,
// or alone when it starts with "/" and there is no folder. Empty for an
// address with a scheme (web, mail, script, file).
QString LocalDependencyPath(const QString& folder, const QString& value);

// The download-time text of a number of seconds: "8.00 seconds",
// "9.26 minutes", "1.50 hours".
QString DownloadTimeText(double seconds);

// The dependency list's rows replaced by these (five columns: type,
// dependency, position, size, status), each with its icon when the list's
// owner gives one by key. False when `progress` stopped the filling (the
// list then holds the rows added so far).
bool FillDependencyList(QTreeWidget* list, const QList<DependencyRow>& rows,
                        const RunProgress& progress = {});

} // namespace modMain
