/*
 * Gathers skipped records and turns them into one error whose text lists the first five lines with
 * their keys and counts the rest.
 */
#include "mainwindow/RepeatedRecords.h"

#include <QStringList>

namespace mainwindow {

namespace {

// Enough lines to find the first ones; the count tells the rest.
constexpr int kListedLines = 5;

} // namespace

platform::VbError RepeatedRecords::Error() const {
    QStringList listed;
    for (qsizetype i = 0; i < m_records.size() && i < kListedLines; ++i)
        listed += QStringLiteral("line %1 (\"%2\")").arg(m_records[i].line).arg(m_records[i].key);
    QString lines = listed.join(QStringLiteral(", "));
    // With seven records, lines one to five are named and " and 2 more" is added.
    if (m_records.size() > kListedLines)
        lines += QStringLiteral(" and %1 more").arg(m_records.size() - kListedLines);
    return platform::VbError(457,
                             QStringLiteral("The file %1 repeats keys that earlier records already have, "
                                            "at %2. Those records were skipped; the rest of the file "
                                            "was loaded.")
                                 .arg(m_path, lines));
}

void RepeatedRecords::Report(const StepReporter& report) const {
    // Nothing is reported when no record was skipped.
    if (!IsEmpty())
        report(Error());
}

} // namespace mainwindow
