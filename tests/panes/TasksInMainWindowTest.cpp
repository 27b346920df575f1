// The task list file through the real main window: every change is written
// at once, and a file that was not read whole is never written over.
#include "editor/IconListBox.h"
// after the list box, whose type the editor's header needs whole
#include "LoadedWindow.h"
#include "mainwindow/MainWindowControls.h"
#include "options/frmTask.h"
#include "panes/TaskFile.h"
#include "panes/TasksPane.h"
#include "tests/support/FileSystemFixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

TaskRecord task(const QString& subject, qint16 priority = 2, qint16 completed = 0) {
    TaskRecord t;
    t.Subject = subject;
    t.Priority = priority;
    t.Completed = completed;
    return t;
}

QByteArray fileBytes() {
    QFile file(modMain::TaskFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QByteArray& bytes) {
    QFile file(modMain::TaskFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void addTask(panetest::LoadedWindow& w, const QString& subject) {
    w.ui.onDialog([subject](QDialog& d) {
        auto& dialog = static_cast<frmTask&>(d);
        dialog.txtSubject->setText(subject);
        dialog.cmdOK->click();
        return dialog.result();
    });
    w.window.tasksPane()->TasksCommand("TasksAdd");
    QCoreApplication::processEvents();
}

} // namespace

TEST(TasksInMainWindow, ChangesAreWrittenAtOnceAndOddValuesStayAsRead) {
    panetest::LoadedWindow w([] { writeBytes(task("odd", 7, 5).Encode() + task("plain").Encode()); });
    addTask(w, "new");
    QList<TaskRecord> saved = modMain::ReadTaskFile(modMain::TaskFilePath());
    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(saved[0].Subject, "new");
    EXPECT_EQ(saved[1].Priority, 7);
    EXPECT_EQ(saved[1].Completed, 5);
    // Ticking a task's box is a change too.
    w.window.tasksPane()->lvwTasks()->topLevelItem(2)->setCheckState(0, Qt::Checked);
    QCoreApplication::processEvents();
    EXPECT_EQ(modMain::ReadTaskFile(modMain::TaskFilePath())[2].Completed, 1);
    w.window.tasksPane()->lvwTasks()->topLevelItem(0)->setSelected(true);
    w.window.tasksPane()->TasksCommand("TasksDelete");
    QCoreApplication::processEvents();
    EXPECT_EQ(modMain::ReadTaskFile(modMain::TaskFilePath()).size(), 2);
}

TEST(TasksInMainWindow, ADamagedFileIsShownToldOnceAndNeverWrittenOver) {
    const QByteArray damaged = task("first").Encode() + task("second").Encode() + QByteArray(700, 'x');
    panetest::LoadedWindow w([&] { writeBytes(damaged); });
    QStringList damageMessages;
    for (const auto& m : w.ui.messages())
        if (m.prompt.contains("damaged"))
            damageMessages << m.prompt;
    ASSERT_EQ(damageMessages.size(), 1);
    EXPECT_TRUE(damageMessages[0].startsWith("The task list " + modMain::TaskFilePath() + " is damaged"));
    EXPECT_EQ(w.window.tasksPane()->lvwTasks()->topLevelItemCount(), 2);
    addTask(w, "third");
    for (int i = 0; i < 8; ++i)
        w.ui.answer(platform::vbNo);
    w.window.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(fileBytes(), damaged);
}

// The load reads the file but makes no list; the Tasks view's first showing makes it, filled with what
// was read, and its changes are written as before.
TEST(TasksInMainWindow, TheListIsMadeWhenTheViewFirstShowsWithTheTasksTheLoadRead) {
    panetest::LoadedWindow w([] { writeBytes(task("first").Encode() + task("second").Encode()); });
    EXPECT_EQ(w.controls().lvwTasks.Made(), nullptr);
    writeBytes(task("changed on disk since").Encode()); // the list shows what the load read

    w.clickTab("Tasks");
    const QTreeWidget* list = w.controls().lvwTasks.Made();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "first");
    EXPECT_EQ(w.window.tasksPane()->lvwTasks(), list);

    addTask(w, "third");
    EXPECT_EQ(modMain::ReadTaskFile(modMain::TaskFilePath()).size(), 3);
}

// A task list that is not there and cannot be made (its folder takes no new
// file) is told as such, not as a list that cannot be read; holding nothing
// to keep, it takes the tasks added once its folder takes files again.
TEST(TasksInMainWindow, AMissingListThatCannotBeMadeIsToldSoAndLaterTasksAreWritten) {
    panetest::LoadedWindow w;
    const QString config = QFileInfo(modMain::TaskFilePath()).absolutePath();
    ASSERT_TRUE(QFile::remove(modMain::TaskFilePath()));
    ASSERT_TRUE(QFile::setPermissions(config, QFile::ReadOwner | QFile::ExeOwner));
    const auto before = w.ui.messages().size();
    {
        const testenv::ReadingByPermissions asAnOrdinaryUser;
        static_cast<MainWindowLoadTarget&>(w.window).LoadTasks();
    }
    ASSERT_TRUE(QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_EQ(w.ui.messages().size(), before + 1);
    const QString told = w.ui.messages().back().prompt;
    EXPECT_TRUE(told.startsWith("The task list " + modMain::TaskFilePath() +
                                " does not exist and could not be made: Permission denied"))
        << told.toStdString();
    EXPECT_FALSE(told.contains("cannot be read")) << told.toStdString();
    addTask(w, "after");
    ASSERT_EQ(modMain::ReadTaskFile(modMain::TaskFilePath()).size(), 1);
    EXPECT_EQ(modMain::ReadTaskFile(modMain::TaskFilePath())[0].Subject, "after");
}
