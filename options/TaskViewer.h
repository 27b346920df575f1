#pragma once

#include "options/TaskFile.h"

#include <functional>

class QWidget;

namespace options {

// Shows one task read-only, modally above owner. The start page calls it for
// a clicked task; the task dialog of the Tasks pane can stand in for the
// small dialog installed by default.
using TaskViewer = std::function<void(const TaskRecord& task, QWidget* owner)>;

TaskViewer& CurrentTaskViewer();

// The default viewer: "Task Properties [Read-only]" with the task's fields
// and a Done button.
void ShowTaskReadOnly(const TaskRecord& task, QWidget* owner);

} // namespace options
