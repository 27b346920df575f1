#pragma once

#include "mainwindow/LoaderSteps.h"

#include <QList>
#include <QString>

namespace mainwindow {

// The records of a keyed data file whose key an earlier record already has.
// A loader skips them, goes on with the file, and reports them once when the
// file is read: naming the file and the lines, so that the user can mend it,
// instead of one dialog per line.
class RepeatedRecords {
public:
    explicit RepeatedRecords(QString path) : m_path(std::move(path)) {}

    // Notes a skipped record: its 1-based line and its key.
    void Add(int line, const QString& key) { m_records.append({line, key}); }
    bool IsEmpty() const { return m_records.isEmpty(); }

    // The report of the skipped records: run-time error 457, whose text
    // names the file, the lines and the keys.
    platform::VbError Error() const;

    // Hands the report, if there is one, to the reporter; whatever the answer,
    // what was loaded stays.
    void Report(const StepReporter& report) const;

private:
    struct Record {
        int line;
        QString key;
    };
    QString m_path;
    QList<Record> m_records;
};

} // namespace mainwindow
