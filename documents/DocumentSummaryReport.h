#pragma once

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

struct DocumentSummary;

// The Document Summary view's printout: a plain-text report of the page's
// statistics, weight, download times and dependencies, meant for a
// fixed-pitch font (the labels line their values up in one column).
namespace DocumentSummaryReport {

// One row of the dependency list, as the list shows it.
struct Dependency {
    QString name;
    QString size;
    QString status;
};

// What the report reads besides the analysis record.
struct Sources {
    QString fileName;
    int LineCount = 0;
    int TextLen = 0;
    QString baseURL;
    QList<Dependency> dependencies;
    QDateTime createdOn;
    // How the creation time is written.
    QLocale locale = QLocale::system();
};

// The report, every line ended by CR LF.
QString Text(const DocumentSummary& summary, const Sources& sources);

} // namespace DocumentSummaryReport
