/*
 * Shows the task list in a three-column tree (summary, due date, file) with one top-level item per
 * TaskRecord, and runs the Tasks... commands on it. SetTasks fills the list from records, and
 * Tasks reads them back. Tasks keeps the priority and completed numbers as they were read whenever
 * the list still shows them the same way. Adding and editing go through the frmTask dialog; an
 * edited task is removed and inserted again where its due date sorts. Model changes are gathered
 * into one TasksChanged signal, which SetTasks does not raise while it fills.
 */
#include "panes/TasksPane.h"

#include "controls/IconMenu.h"
#include "core/ProgramPath.h"
#include "core/TextHelpers.h"
#include "options/frmTask.h"
#include "platform/UiSeam.h"
#include "platform/VbConvert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Column 0 of each item carries these roles: the notes, the priority icon's key, and the raw
// numbers read from the file.
constexpr int kNotesRole = Qt::UserRole;
constexpr int kIconRole = Qt::UserRole + 1;
// The priority and completed values as read from the file.
constexpr int kReadPriorityRole = Qt::UserRole + 2;
// Only SetTasks sets these two roles. Items made by the dialog have none, so Tasks uses the list's
// own values for them.
constexpr int kReadCompletedRole = Qt::UserRole + 3;

// Priority 2, and any number other than 1 or 3, gets an empty key and so no icon.
QString priorityIcon(int priority) {
    switch (priority) {
    case 1:
        return QStringLiteral("exclamation");
    case 3:
        return QStringLiteral("downarrow");
    default:
        return QString();
    }
}

void setPriorityIcon(QTreeWidgetItem* item, int priority) {
    const QString key = priorityIcon(priority);
    item->setData(0, kIconRole, key);
    item->setIcon(0, key.isEmpty() ? QIcon() : QIcon(modMain::ImageFile(key)));
}

// Reads the priority back from the icon key, so an item without an icon counts as 2; a file
// priority of 7 shows no icon and reads as 2 here.
int priorityOf(const QTreeWidgetItem* item) {
    const QString key = item->data(0, kIconRole).toString();
    return key == u"exclamation" ? 1 : key == u"downarrow" ? 3 : 2;
}

QTreeWidgetItem* newItem(const QString& subject, bool completed, int priority, const QString& due,
                         const QString& file, const QString& notes) {
    auto* item = new QTreeWidgetItem({subject, due, file});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, completed ? Qt::Checked : Qt::Unchecked);
    setPriorityIcon(item, priority);
    item->setData(0, kNotesRole, notes);
    return item;
}

} // namespace

TasksPane::TasksPane(QTreeWidget* list, TasksPaneContext context)
    : QObject(list), m_list(list), m_c(std::move(context)) {
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({tr("Summary"), tr("Due Date"), tr("File")});
    m_list->setHeaderHidden(false);
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setSectionsClickable(false); // flat header
    m_list->setColumnWidth(0, 90);
    m_list->setColumnWidth(1, 60);
    // Mouse events reach the viewport, not the tree itself, so the filter is installed there.
    m_list->viewport()->installEventFilter(this);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this,
            [this] { TasksCommand(QStringLiteral("TasksDefaultCommand")); });
    // One notice after a change, however many rows it moved (an edit removes and inserts).
    const auto changed = [this] {
        if (m_filling || m_changePending)
            return;
        m_changePending = true;
        // The zero-delay timer fires after the current event is handled. A dialog edit, which
        // deletes one row and inserts another, therefore raises TasksChanged once.
        QTimer::singleShot(0, this, [this] {
            m_changePending = false;
            emit TasksChanged();
        });
    };
    QAbstractItemModel* model = m_list->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model, &QAbstractItemModel::dataChanged, this, changed);
}

void TasksPane::SetTasks(const QList<TaskRecord>& tasks) {
    m_filling = true;
    m_list->clear();
    QList<QTreeWidgetItem*> items;
    for (const TaskRecord& t : tasks) {
        // The item is made with priority 2, and setPriorityIcon then replaces the icon with the
        // one for the file's own priority.
        QTreeWidgetItem* item = newItem(t.Subject, t.Completed == 1, 2, t.DueDate, t.File, t.Notes);
        // An unknown priority leaves the item without an icon.
        setPriorityIcon(item, t.Priority);
        item->setData(0, kReadPriorityRole, int(t.Priority));
        item->setData(0, kReadCompletedRole, int(t.Completed));
        items.append(item);
    }
    m_list->addTopLevelItems(items);
    m_filling = false;
}

QList<TaskRecord> TasksPane::Tasks() const {
    QList<TaskRecord> tasks;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        TaskRecord t;
        t.Subject = item->text(0);
        t.Completed = item->checkState(0) == Qt::Checked ? 1 : 0;
        t.Priority = qint16(priorityOf(item));
        // A value the list shows the same way as the one read stays as read.
        const QVariant readPriority = item->data(0, kReadPriorityRole);
        const QVariant readCompleted = item->data(0, kReadCompletedRole);
        // For example, a read priority of 5 has no icon; as long as the user leaves it without
        // one, 5 is written back. Setting it to high gives the icon "exclamation", which no longer
        // matches, so 1 is written. A read completed value of 7 shows unchecked and is kept as 7
        // while the item stays unchecked.
        if (readPriority.isValid() &&
            priorityIcon(readPriority.toInt()) == item->data(0, kIconRole).toString())
            t.Priority = qint16(readPriority.toInt());
        if (readCompleted.isValid() && (readCompleted.toInt() == 1) == (t.Completed == 1))
            t.Completed = qint16(readCompleted.toInt());
        t.DueDate = item->text(1);
        t.File = item->text(2);
        t.Notes = item->data(0, kNotesRole).toString();
        tasks.append(t);
    }
    return tasks;
}

// Builds a sortable key from "MM/DD/YY": a century flag, then YY, then MM/DD. "03/15/98" gives
// "09803/15"; "01/02/05" gives "10501/02", which sorts after it because years below 60 get "1". An
// empty date gives "1".
QString TasksPane::DueDateKey(const QString& dueDate) {
    if (dueDate.isEmpty())
        return QStringLiteral("1");
    const QString year = modMain::TrimBlanks(dueDate.mid(6, 2));
    return (platform::Val(year) < 60 ? QStringLiteral("1") : QStringLiteral("0")) + year + dueDate.left(5);
}

// A linear walk that stops at the first item whose key is greater, so a task lands after any tasks
// with the same date.
int TasksPane::InsertionIndex(const QString& dueDate) const {
    const QString due = modMain::TrimBlanks(dueDate);
    if (due.isEmpty())
        return 0; // a task without a due date goes first
    const QString key = DueDateKey(due);
    int index = 0;
    while (index < m_list->topLevelItemCount() && key >= DueDateKey(m_list->topLevelItem(index)->text(1)))
        ++index;
    return index;
}

QTreeWidgetItem* TasksPane::selectedTask() const {
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

bool TasksPane::warnNoTask() const {
    platform::MsgBox(tr("Please highlight a task."), platform::vbExclamation);
    return false;
}

void TasksPane::TasksCommand(const QString& command) {
    QTreeWidgetItem* selected = selectedTask();
    if (command == u"TasksAdd") {
        showTaskDialog(nullptr);
    } else if (command == u"TasksDefaultCommand") {
        // Uses the point where the first click of the double click was released. Over empty space
        // this opens an Add dialog rather than the selected task.
        QTreeWidgetItem* hit = m_list->itemAt(m_lastRelease);
        showTaskDialog(hit && selected ? selected : nullptr);
    } else if (command == u"TasksProperties") {
        selected ? showTaskDialog(selected) : void(warnNoTask());
    } else if (command == u"TasksDelete") {
        // Deleting the item removes its row; rowsRemoved then raises the change notice.
        if (selected)
            delete selected;
        else
            warnNoTask();
    } else if (command == u"TasksMarkComplete" || command == u"TasksMarkIncomplete") {
        if (selected)
            selected->setCheckState(0, command == u"TasksMarkComplete" ? Qt::Checked : Qt::Unchecked);
    } else if (m_c.runPlugin) {
        m_c.runPlugin(command);
    }
}

void TasksPane::showTaskDialog(QTreeWidgetItem* existing) {
    frmTask dialog(m_c.owner);
    dialog.Load();
    if (existing) {
        dialog.txtSubject->setText(existing->text(0));
        dialog.chkCompleted->setChecked(existing->checkState(0) == Qt::Checked);
        // priorityOf returns 1 to 3, which maps to combo indexes 0 to 2.
        dialog.cboPriority->setCurrentIndex(priorityOf(existing) - 1);
        dialog.txtDueDate->setText(existing->text(1));
        dialog.txtFile->setText(existing->text(2));
        dialog.txtNotes->setPlainText(
            existing->data(0, kNotesRole).toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    dialog.setWindowTitle(existing ? tr("Task Properties") : tr("Add Task"));
    platform::ui().execDialog(dialog);
    if (!dialog.ChangesSaved)
        return;
    // The old item goes before InsertionIndex runs, so its own due date does not count in the
    // walk; for an added task existing is null and the delete does nothing.
    delete existing;
    const QString due = modMain::TrimBlanks(dialog.txtDueDate->text());
    QTreeWidgetItem* item =
        newItem(modMain::TrimBlanks(dialog.txtSubject->text()), dialog.chkCompleted->isChecked(),
                dialog.cboPriority->currentIndex() + 1, due, modMain::TrimBlanks(dialog.txtFile->text()),
                modMain::TrimBlanks(dialog.txtNotes->toPlainText().replace(u'\n', QStringLiteral("\r\n"))));
    // The notes get CR LF back here, the reverse of the LF conversion that filled the box.
    m_list->insertTopLevelItem(InsertionIndex(due), item);
}

void TasksPane::showPopupMenu() {
    if (!m_c.iconMenu || !m_c.popupMenu)
        return;
    // The entries that act on a selected task are passed `none`.
    const bool none = selectedTask() == nullptr;
    clsMenus& menus = m_c.iconMenu->Menus();
    menus.Clear();
    std::shared_ptr<clsMenu> menu = menus.Add(QString());
    menu->Add(QStringLiteral("TasksAdd"), tr("&Add Task"), QString(), QStringLiteral("note"));
    menu->Add(QStringLiteral("TasksDelete"), tr("&Delete Task"), QStringLiteral("Del"),
              QStringLiteral("delete"), false, false, none);
    menu->Add(QStringLiteral("Bar1"), QStringLiteral("-"));
    menu->Add(QStringLiteral("TasksProperties"), tr("Task &Properties"), QString(),
              QStringLiteral("properties"), false, false, none);
    menu->Add(QStringLiteral("Bar2"), QStringLiteral("-"));
    menu->Add(QStringLiteral("TasksMarkComplete"), tr("Mark Task as &Complete"), QString(),
              QStringLiteral("clipboardcheck"), false, false, none);
    menu->Add(QStringLiteral("TasksMarkIncomplete"), tr("Mark Task as &Incomplete"), QString(),
              QStringLiteral("clipboard"), false, false, none);
    m_c.popupMenu();
}

bool TasksPane::eventFilter(QObject* watched, QEvent* event) {
    // A left release stores the point that TasksDefaultCommand looks up, and a right release opens
    // the popup menu. Every event is still passed on to the base class.
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            m_lastRelease = mouse->position().toPoint();
        else if (mouse->button() == Qt::RightButton)
            showPopupMenu();
    }
    return QObject::eventFilter(watched, event);
}
