#pragma once

#include "panes/TaskFile.h"

#include <QObject>
#include <QPoint>
#include <functional>

class IconMenu;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// What the Tasks view borrows of the main window.
struct TasksPaneContext {
    QWidget* owner = nullptr;                      // owner of the task dialog
    IconMenu* iconMenu = nullptr;                  // pop-up menu model
    std::function<void()> popupMenu;               // shows the icon menu at the pointer
    std::function<void(const QString&)> runPlugin; // command names the view does not know
};

// The Tasks view: the task list lvwTasks (check box = completed, icon =
// priority, columns Summary / Due Date / File, notes kept with the item),
// its commands and pop-up menu, and the list's load from and save to the
// task list file.
class TasksPane : public QObject {
    Q_OBJECT
public:
    TasksPane(QTreeWidget* list, TasksPaneContext context);

    QTreeWidget* lvwTasks() const { return m_list; }

    // The list refilled from the records, in file order.
    void SetTasks(const QList<TaskRecord>& tasks);
    // The list's items as records, in list order (priority 2 for an item
    // without an icon). A value read from the file that the list cannot show
    // (priority 7, completed 5) is written back as it was read until the
    // task is changed.
    QList<TaskRecord> Tasks() const;

    // A command name that begins with "Tasks".
    void TasksCommand(const QString& command);

    // Where a task due on dueDate goes so that the list stays ordered by due date (0-based).
    int InsertionIndex(const QString& dueDate) const;
    static QString DueDateKey(const QString& dueDate);

signals:
    // The user changed the list (added, edited, deleted or ticked a task);
    // raised once, after the change, not while the list is filled.
    void TasksChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* selectedTask() const;
    void showTaskDialog(QTreeWidgetItem* existing);
    void showPopupMenu();
    bool warnNoTask() const;

    QTreeWidget* m_list;
    TasksPaneContext m_c;
    QPoint m_lastRelease{-1, -1};
    bool m_filling = false;
    bool m_changePending = false;
};
