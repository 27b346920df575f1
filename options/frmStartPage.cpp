/*
 * Shows a borderless start page offering four ways to begin work and the user's incomplete tasks,
 * and reports which option was picked. The constructor lays out the link labels, and Form_Load
 * fills them from the background picture and the task file. PaintPage draws the picture, bands,
 * headings and icons into an offscreen image, which paintEvent copies to the window and each
 * activation rebuilds. Link labels route mouse moves and left releases through eventFilter, which
 * recolours the hovered label and either accepts the dialog with an answer for an option or opens
 * a read-only task view. Form_Unload stores the don't-show-again choice.
 */
#include "options/frmStartPage.h"

#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "core/StepRunner.h"
#include "core/modGDI.h"
#include "options/DialogFont.h"
#include "options/frmTask.h"
#include "platform/FileErrors.h"
#include "platform/UiSeam.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The page's fixed size; kWidth also ends each heading's rule 10 pixels short of the right edge.
constexpr int kWidth = 400;
constexpr int kHeight = 300;
// Top of the Done button; the bottom bands are laid out from it: face colour down to row 249,
// gradient from 250 to 259, shadow from 260.
constexpr int kDoneTop = 269;
// System colour indices, negative as the drawing helpers take them.
constexpr int kFace = -15;
constexpr int kShadow = -16;
constexpr int kText = -18;
constexpr int kHighlight = -20;

// Icon names in the same order as the option captions in createControls; PaintPage draws each one
// 20 pixels left of its label.
const char* const kOptionIcons[] = {"new", "wizard", "open", "web"};

} // namespace

frmStartPage::frmStartPage(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmStartPage"));
    setFont(options::DialogFont(false));
    setFixedSize(kWidth, kHeight);
    // Mouse tracking lets mouseMoveEvent see moves without a button held, so the hover highlight
    // can clear over the background.
    setMouseTracking(true);
    createControls();
}

QColor frmStartPage::RestColor() {
    return modGDI::ToQColor(kText);
}

QColor frmStartPage::HotColor() {
    return modGDI::ToQColor(kShadow);
}

// Builds one label on the face-coloured background in the rest colour; link labels also get the
// link font, a hand cursor and this dialog as event filter, which is how hovering and clicking
// reach HoverLabel and the click handlers.
QLabel* frmStartPage::makeLabel(const QString& caption, const QRect& frame, bool link) {
    auto* label = new QLabel(caption, this);
    // Task subjects are the user's text: shown as written, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(frame);
    label->setAutoFillBackground(true);
    label->setMouseTracking(true);
    label->setFont(options::DialogFont(link));
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, modGDI::ToQColor(kFace));
    label->setPalette(palette);
    setLabelColor(label, RestColor());
    if (link) {
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }
    return label;
}

void frmStartPage::createControls() {
    const QString captions[] = {
        QStringLiteral("Create a new HTML document"), QStringLiteral("Create a document with a wizard"),
        QStringLiteral("Open an existing document"), QStringLiteral("Start a new web site project")};
    // Options stack 19 pixels apart from y 29, so option 2 sits at y 67.
    for (int i = 0; i < 4; ++i)
        m_options[size_t(i)] = makeLabel(captions[i], QRect(134, 29 + 19 * i, 257, 13), true);
    // Task rows start at y 135, with the date at x 113 and the subject at x 179; both stay hidden
    // until Form_Load gives them text, and PaintPage reads that hidden state to decide on the
    // no-tasks line.
    for (int n = 0; n < options::StartPageTasks::kLines; ++n) {
        m_taskDates[size_t(n)] = makeLabel(QString(), QRect(113, 135 + 19 * n, 46, 13), false);
        m_taskLines[size_t(n)] = makeLabel(QString(), QRect(179, 135 + 19 * n, 214, 13), true);
        m_taskDates[size_t(n)]->hide();
        m_taskLines[size_t(n)]->hide();
    }
    m_done = new QPushButton(QStringLiteral("&Done"), this);
    m_done->setGeometry(315, kDoneTop, 77, 23);
    m_done->setDefault(true);
    // Done rejects, so the opener can tell it apart from a chosen option, which accepts.
    connect(m_done, &QPushButton::clicked, this, &QDialog::reject);
    m_dontShow = new QCheckBox(QStringLiteral("Don't show this screen again"), this);
    m_dontShow->setGeometry(90, 268, 178, 25);
    // The band painted behind it is its back colour.
    QPalette palette = m_dontShow->palette();
    palette.setColor(QPalette::WindowText, modGDI::ToQColor(kHighlight));
    m_dontShow->setPalette(palette);
    setTabOrder(m_done, m_dontShow);
}

void frmStartPage::setLabelColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

void frmStartPage::Form_Load(const QString& tasksFile) {
    modMain::StepRunner steps;
    // Clears the hover index so no label counts as highlighted from an earlier showing.
    m_hotIndex = -1;
    m_tasksFile = tasksFile.isEmpty() ? modMain::TaskFilePath() : tasksFile;
    // A picture that fails to load becomes error 53, raised inside the step runner rather than at
    // this call.
    steps([&] {
        const QString picture = modMain::ProgramPath() + QStringLiteral("images/start.jpg");
        if (!m_picture.load(picture))
            throw platform::VbError(53, platform::errorDescription(53));
    });
    QList<TaskRecord> records;
    // A task list that cannot be read shows no tasks here: the main window
    // has told the user once already.
    try {
        records = modMain::ReadTaskFile(m_tasksFile);
    } catch (const platform::VbError&) {
    }
    // Only incomplete tasks are kept; their positions in the file are held in recordNumbers for
    // ClickTask.
    m_tasks = options::ListIncompleteTasks(records);
    for (size_t n = 0; n < m_tasks.lines.size(); ++n) {
        const TaskRecord& task = m_tasks.lines[n];
        m_taskDates[n]->setText(task.DueDate);
        // The date label is resized to fit its text, at least 1 pixel wide, with the height kept
        // at 13.
        m_taskDates[n]->resize(std::max(1, m_taskDates[n]->sizeHint().width()), 13);
        m_taskDates[n]->show();
        m_taskLines[n]->setText(task.Subject);
        m_taskLines[n]->show();
    }
}

void frmStartPage::Form_Unload() {
    // Stores "0" when the box is ticked and "1" otherwise, so the stored value says whether to
    // show the page next time.
    modMain::SaveRegEntry(2000, QStringLiteral("ShowStartPage"),
                          m_dontShow->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
}

void frmStartPage::drawIcon(QPainter& dc, const QString& name, int x, int y) {
    const QPixmap icon(modMain::ImageFile(name));
    if (!icon.isNull())
        dc.drawPixmap(QRect(x, y, 16, 16), icon);
}

void frmStartPage::drawHeading(QPainter& dc, int top, const QString& text) {
    // The rule runs at half the text height from the end of the heading text to 10 pixels from the
    // right edge: a shadow line, then a highlight line one row lower, giving an etched look.
    const int h2 = modGDI::GetTextHeight(dc) / 2;
    const int end = 90 + modGDI::DrawTextAt(dc, 90, top, text, kText, false);
    modGDI::DrawLine(dc, end, top + h2, kWidth - 10, top + h2, kShadow);
    modGDI::DrawLine(dc, end, top + 1 + h2, kWidth - 10, top + 1 + h2, kHighlight);
}

void frmStartPage::PaintPage() {
    // Rebuilt from scratch each time in a fresh 400 by 300 image; any part no step draws keeps the
    // window colour.
    m_page = QImage(kWidth, kHeight, QImage::Format_RGB32);
    m_page.fill(palette().color(QPalette::Window));
    QPainter dc(&m_page);
    dc.setFont(font());
    modMain::StepRunner steps(modMain::StepRunner::Mode::Silent);
    steps([&] { dc.drawPixmap(0, 0, m_picture); });
    steps([&] { modGDI::FillRectColor(dc, 80, 0, kWidth, kDoneTop - 20, kFace); });
    // The gradient's lines start one row below its top; the face colour
    // closes that row rather than letting the picture show through.
    steps([&] { modGDI::FillRectColor(dc, 80, kDoneTop - 19, kWidth, kDoneTop - 19, kFace); });
    // The gradient covers rows 250 to 259 in 10 steps between system colours 15 and 16, the same
    // indices as kFace and kShadow without their sign, blending the face band into the shadow
    // band.
    steps([&] {
        int gradientSteps = 10;
        modGDI::GradientFill(dc, 80, kDoneTop - 19, kWidth, kDoneTop - 10, modGDI::GetSystemColor(15),
                             modGDI::GetSystemColor(16), true, gradientSteps);
    });
    steps([&] { modGDI::FillRectColor(dc, 80, kDoneTop - 9, kWidth, kHeight, kShadow); });
    steps([&] { drawHeading(dc, 10, QStringLiteral("Options  ")); });
    for (int i = 0; i < 4; ++i)
        drawIcon(dc, QLatin1String(kOptionIcons[i]), m_options[size_t(i)]->x() - 20,
                 m_options[size_t(i)]->y() - 1);
    steps([&] { drawHeading(dc, 115, m_tasks.Heading()); });
    // A hidden first date means Form_Load listed no tasks, so the empty-list text goes where the
    // first date would be.
    if (m_taskDates[0]->isHidden()) {
        steps([&] {
            modGDI::DrawTextAt(dc, m_taskDates[0]->x(), m_taskDates[0]->y(),
                               QStringLiteral("There are no incomplete tasks"), kText, false);
        });
    }
    for (size_t n = 0; n < m_tasks.lines.size(); ++n) {
        const int priority = m_tasks.lines[n].Priority;
        const QLabel* line = m_taskLines[n];
        // Priority 1 gets an exclamation icon and priority 3 a down arrow, placed 17 pixels left
        // of the subject; any other priority gets no icon.
        if (priority == 1 || priority == 3)
            drawIcon(dc, priority == 1 ? QStringLiteral("exclamation") : QStringLiteral("downarrow"),
                     line->x() - 17, line->y() - 1);
    }
    dc.end();
    update();
}

void frmStartPage::paintEvent(QPaintEvent*) {
    // The first paint before any activation builds the image here.
    if (m_page.isNull())
        PaintPage();
    QPainter painter(this);
    painter.drawImage(0, 0, m_page);
}

bool frmStartPage::event(QEvent* event) {
    // Every activation rebuilds the page, so the headings and task icons follow the current task
    // list and system colours.
    if (event->type() == QEvent::WindowActivate)
        PaintPage();
    return QDialog::event(event);
}

// Hover indices 0 to 3 name option labels and 4 to 8 task lines; anything else, including -1 for
// none, gives null.
QLabel* frmStartPage::labelOf(int hotIndex) const {
    if (hotIndex >= 0 && hotIndex < 4)
        return m_options[size_t(hotIndex)];
    if (hotIndex >= 4 && hotIndex < 9)
        return m_taskLines[size_t(hotIndex - 4)];
    return nullptr;
}

void frmStartPage::HoverLabel(int hotIndex) {
    // Recolouring only on a change keeps repeated moves over one label from resetting its palette.
    if (hotIndex == m_hotIndex)
        return;
    if (QLabel* previous = labelOf(m_hotIndex))
        setLabelColor(previous, RestColor());
    m_hotIndex = hotIndex;
    if (QLabel* label = labelOf(hotIndex))
        setLabelColor(label, HotColor());
}

void frmStartPage::HoverBackground() {
    if (QLabel* previous = labelOf(m_hotIndex))
        setLabelColor(previous, RestColor());
    m_hotIndex = -1;
}

void frmStartPage::ClickOption(int option) {
    // The answer is kept in m_tag for the opener to read once done accepts.
    m_tag = options::StartPageAnswer(option);
    hide();
    done(QDialog::Accepted);
}

void frmStartPage::ClickTask(int line) {
    // A line past the listed tasks does nothing.
    if (line < 0 || line >= int(m_tasks.lines.size()))
        return;
    modMain::StepRunner steps;
    QList<TaskRecord> records;
    // The file is read again at click time rather than reusing the records from Form_Load.
    steps([&] { records = modMain::ReadTaskFile(m_tasksFile); });
    const int number = m_tasks.recordNumbers[size_t(line)];
    // recordNumbers are 1-based, so record 3 is records[2]; a number beyond the file's current
    // length, as after the file has shrunk, opens nothing.
    if (number <= records.size())
        steps([&] { showReadOnly(records[number - 1]); });
    // After the view closes, the hover state is cleared and the line is returned to its rest
    // colour before the page is redrawn.
    m_hotIndex = -1;
    setLabelColor(m_taskLines[size_t(line)], RestColor());
    PaintPage();
}

void frmStartPage::showReadOnly(const TaskRecord& task) {
    frmTask dialog(this);
    dialog.ReadOnly = true;
    dialog.Load();
    dialog.txtSubject->setText(task.Subject);
    // Only a value of exactly 1 ticks Completed.
    dialog.chkCompleted->setChecked(task.Completed == 1);
    // Priorities 1 to 3 select combo entries 0 to 2; any other value leaves the combo with no
    // selection.
    dialog.cboPriority->setCurrentIndex(task.Priority >= 1 && task.Priority <= 3 ? task.Priority - 1 : -1);
    dialog.txtDueDate->setText(task.DueDate);
    dialog.txtFile->setText(task.File);
    dialog.txtNotes->setPlainText(task.Notes);
    platform::ui().execDialog(dialog);
}

bool frmStartPage::eventFilter(QObject* watched, QEvent* event) {
    // Maps the watched label to its hover index: options 0 to 3, task lines from 4, or -1 for any
    // other object.
    const auto indexOf = [&]() {
        for (int i = 0; i < 4; ++i)
            if (watched == m_options[size_t(i)])
                return i;
        for (int n = 0; n < options::StartPageTasks::kLines; ++n)
            if (watched == m_taskLines[size_t(n)])
                return n + 4;
        return -1;
    };
    if (event->type() == QEvent::MouseMove) {
        HoverLabel(indexOf());
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const int index = indexOf();
        // Index 4 and up opens a task and 0 to 3 chooses an option; returning true consumes every
        // left release on a watched label.
        if (index >= 4)
            ClickTask(index - 4);
        else if (index >= 0)
            ClickOption(index);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmStartPage::mouseMoveEvent(QMouseEvent* event) {
    // Moving over the dialog's own surface clears any hover highlight.
    HoverBackground();
    QDialog::mouseMoveEvent(event);
}

void frmStartPage::closeEvent(QCloseEvent* event) {
    // Alt+F4 only hides the page, as Done does; the caller still reads it.
    event->ignore();
    reject();
}
