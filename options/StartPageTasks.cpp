/*
 * Picks the incomplete tasks the start page lists and supplies its heading and option answers.
 * ListIncompleteTasks fills a StartPageTasks, whose MoreTasks flag then decides what Heading
 * returns.
 */
#include "options/StartPageTasks.h"

namespace options {

QString StartPageTasks::Heading() const {
    const QString heading = QStringLiteral("Incomplete Tasks  ");
    // With more than five incomplete tasks the heading becomes "First Five Incomplete Tasks  ",
    // keeping the two trailing blanks.
    return MoreTasks ? QStringLiteral("First Five ") + heading : heading;
}

StartPageTasks ListIncompleteTasks(const QList<TaskRecord>& records) {
    StartPageTasks tasks;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (records[i].Completed != 0)
            continue;
        if (int(tasks.lines.size()) < StartPageTasks::kLines) {
            tasks.lines.push_back(records[i]);
            // Numbers count every record, completed ones too: with record 1 completed and records
            // 2 and 3 open, the numbers are 2 and 3.
            tasks.recordNumbers.push_back(int(i + 1));
        } else {
            // The sixth and every later incomplete task only sets the flag.
            tasks.MoreTasks = true;
        }
    }
    return tasks;
}

QString StartPageAnswer(int option) {
    switch (option) {
    case 0:
        return QStringLiteral("New");
    case 1:
        return QStringLiteral("NewDocumentWizard");
    case 2:
        return QStringLiteral("Open");
    default:
        return QStringLiteral("New Project");
    }
}

} // namespace options
