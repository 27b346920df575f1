#pragma once

#include "panes/TaskFile.h"

#include <QString>
#include <vector>

namespace options {

// What the start page lists of the task file: the first five incomplete
// tasks in file order, and whether more wait behind them.
struct StartPageTasks {
    static constexpr int kLines = 5;
    std::vector<TaskRecord> lines;
    std::vector<int> recordNumbers; // each line's record in the file, from 1
    bool MoreTasks = false;

    // The heading over the task lines.
    QString Heading() const;
};

StartPageTasks ListIncompleteTasks(const QList<TaskRecord>& records);

// The answer word of an option line (0 new document, 1 wizard, 2 open,
// anything else a new project).
QString StartPageAnswer(int option);

} // namespace options
