/*
 * Tests the start page form against task files written to fresh temporary paths. The tests cover
 * which incomplete tasks it lists and under which heading, what it paints, which label is
 * highlighted, and how each way of closing records the show setting and the answer. They also
 * check that a clicked task opens read-only and leaves its file untouched. Helpers build task
 * records, write them as whole encoded records followed by optional trailing bytes, and collect
 * the texts of the visible task lines. Each test sets the program path first, since the painting
 * test loads images/start.jpg from it.
 */
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "core/modGDI.h"
#include "options/StartPageTasks.h"
#include "options/frmStartPage.h"
#include "options/frmTask.h"
#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// File and Notes are derived from the subject, so a test can predict them: task("low one", ...)
// carries the notes "notes of low one".
TaskRecord task(const QString& subject, int completed, int priority = 2, const QString& due = "") {
    TaskRecord record;
    record.Subject = subject;
    record.Completed = qint16(completed);
    record.Priority = qint16(priority);
    record.DueDate = due;
    record.File = "/web/" + subject + ".html";
    record.Notes = "notes of " + subject;
    return record;
}

// Writes the records, then tail bytes of a cut-off record; no file at all
// when records is null.
QString writeTasks(const std::vector<TaskRecord>* records, int tailBytes = 0) {
    // Removing first means the null case really leaves no file, even if one is left over at that
    // path.
    const QString path = testenv::makeTempDir("tasks") + "/tasks.dat";
    QFile::remove(path);
    if (!records)
        return path;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    for (const auto& record : *records)
        file.write(record.Encode());
    // The tail is made of spaces, so writeTasks(&mixed, 1000) gives three whole records followed
    // by 1000 spaces.
    file.write(QByteArray(tailBytes, ' '));
    return path;
}

QStringList shownTasks(const frmStartPage& page) {
    QStringList shown;
    // Only the five task lines are checked. A hidden line adds nothing, so a page showing two
    // tasks yields two texts.
    for (int n = 0; n < 5; ++n) {
        if (!page.lblTask(n)->isHidden())
            shown << page.lblTask(n)->text();
    }
    return shown;
}

} // namespace

TEST(StartPage, ListsTheFirstFiveIncompleteTasksOfWholeRecords) {
    std::vector<TaskRecord> six;
    for (int i = 1; i <= 6; ++i)
        six.push_back(task(QString("task %1").arg(i), 0));
    const std::vector<TaskRecord> five(six.begin(), six.begin() + 5);
    const std::vector<TaskRecord> none;
    const std::vector<TaskRecord> completed = {task("done a", 1), task("done b", 1)};
    const std::vector<TaskRecord> mixed = {task("a", 0), task("done", 1), task("b", 0)};
    struct Case {
        const char* name;
        const std::vector<TaskRecord>* records;
        int tail;
        QStringList shown;
        QString heading;
    };
    // Both headings end in two spaces, and the comparison is exact, so these spaces count.
    const QString plain = "Incomplete Tasks  ";
    const QString more = "First Five Incomplete Tasks  ";
    const QStringList firstFive = {"task 1", "task 2", "task 3", "task 4", "task 5"};
    // The size check below fixes a whole record at 1364 bytes. A tail of 1363 is one byte short of
    // a sixth record, so five tasks plus that tail must keep the plain heading rather than "First
    // Five".
    const Case cases[] = {
        {"no file", nullptr, 0, {}, plain},
        {"empty file", &none, 0, {}, plain},
        {"completed only", &completed, 0, {}, plain},
        {"five", &five, 0, firstFive, plain},
        {"six", &six, 0, firstFive, more},
        {"completed between", &mixed, 0, {"a", "b"}, plain},
        // A cut-off record of more than half the length is no phantom task.
        {"partial tail", &mixed, 1000, {"a", "b"}, plain},
        {"partial tail after five", &five, 1363, firstFive, plain},
    };
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes its own file at the same path, after removing the previous one.
        const QString path = writeTasks(c.records, c.tail);
        frmStartPage page;
        page.Form_Load(path);
        EXPECT_EQ(shownTasks(page), c.shown);
        // The heading is checked on the task list built straight from the file, apart from the
        // form.
        EXPECT_EQ(options::ListIncompleteTasks(modMain::ReadTaskFile(path)).Heading(), c.heading);
        // The first date line is hidden exactly when no task is shown.
        EXPECT_EQ(page.lblTaskDate(0)->isHidden(), c.shown.isEmpty());
        // The file must keep its written size: for example, six records give 6 * 1364 = 8184
        // bytes, and a missing file reads as 0.
        EXPECT_EQ(QFileInfo(path).size(), c.records ? qint64(c.records->size()) * 1364 + c.tail : 0)
            << "the start page writes no task";
    }
}

// A subject holding markup shows as the user wrote it: no picture, no heading.
TEST(StartPage, TaskSubjectsShowAsWrittenNotAsMarkup) {
    // Tags, an unclosed tag and an ampersand all have to come through as literal text.
    const QString subject = "Fix <img> and <h1>home</h1> & <b>more";
    const std::vector<TaskRecord> records = {task(subject, 0)};
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    frmStartPage page;
    page.Form_Load(writeTasks(&records));
    const QLabel* line = page.lblTask(0);
    EXPECT_EQ(line->text(), subject);
    // Besides the text check, the size hint must be as wide as the raw text and under two lines
    // high, so the label lays the text out as one plain line.
    EXPECT_GE(line->sizeHint().width(), line->fontMetrics().horizontalAdvance(subject));
    EXPECT_LT(line->sizeHint().height(), 2 * line->fontMetrics().height());
}

TEST(StartPage, PaintsThePictureStripTheFaceAndTheBand) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    const std::vector<TaskRecord> records = {task("high", 0, 1), task("normal", 0, 2)};
    frmStartPage page;
    page.Form_Load(writeTasks(&records));
    page.PaintPage();
    const QImage& image = page.Page();
    // The painted page is a fixed 400 by 300 image.
    ASSERT_EQ(image.size(), QSize(400, 300));
    QImage picture(modMain::ProgramPath() + "images/start.jpg");
    ASSERT_FALSE(picture.isNull()) << "the start picture ships";
    // Three heights down the left strip at x = 40 must match the shipped picture pixel for pixel.
    for (int y : {5, 150, 295})
        EXPECT_EQ(image.pixel(40, y), picture.pixel(40, y)) << "the left strip is the picture at " << y;
    // These are the colours the page is expected to paint for the face and for the band.
    const QRgb face = modGDI::ToQColor(-15).rgb();
    const QRgb shadow = modGDI::ToQColor(-16).rgb();
    EXPECT_EQ(image.pixel(85, 200), face);
    EXPECT_EQ(image.pixel(85, 290), shadow) << "the band below the gradient";
    // The high task's exclamation icon is painted left of its line; the
    // normal one has none.
    const auto changed = [&](int x, int y) {
        // Scans a 16 by 16 square from (x, y) and reports whether any pixel differs from the face
        // colour.
        for (int dx = 0; dx < 16; ++dx)
            for (int dy = 0; dy < 16; ++dy)
                if (image.pixel(x + dx, y + dy) != face)
                    return true;
        return false;
    };
    // Each square's origin is written as an offset from a task line's position, one square per
    // line.
    EXPECT_TRUE(changed(179 - 17, 135 - 1));
    EXPECT_FALSE(changed(179 - 17, 154 - 1));
}

TEST(StartPage, OnlyTheLabelUnderTheMouseIsHighlighted) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    const std::vector<TaskRecord> records = {task("a", 0)};
    frmStartPage page;
    page.Form_Load(writeTasks(&records));
    const auto color = [](QLabel* label) { return label->palette().color(QPalette::WindowText); };
    // Hovering a second label must clear the first, so only one label is hot at a time.
    page.HoverLabel(0);
    page.HoverLabel(2);
    EXPECT_EQ(page.HotIndex(), 2);
    EXPECT_EQ(color(page.lblOptions(0)), frmStartPage::RestColor());
    EXPECT_EQ(color(page.lblOptions(2)), frmStartPage::HotColor());
    // Index 4 is the first task line, not an option: hovering it returns option 2 to the rest
    // colour and lights lblTask(0).
    page.HoverLabel(4);
    EXPECT_EQ(color(page.lblOptions(2)), frmStartPage::RestColor());
    EXPECT_EQ(color(page.lblTask(0)), frmStartPage::HotColor());
    // Moving onto the background clears the hot index to -1 and restores the task line.
    page.HoverBackground();
    EXPECT_EQ(page.HotIndex(), -1);
    EXPECT_EQ(color(page.lblTask(0)), frmStartPage::RestColor());
}

TEST(StartPage, EveryWayOfClosingWritesTheShowSettingAndOnlyOptionsAnswer) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    platform::ScriptedUi ui;
    enum Way { Option, Done, Escape, CloseBox };
    struct Case {
        Way way;
        bool dontShow;
        int option;
        QString answer;
    };
    // Only the four option labels set an answer in Tag; Done, Escape and the close box leave it
    // empty.
    const Case cases[] = {
        {Option, false, 0, "New"},  {Option, true, 1, "NewDocumentWizard"},
        {Option, false, 2, "Open"}, {Option, false, 3, "New Project"},
        {Done, true, 0, ""},        {Escape, false, 0, ""},
        {CloseBox, true, 0, ""},
    };
    for (const Case& c : cases) {
        // Each case is traced by its index in the table.
        SCOPED_TRACE(int(&c - cases));
        frmStartPage page;
        // No task file is needed, since only closing is under test.
        page.Form_Load(writeTasks(nullptr));
        page.show();
        page.chkDontShow()->setChecked(c.dontShow);
        if (c.way == Option) {
            QTest::mouseClick(page.lblOptions(c.option), Qt::LeftButton);
        } else if (c.way == Done) {
            page.cmdDone()->click();
        } else if (c.way == Escape) {
            QTest::keyClick(&page, Qt::Key_Escape);
        } else {
            // The close event is sent directly, so the test can see that the page ignores it and
            // only hides.
            QCloseEvent close;
            QCoreApplication::sendEvent(&page, &close);
            EXPECT_FALSE(close.isAccepted()) << "the page only hides";
        }
        EXPECT_FALSE(page.isVisible());
        EXPECT_EQ(page.Tag(), c.answer);
        // The show setting is read back only after Form_Unload. The fallback "x" would reveal a
        // missing write; otherwise "0" is expected when the box is checked and "1" when it is not.
        page.Form_Unload();
        EXPECT_EQ(modMain::GetRegEntry("General", "ShowStartPage", "x"), c.dontShow ? "0" : "1");
    }
}

TEST(StartPage, AClickedTaskOpensReadOnlyWithItsStoredValuesAndLeavesTheFile) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    const std::vector<TaskRecord> records = {task("done", 1), task("low one", 0, 3, "01/02/27")};
    const QString path = writeTasks(&records);
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    // The file's bytes are kept so they can be compared after the dialog has been accepted.
    const QByteArray bytes = before.readAll();
    platform::ScriptedUi ui;
    QString caption;
    QString subject;
    bool completedEnabled = true;
    // The task dialog exists only while it is shown, so its fields are read inside the callback
    // and checked after the click.
    ui.onDialog([&](QDialog& dialog) {
        auto& task = dynamic_cast<frmTask&>(dialog);
        caption = task.windowTitle();
        subject = task.txtSubject->text();
        EXPECT_EQ(task.txtDueDate->text(), "01/02/27");
        // The record's priority of 3 must show as "Low".
        EXPECT_EQ(task.cboPriority->currentText(), "Low");
        EXPECT_FALSE(task.chkCompleted->isChecked());
        EXPECT_EQ(task.txtNotes->toPlainText(), "notes of low one");
        completedEnabled = task.chkCompleted->isEnabled();
        // The dialog is accepted, yet the file must not change.
        return int(QDialog::Accepted);
    });
    frmStartPage page;
    page.Form_Load(path);
    // Hovering the first task line first lets the test check that the click clears the hot index.
    page.HoverLabel(4);
    page.ClickTask(0);
    EXPECT_EQ(caption, "Task Properties [Read-only]");
    EXPECT_EQ(subject, "low one");
    EXPECT_FALSE(completedEnabled);
    EXPECT_EQ(page.HotIndex(), -1);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // The file must still hold exactly the bytes it held before the click.
    EXPECT_EQ(after.readAll(), bytes);
}
