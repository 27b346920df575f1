/*
 * Provides the replaceable task viewer and the small read-only dialog it defaults to.
 * CurrentTaskViewer hands out one shared function object that callers may call or assign a new
 * viewer to, and ShowTaskReadOnly builds a modal dialog with disabled or read-only fields showing
 * each part of a task.
 */
#include "options/TaskViewer.h"

#include "platform/UiSeam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace options {

TaskViewer& CurrentTaskViewer() {
    // Initialised once to the default viewer; returning a reference lets another dialog be
    // installed for every later caller.
    static TaskViewer viewer = ShowTaskReadOnly;
    return viewer;
}

void ShowTaskReadOnly(const TaskRecord& task, QWidget* owner) {
    // The dialog lives on the stack and owns every widget created with it as parent, so all are
    // freed when the function returns.
    QDialog dialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint);
    dialog.setObjectName(QStringLiteral("frmTask"));
    dialog.setWindowTitle(QStringLiteral("Task Properties [Read-only]"));
    auto* form = new QFormLayout(&dialog);
    const auto line = [&](const QString& label, const QString& text, const char* name) {
        auto* edit = new QLineEdit(text, &dialog);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        form->addRow(label, edit);
    };
    line(QStringLiteral("&Subject:"), task.Subject, "txtSubject");
    auto* completed = new QCheckBox(QStringLiteral("&Completed"), &dialog);
    completed->setObjectName(QStringLiteral("chkCompleted"));
    // Only the value 1 shows as completed; any other number leaves the box clear.
    completed->setChecked(task.Completed == 1);
    completed->setEnabled(false);
    form->addRow(QString(), completed);
    auto* priority = new QComboBox(&dialog);
    priority->setObjectName(QStringLiteral("cboPriority"));
    priority->addItems({QStringLiteral("High"), QStringLiteral("Normal"), QStringLiteral("Low")});
    // Priorities 1 to 3 map to indexes 0 to 2, so 3 shows "Low"; any other value selects nothing.
    priority->setCurrentIndex(task.Priority >= 1 && task.Priority <= 3 ? task.Priority - 1 : -1);
    priority->setEnabled(false);
    form->addRow(QStringLiteral("&Priority:"), priority);
    line(QStringLiteral("&Due date:"), task.DueDate, "txtDueDate");
    line(QStringLiteral("&File:"), task.File, "txtFile");
    auto* notes = new QPlainTextEdit(task.Notes, &dialog);
    notes->setObjectName(QStringLiteral("txtNotes"));
    notes->setReadOnly(true);
    form->addRow(QStringLiteral("&Notes:"), notes);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* done = buttons->addButton(QStringLiteral("&Done"), QDialogButtonBox::AcceptRole);
    done->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    form->addRow(buttons);
    // Runs modally through the platform's UI seam and returns once Done or the close button ends
    // the dialog.
    platform::ui().execDialog(dialog);
}

} // namespace options
