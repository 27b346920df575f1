#pragma once

#include "options/StartPageTasks.h"

#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

// The start page: four ways to begin work, the first incomplete tasks, and
// the choice not to show it again. Most of it is painted into a kept image;
// the option and task lines are labels that light up under the mouse. A
// chosen option leaves its answer word in Tag() and hides the page.
class frmStartPage : public QDialog {
    Q_OBJECT
public:
    explicit frmStartPage(QWidget* owner = nullptr);

    // Reads the task file (tasks.dat below the program folder unless given)
    // and fills the task lines; a failing read goes to the error reporter.
    void Form_Load(const QString& tasksFile = QString());
    // Writes "ShowStartPage" from the "don't show" box.
    void Form_Unload();

    // The answer: "" unless an option was chosen.
    QString Tag() const { return m_tag; }

    // Paints the whole page into the kept image (done on every activation).
    void PaintPage();
    const QImage& Page() const { return m_page; }

    int HotIndex() const { return m_hotIndex; }
    bool MoreTasks() const { return m_tasks.MoreTasks; }
    QLabel* lblOptions(int i) const { return m_options[size_t(i)]; }
    QLabel* lblTask(int n) const { return m_taskLines[size_t(n)]; }
    QLabel* lblTaskDate(int n) const { return m_taskDates[size_t(n)]; }
    QCheckBox* chkDontShow() const { return m_dontShow; }
    QPushButton* cmdDone() const { return m_done; }

    // The colours of a label at rest and under the mouse.
    static QColor RestColor();
    static QColor HotColor();

    // What the mouse and clicks do, callable without a real pointer.
    void HoverLabel(int hotIndex);
    void HoverBackground();
    void ClickOption(int option);
    void ClickTask(int line);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    QLabel* makeLabel(const QString& caption, const QRect& frame, bool link);
    QLabel* labelOf(int hotIndex) const;
    void setLabelColor(QLabel* label, const QColor& color);
    void drawHeading(QPainter& dc, int top, const QString& text);
    // The task dialog, read-only, with the task's stored values.
    void showReadOnly(const TaskRecord& task);
    void drawIcon(QPainter& dc, const QString& name, int x, int y);

    std::array<QLabel*, 4> m_options{};
    std::array<QLabel*, 5> m_taskLines{};
    std::array<QLabel*, 5> m_taskDates{};
    QCheckBox* m_dontShow = nullptr;
    QPushButton* m_done = nullptr;
    QPixmap m_picture;
    QImage m_page;
    options::StartPageTasks m_tasks;
    QString m_tasksFile;
    QString m_tag;
    int m_hotIndex = -1;
};
