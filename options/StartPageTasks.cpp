#include "options/StartPageTasks.h"

namespace options {

QString StartPageTasks::Heading() const {
    const QString heading = QStringLiteral("Incomplete Tasks  ");
    return MoreTasks ? QStringLiteral("First Five ") + heading : heading;
}

StartPageTasks ListIncompleteTasks(const std::vector<TaskRecord>& records) {
    StartPageTasks tasks;
    for (const TaskRecord& record : records) {
        if (record.Completed != 0)
            continue;
        if (int(tasks.lines.size()) < StartPageTasks::kLines)
            tasks.lines.push_back(record);
        else
            tasks.MoreTasks = true;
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
