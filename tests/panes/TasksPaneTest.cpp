/*
 * Checks TasksPane, which shows TaskRecords as rows of a QTreeWidget and runs task commands on the
 * selected row, together with frmTask, the dialog those commands open. ScriptedUi catches each
 * dialog and message, so a handler can fill and confirm the dialog in the user's place. A test
 * fills the pane with SetTasks, selects a row, sends a command and reads the records back with
 * Tasks(). Commands the pane does not handle reach the host's callback.
 */
#include "panes/TasksPane.h"

#include "options/frmTask.h"
#include "platform/UiSeam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using platform::ScriptedUi;

namespace {

// Priority 2 matches dialog index 1, "Normal": priority is the combo index plus one, as the later
// checks show.
TaskRecord task(const QString& subject, const QString& due, qint16 priority = 2) {
    TaskRecord t;
    t.Subject = subject;
    t.DueDate = due;
    t.Priority = priority;
    return t;
}

QStringList subjects(const QTreeWidget& list) {
    QStringList s;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        s << list.topLevelItem(i)->text(0);
    return s;
}

// Fills and confirms the next task dialog.
ScriptedUi::DialogHandler confirm(const QString& subject, const QString& due, int priorityIndex = 1,
                                  QString* captionSeen = nullptr) {
    // The notes are typed with "\n", and the pane stores them as "\r\n". Returning result() tells
    // the caller whether the dialog was accepted.
    return [=](QDialog& d) {
        auto& dialog = static_cast<frmTask&>(d);
        if (captionSeen)
            *captionSeen = dialog.windowTitle();
        dialog.txtSubject->setText(subject);
        dialog.txtDueDate->setText(due);
        dialog.cboPriority->setCurrentIndex(priorityIndex);
        dialog.txtNotes->setPlainText(QStringLiteral("a\nb"));
        dialog.cmdOK->click();
        return dialog.result();
    };
}

// list is declared before pane, so it already exists when pane is built with its address. The
// host's last entry records every command the pane passes on.
struct Pane {
    QTreeWidget list;
    QStringList plugins;
    TasksPane pane{&list, {nullptr, nullptr, {}, [this](const QString& c) { plugins << c; }}};
};

} // namespace

// Priority 7 and Completed 5 are values the list cannot show. The row shows unchecked with no
// icon, yet Tasks() returns both values unchanged. Ticking the box sets Completed to 1 but leaves
// Priority 7.
TEST(TasksPane, ItemsMapOntoRecordsBothWays) {
    Pane p;
    TaskRecord odd = task("odd", "");
    odd.Priority = 7;
    odd.Completed = 5;
    TaskRecord done = task("done", "01/02/03", 1);
    done.Completed = 1;
    done.Notes = "x\r\ny";
    p.pane.SetTasks({done, task("low", "", 3), odd});
    const QList<TaskRecord> back = p.pane.Tasks();
    ASSERT_EQ(back.size(), 3);
    EXPECT_EQ(back[0].Completed, 1);
    EXPECT_EQ(back[0].Priority, 1);
    EXPECT_EQ(back[0].Notes, "x\r\ny");
    EXPECT_EQ(back[1].Priority, 3);
    // Values outside the table are shown as normal and not completed, and
    // written back as they were read until the task changes.
    EXPECT_EQ(p.list.topLevelItem(2)->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(p.list.topLevelItem(2)->icon(0).isNull());
    EXPECT_EQ(back[2].Priority, 7);
    EXPECT_EQ(back[2].Completed, 5);
    p.list.topLevelItem(2)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(p.pane.Tasks()[2].Completed, 1);
    EXPECT_EQ(p.pane.Tasks()[2].Priority, 7);
}

// Rows are ordered by due date, and 12/31/99 comes before 01/01/00, so year 99 sorts before year
// 00. An undated task goes first. A task dated the same as an existing one goes after it. The
// subject "  eve  " is trimmed.
TEST(TasksPane, AddedAndEditedTasksGoToTheirPlaceByDueDate) {
    Pane p;
    p.pane.SetTasks({task("y2k", "01/01/00"), task("later", "05/05/05")});
    ScriptedUi ui;
    QString caption;
    ui.onDialog(confirm("  eve  ", "12/31/99", 1, &caption));
    p.pane.TasksCommand("TasksAdd");
    EXPECT_EQ(caption, "Add Task");
    EXPECT_EQ(subjects(p.list), QStringList({"eve", "y2k", "later"}));
    ui.onDialog(confirm("undated", ""));
    p.pane.TasksCommand("TasksAdd");
    ui.onDialog(confirm("same day", "01/01/00"));
    p.pane.TasksCommand("TasksAdd");
    EXPECT_EQ(subjects(p.list), QStringList({"undated", "eve", "y2k", "same day", "later"}));
    EXPECT_EQ(p.pane.Tasks()[0].Notes, "a\r\nb");

    // Editing row 0 ("undated") to 06/06/06 moves it to the end, and priority index 2 becomes
    // Priority 3.
    p.list.topLevelItem(0)->setSelected(true);
    ui.onDialog(confirm("moved", "06/06/06", 2, &caption));
    p.pane.TasksCommand("TasksProperties");
    EXPECT_EQ(caption, "Task Properties");
    EXPECT_EQ(subjects(p.list), QStringList({"eve", "y2k", "same day", "later", "moved"}));
    EXPECT_EQ(p.pane.Tasks()[4].Priority, 3);
}

// The dialog opens with the record's values: priority 1 shows as index 0, and "\r\n" in the notes
// shows as "\n". Cancel leaves the stored notes with their "\r\n".
TEST(TasksPane, CancellingLeavesTheListAndTheDialogIsPrefilled) {
    Pane p;
    TaskRecord t = task("keep", "02/03/04", 1);
    t.Completed = 1;
    t.File = "/a.html";
    t.Notes = "n1\r\nn2";
    p.pane.SetTasks({t});
    p.list.topLevelItem(0)->setSelected(true);
    ScriptedUi ui;
    ui.onDialog([](QDialog& d) {
        auto& dialog = static_cast<frmTask&>(d);
        EXPECT_EQ(dialog.txtSubject->text(), "keep");
        EXPECT_TRUE(dialog.chkCompleted->isChecked());
        EXPECT_EQ(dialog.cboPriority->currentIndex(), 0);
        EXPECT_EQ(dialog.txtDueDate->text(), "02/03/04");
        EXPECT_EQ(dialog.txtFile->text(), "/a.html");
        EXPECT_EQ(dialog.txtNotes->toPlainText(), "n1\nn2");
        dialog.cmdCancel->click();
        return dialog.result();
    });
    p.pane.TasksCommand("TasksProperties");
    EXPECT_EQ(p.pane.Tasks().size(), 1);
    EXPECT_EQ(p.pane.Tasks()[0].Notes, "n1\r\nn2");
}

// With nothing selected, the three commands give two messages, and the row stays unchecked. An
// unknown command reaches the host callback exactly once.
TEST(TasksPane, CommandsWithoutASelectedTask) {
    Pane p;
    p.pane.SetTasks({task("a", "")});
    ScriptedUi ui;
    p.pane.TasksCommand("TasksDelete");
    p.pane.TasksCommand("TasksProperties");
    p.pane.TasksCommand("TasksMarkComplete");
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].prompt, "Please highlight a task.");
    EXPECT_EQ(p.list.topLevelItem(0)->checkState(0), Qt::Unchecked);
    p.pane.TasksCommand("TasksSomethingElse");
    EXPECT_EQ(p.plugins, QStringList({"TasksSomethingElse"}));

    p.list.topLevelItem(0)->setSelected(true);
    p.pane.TasksCommand("TasksMarkComplete");
    EXPECT_EQ(p.pane.Tasks()[0].Completed, 1);
    p.pane.TasksCommand("TasksMarkIncomplete");
    EXPECT_EQ(p.pane.Tasks()[0].Completed, 0);
    p.pane.TasksCommand("TasksDelete");
    EXPECT_TRUE(p.pane.Tasks().isEmpty());
}

// Only the exact nn/nn/nn shape passes, or an empty text. A month or day of "00" is refused, but
// 13/45 passes, so there is no upper limit. "1a/2b/xx" passes while "ab/cd/00" does not, so the
// parts need not be all digits.
TEST(TaskDialog, DueDateCheck) {
    const std::pair<const char*, bool> cases[] = {
        {"", true},         {"9/16/00", false}, {"09-16-00", false}, {"00/16/00", false}, {"09/00/00", false},
        {"13/45/99", true}, {"1a/2b/xx", true}, {"ab/cd/00", false}, {"09/16/00", true},
    };
    for (const auto& [text, accepted] : cases)
        EXPECT_EQ(frmTask::DueDateAccepted(text), accepted) << text;
}

// A subject of spaces only is refused with a message. An invalid date blocks even Cancel. With the
// date cleared, " x " is accepted.
TEST(TaskDialog, OkNeedsASubjectAndAValidDate) {
    ScriptedUi ui;
    frmTask dialog;
    dialog.Load();
    EXPECT_EQ(dialog.cboPriority->currentIndex(), 1);
    EXPECT_EQ(dialog.cboPriority->currentText(), "Normal");
    dialog.txtSubject->setText("   ");
    dialog.cmdOK->click();
    EXPECT_FALSE(dialog.ChangesSaved);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].prompt, "Please enter a subject.");
    dialog.txtSubject->setText(" x ");
    dialog.txtDueDate->setText("9/16/00");
    dialog.cmdCancel->click(); // an invalid date keeps even Cancel from closing
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[1].prompt, "You have not entered the date in the valid format.\r\n"
                                       "Example (for September 16th, 2000):  09/16/00");
    dialog.txtDueDate->clear();
    dialog.cmdOK->click();
    EXPECT_TRUE(dialog.ChangesSaved);
}

// Text the task file cannot hold is refused with a word, before it would
// be saved as "?"; Western European letters pass.
TEST(TaskDialog, TextATaskCannotStoreIsRefusedBeforeItIsLost) {
    // refusedBox indexes the boxes array below, whose first entry is a null placeholder.
    struct Case {
        const char16_t* subject;
        const char16_t* file;
        const char16_t* notes;
        int refusedBox; // 0 none, 1 subject, 2 file, 3 notes
    };
    // é, € and ü are accepted. CJK characters and the emoji are refused, and focus moves to the
    // box that held them.
    const Case cases[] = {
        {u"Caf\u00e9 \u20ac", u"/web/caf\u00e9.html", u"\u00fcber", 0},
        {u"\u65e5\u672c", u"", u"", 1},
        {u"x", u"/web/\u65e5.html", u"", 2},
        {u"x", u"", u"smile \U0001F600", 3},
    };
    for (const Case& c : cases) {
        ScriptedUi ui;
        frmTask dialog;
        dialog.Load();
        dialog.show();
        dialog.txtSubject->setText(QString::fromUtf16(c.subject));
        dialog.txtFile->setText(QString::fromUtf16(c.file));
        dialog.txtNotes->setPlainText(QString::fromUtf16(c.notes));
        dialog.cmdOK->click();
        const QString subject = QString::fromUtf16(c.subject);
        EXPECT_EQ(dialog.ChangesSaved, c.refusedBox == 0) << subject.toStdString();
        EXPECT_EQ(ui.messages().size(), c.refusedBox == 0 ? 0u : 1u) << subject.toStdString();
        const QWidget* boxes[] = {nullptr, dialog.txtSubject, dialog.txtFile, dialog.txtNotes};
        if (c.refusedBox)
            EXPECT_EQ(dialog.focusWidget(), boxes[c.refusedBox]) << subject.toStdString();
    }
}

// ReadOnly must be set before Load, which then adds the caption suffix, disables the fields, hides
// OK and turns Cancel into the default "&Done". Closing it this way leaves ChangesSaved false.
TEST(TaskDialog, ReadOnlyShowsTheTaskOnly) {
    frmTask dialog;
    dialog.ReadOnly = true;
    dialog.Load();
    EXPECT_EQ(dialog.windowTitle(), "Task Properties [Read-only]");
    EXPECT_FALSE(dialog.txtSubject->isEnabled());
    EXPECT_FALSE(dialog.txtNotes->isEnabled());
    EXPECT_TRUE(dialog.cmdOK->isHidden());
    EXPECT_EQ(dialog.cmdCancel->text(), "&Done");
    EXPECT_TRUE(dialog.cmdCancel->isDefault());
    dialog.cmdCancel->click();
    EXPECT_FALSE(dialog.ChangesSaved);
}
