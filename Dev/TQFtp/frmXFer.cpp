#include "Dev/TQFtp/frmXFer.h"

#include "Dev/TQFtp/Hourglass.h"
#include "Dev/TQFtp/MessageLog.h"
#include "Dev/TQFtp/TransferModes.h"
#include "controls/IconResources.h"
#include "core/StepRunner.h"
#include "core/TextHelpers.h"
#include "platform/UiSeam.h"
#include "platform/VbConvert.h"
#include "projects/shared/PacedEvents.h"
#include "projects/shared/clsInternetConnection.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

// The window is drawn when pending window messages next run, which the
// transfers themselves let happen often enough. Labels and bars change at
// most every PaintIntervalMs: each new text lays the window out again. The
// rows of both lists and the frame titles counting them change at most
// every ListIntervalMs: a row that comes or goes lays out and draws the
// whole list with its scroll bar, which for a queue of small files cost
// more than all the labels together, and a list scrolling by at the labels'
// pace cannot be read anyway.

using modMain::StepRunner;

namespace {

constexpr int SizeRole = Qt::UserRole;
// While no block comes, the labels are given new texts this often; the
// counts behind them follow every block.
constexpr qint64 PaintIntervalMs = modMain::PendingEventsIntervalMs;
constexpr qint64 ListIntervalMs = 200;

QString countOf(qint64 n, const char* unit) {
    return QString::number(n) + u' ' + QLatin1String(unit) + (n == 1 ? QString() : QStringLiteral("s"));
}

qint64 sizeOf(const QString& text) {
    const double size = platform::Val(text);
    return std::isfinite(size) && size > 0 ? qint64(std::llround(size)) : 0;
}

// The size a listing showed, -1 where it showed none.
qint64 listedSize(const QString& text) {
    bool ok = false;
    const qint64 size = text.toLongLong(&ok);
    return ok && size >= 0 ? size : -1;
}

QLabel* caption(const char* text, QWidget* parent) {
    auto* label = new QLabel(QLatin1String(text), parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

void setText(QLabel* label, const QString& text) {
    if (label->text() != text)
        label->setText(text);
}

// Only the title's strip above the list is drawn again: QGroupBox::setTitle
// draws the whole frame, the list with its header and scroll bar included.
void setTitle(QGroupBox* frame, const QWidget* list, const QString& title) {
    if (frame->title() == title)
        return;
    if (!frame->updatesEnabled()) {
        frame->setTitle(title);
        return;
    }
    frame->setAttribute(Qt::WA_UpdatesDisabled);
    frame->setTitle(title);
    frame->setAttribute(Qt::WA_UpdatesDisabled, false);
    frame->update(0, 0, frame->width(), list->y());
}

// A percentage beside a bar, "0%" to "Complete", at a size that fits them
// all: a new text then marks only the label for drawing and leaves the
// window's layout alone, which matters for a text that changes with every
// few blocks.
QLabel* percentLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    const QFontMetrics metrics(label->font());
    const int width = std::max(metrics.horizontalAdvance(QStringLiteral("Complete")),
                               metrics.horizontalAdvance(QStringLiteral("100%")));
    label->setFixedSize(width + 2 * label->margin() + 2 * label->frameWidth(), label->sizeHint().height());
    return label;
}

QTreeWidget* fileList(QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size")});
    list->setRootIsDecorated(false);
    // Every row is one line: the view need not measure each row to lay out
    // a queue of thousands again as rows come and go.
    list->setUniformRowHeights(true);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    return list;
}

} // namespace

frmXFer::frmXFer(clsInternetConnection& connection, Log addMessage, QWidget* owner)
    : QDialog(owner), IC(connection), AddMessage(std::move(addMessage)) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    createControls();
    Timer.setSingleShot(true);
    Timer.setInterval(1000);
    timSeconds.setInterval(1000);
    connect(&Timer, &QTimer::timeout, this, &frmXFer::RunQueue);
    connect(&timSeconds, &QTimer::timeout, this, [this] {
        ElapsedSeconds = qint64(modMMTimer::TickCount.load(std::memory_order_relaxed)) + 1;
        lblTimeLeft->setText(FormatTimeLeft());
    });
    connect(cmdCancel, &QPushButton::clicked, this, &frmXFer::cmdCancel_Click);
    m_paintLater.setSingleShot(true);
    connect(&m_paintLater, &QTimer::timeout, this, &frmXFer::paintProgress);
    mmTimer.SetInterval(1000);
}

frmXFer::~frmXFer() {
    Form_Unload();
    qDeleteAll(m_completedRows);
}

void frmXFer::createControls() {
    auto* current = new QGroupBox(QStringLiteral(" Current File Transfer "), this);
    auto* grid = new QGridLayout(current);
    lblFilename = new QLabel(current);
    lblBytes = new QLabel(current);
    lblSpeed = new QLabel(current);
    lblTimeLeft = new QLabel(current);
    pbFile = new QProgressBar(current);
    pbFile->setTextVisible(false);
    lblProgress = percentLabel(QString(), current);
    lblFrom = new QLabel(current);
    lblTo = new QLabel(current);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(pbFile, 1);
    progressRow->addWidget(lblProgress);
    const char* captions[] = {"Filename:", "Bytes Transferred:", "Average Speed:", "Time Left:",
                              "Progress:", "From Location:",     "To Location:"};
    QWidget* values[] = {lblFilename, lblBytes, lblSpeed, lblTimeLeft, nullptr, lblFrom, lblTo};
    for (int row = 0; row < 7; ++row) {
        grid->addWidget(caption(captions[row], current), row, 0);
        if (values[row])
            grid->addWidget(values[row], row, 1);
        else
            grid->addLayout(progressRow, row, 1);
    }
    grid->setColumnStretch(1, 1);

    auto* total = new QGroupBox(QStringLiteral(" Total Progress "), this);
    pbTotal = new QProgressBar(total);
    pbTotal->setTextVisible(false);
    lblTotalProgress = percentLabel(QStringLiteral("0%"), total);
    auto* totalRow = new QHBoxLayout(total);
    totalRow->addWidget(pbTotal, 1);
    totalRow->addWidget(lblTotalProgress);

    fraQueue = new QGroupBox(QStringLiteral("Files Remaining in Transfer Queue (0)"), this);
    lvwQueue = fileList(fraQueue);
    (new QVBoxLayout(fraQueue))->addWidget(lvwQueue);
    fraCompleted = new QGroupBox(QStringLiteral("Completed Transfers (0)"), this);
    lvwCompleted = fileList(fraCompleted);
    (new QVBoxLayout(fraCompleted))->addWidget(lvwCompleted);
    auto* lists = new QHBoxLayout;
    lists->addWidget(fraQueue);
    lists->addWidget(fraCompleted);

    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);

    auto* column = new QVBoxLayout(this);
    column->addWidget(current);
    column->addWidget(total);
    column->addLayout(lists, 1);
    column->addLayout(buttons);
    resize(560, 520);
}

QString frmXFer::upDown() const {
    return Upload ? QStringLiteral("up") : QStringLiteral("down");
}

bool frmXFer::IsSafeName(const QString& name) {
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(QChar(0));
}

void frmXFer::Form_Load() {
    StepRunner steps;
    steps([&] {
        TotalBytes = 0;
        BytesDone = 0;
    });
    // A name is the server's or the folder's own, taken whole: blanks and
    // backslashes are part of it.
    steps([&] {
        for (;;) {
            const QString name = modMain::PopItem(sFileList, QString(QChar(0)), false, true);
            if (name.isEmpty())
                break;
            const QString sizeText = modMain::PopItem(sFileList, QString(QChar(0)));
            const qint64 size = sizeOf(sizeText);
            auto* row = new QTreeWidgetItem(lvwQueue, {name, modMain::SizeToKBText(size)});
            row->setData(0, SizeRole, sizeText);
            TotalBytes += size;
        }
    });
    steps.run({
        [&] { setWindowTitle(QStringLiteral("File %1load in Progress...").arg(Upload ? "Up" : "Down")); },
        [&] {
            lblFrom->setText(sFrom);
            lblTo->setText(sTo);
        },
        [&] {
            fraQueue->setTitle(
                QStringLiteral("Files Remaining in Transfer Queue (%1)").arg(lvwQueue->topLevelItemCount()));
        },
        [&] {
            m_baddoc = QIcon(controls::LoadIconResource(QStringLiteral("baddoc")));
            m_verified = QIcon(controls::LoadIconResource(QStringLiteral("verified")));
        },
        [&] {
            ElapsedSeconds = 0;
            Timer.start();
        },
    });
}

// Work handed to the connection runs inside its requests, where no error
// may pass: a failing line goes to the error reporter there and then.
std::function<void()> frmXFer::reported(std::function<void()> work) {
    return [work = std::move(work)] {
        StepRunner steps;
        steps(work);
    };
}

void frmXFer::RunQueue() {
    int n = 0;
    m_stage = Stage::Running;
    StepRunner steps;
    steps.run({
        [&] {
            Timer.stop();
            ElapsedSeconds = 1;
            mmTimer.SetEnabled(true);
            timSeconds.start();
        },
        [&] {
            n = lvwQueue->topLevelItemCount();
            AddMessage(QStringLiteral("STATUS - Beginning %1load of %2 file%3")
                           .arg(upDown())
                           .arg(n)
                           .arg(n > 1 ? QStringLiteral("s.") : QStringLiteral(".")),
                       ftp::kStatusColor);
        },
    });
    if (steps.left())
        return;
    runFiles(n, steps);
    m_stage = Stage::Ended;
    reportIncompleteCopies();
    if (steps.left() || CancelRequested) {
        if (CancelRequested)
            hide();
        return;
    }
    steps.run({
        [&] {
            mmTimer.SetEnabled(false);
            timSeconds.stop();
            paintProgress();
            for (QLabel* label : {lblFilename, lblBytes, lblSpeed, lblTimeLeft})
                label->clear();
        },
        [&] { QApplication::beep(); },
        [&] { setWindowTitle(OutcomeTitle(Upload, GoodCount, n)); },
        [&] {
            AddMessage(
                QStringLiteral("STATUS - Transfer complete: %1 of %2 files were %3loaded successfully.")
                    .arg(GoodCount)
                    .arg(n)
                    .arg(upDown()),
                ftp::kStatusColor);
        },
        [&] {
            if (ViewFile || ExecuteFile)
                hide();
            else
                cmdCancel->setText(QStringLiteral("&Done"));
        },
    });
}

QString frmXFer::OutcomeTitle(bool upload, int good, int files) {
    const QString what = QStringLiteral("File %1load ").arg(upload ? "Up" : "Down");
    if (good == files)
        return what + QStringLiteral("Complete");
    if (good == 0)
        return what + QStringLiteral("Failed");
    return what + QStringLiteral("Incomplete: %1 of %2 files failed").arg(files - good).arg(files);
}

// The files of the queue, one after the other, until a Cancel or a step
// the user leaves.
void frmXFer::runFiles(int n, StepRunner& steps) {
    // The pointer waits for the whole queue: set and restored for every
    // file, it cost two pointer changes for each of a thousand small files.
    ftp::Hourglass hourglass;
    // A file's start, and the end of the one before with the server's reply
    // to it, go to the log and the lists while the server answers the
    // file's first command; the connection lets them in before anything of
    // the file itself.
    IC.RaiseEndReplyLater = true;
    for (int i = 0; i < n && !CancelRequested && !steps.left(); ++i) {
        IC.DeferUntilNextRequest(reported([this, name = lvwQueue->topLevelItem(m_queueStarted)->text(0)] {
            AddMessage(QStringLiteral("STATUS - Starting %1load of %2.").arg(upDown(), name),
                       ftp::kStatusColor);
        }));
        steps([&] { TransferQueueItem(); });
    }
    IC.RunDeferredWork();
    IC.RaiseEndReplyLater = false;
    hourglass.Restore();
    moveListRows();
}

void frmXFer::TransferQueueItem() {
    QString name;
    QString sizeText;
    bool binary = false;
    bool ok = false;
    StepRunner steps;
    steps.run({
        [&] {
            const QTreeWidgetItem* next = lvwQueue->topLevelItem(m_queueStarted);
            name = next->text(0);
            sizeText = next->data(0, SizeRole).toString();
            ++m_queueStarted;
        },
        [&] {
            m_fileName = name;
            m_fileDone = -1;
            m_fileSize = sizeOf(sizeText);
            setText(lblProgress, QStringLiteral("0%"));
            paintWhenDue();
        },
        [&] { binary = sMode == u"Auto" ? ftp::IsBinaryFile(name) : sMode != u"ASCII"; },
        [&] {
            const bool safe = IsSafeName(name);
            ok = safe && transfer(name, sizeText, binary);
            if (!safe)
                IC.RunDeferredWork(); // no request went out
        },
    });
    if (steps.left())
        return;
    const bool sizeChecked = Upload || IC.LastSizeChecked();
    const qint64 cutAt = Upload && !ok ? IC.IncompleteUploadBytes() : -1;
    IC.DeferUntilNextRequest([this, name, sizeText, ok, sizeChecked, cutAt] {
        finishItem(name, sizeText, ok, sizeChecked, cutAt);
    });
    if (CancelRequested)
        hide();
}

// A name that could reach outside the local folder never forms a path. A
// download is held to the size the listing showed where the server names
// none of its own.
bool frmXFer::transfer(const QString& name, const QString& sizeText, bool binary) {
    IC.ProgressLabel = lblProgress;
    IC.ProgressProgressBar = pbFile;
    const bool ok = Upload ? IC.WriteFile(lblFrom->text() + name, name, binary)
                           : IC.ReadFile(name, lblTo->text() + name, binary, listedSize(sizeText));
    IC.ProgressLabel = nullptr;
    IC.ProgressProgressBar = nullptr;
    return ok;
}

void frmXFer::finishItem(const QString& name, const QString& sizeText, bool ok, bool sizeChecked,
                         qint64 cutAt) {
    const QString cut = incompleteCopy(name, sizeText, cutAt);
    if (!cut.isEmpty())
        m_incompleteCopies.append(cut);
    StepRunner steps;
    steps.run({
        [&] {
            if (ok)
                AddMessage(QStringLiteral("STATUS - %1 was successfully %2loaded").arg(name, upDown()),
                           ftp::kStatusColor);
            else
                AddMessage(QStringLiteral("ERROR - %1 was not successfully %2loaded").arg(name, upDown()) +
                               (cut.isEmpty() ? QString() : QStringLiteral(": ") + cut),
                           ftp::kErrorColor);
        },
        [&] {
            if (!sizeChecked)
                AddMessage(QStringLiteral("%1 - The size of %2 was not checked: the server named none%3")
                               .arg(ok ? QStringLiteral("STATUS") : QStringLiteral("ERROR"), name,
                                    ok ? QStringLiteral(".") : QStringLiteral("; the local file was kept.")),
                           ok ? ftp::kStatusColor : ftp::kErrorColor);
        },
        [&] {
            auto* row = new QTreeWidgetItem({name, modMain::SizeToKBText(sizeOf(sizeText))});
            row->setIcon(0, ok ? m_verified : m_baddoc);
            row->setData(0, Qt::UserRole, ok ? QStringLiteral("verified") : QStringLiteral("baddoc"));
            row->setToolTip(0, cut);
            m_completedRows.append(row);
        },
        [&] {
            if (ok)
                ++GoodCount;
        },
    });
}

// The server's file was opened, and so emptied, before the upload broke
// off: the user must know that it now ends where the upload did, or, when
// every byte had gone, that the server never said it kept them.
QString frmXFer::incompleteCopy(const QString& name, const QString& sizeText, qint64 cutAt) {
    if (cutAt < 0)
        return QString();
    const qint64 size = sizeOf(sizeText);
    if (cutAt >= size)
        return QStringLiteral("the server never confirmed %1 (all %2 bytes sent); upload it again")
            .arg(name)
            .arg(size);
    return QStringLiteral("the server's %1 is incomplete (%2 of %3 bytes sent); upload it again")
        .arg(name)
        .arg(cutAt)
        .arg(size);
}

// The log scrolls such a line away within a moment: the user is told once
// more when the queue has ended, where it stays until read.
void frmXFer::reportIncompleteCopies() {
    if (m_incompleteCopies.isEmpty())
        return;
    QString text;
    for (const QString& cut : std::as_const(m_incompleteCopies))
        text += cut.left(1).toUpper() + cut.mid(1) + QStringLiteral(".\n");
    m_incompleteCopies.clear();
    text.chop(1);
    platform::MsgBox(text, platform::vbExclamation);
}

void frmXFer::UpdateProgress(qint64 Transferred, qint64 TotalTransferred, qint64 FileSize) {
    BytesDone += Transferred;
    m_fileDone = TotalTransferred;
    m_fileSize = FileSize;
    // A file's last block shows its whole count at once; the other texts
    // follow at the pace. (Statements that capture only the window cost no
    // allocation, which counts at one call a block.)
    StepRunner steps;
    steps([this] {
        if (m_fileDone >= m_fileSize)
            paintCounts();
    });
    steps([this] { paintWhenDue(); });
}

// Blocks often come a whole buffer at a time: the texts are given the
// latest counts when the window is about to be drawn (the transfer lets
// window messages run once the block is handled), so that every label
// shows the state the log and the bars show. The timer serves a transfer
// that waits for the server with no block coming.
void frmXFer::paintWhenDue() {
    if (modMain::PendingEventsDue())
        paintProgress();
    else if (!m_paintLater.isActive())
        m_paintLater.start(int(PaintIntervalMs));
}

// Started files leave the queue and finished ones join their list
// together: one change lays each list out once, where one a file laid it out
// for every file.
void frmXFer::moveListRows() {
    if (m_queueStarted > 0) {
        // A current row that goes would make the view move to the next one
        // and scroll there.
        QTreeWidgetItem* current = lvwQueue->currentItem();
        if (current && lvwQueue->indexOfTopLevelItem(current) < m_queueStarted)
            lvwQueue->setCurrentItem(nullptr);
        lvwQueue->model()->removeRows(0, m_queueStarted);
        m_queueStarted = 0;
    }
    if (!m_completedRows.isEmpty()) {
        lvwCompleted->addTopLevelItems(m_completedRows);
        m_completedRows.clear();
    }
}

void frmXFer::paintProgress() {
    m_paintLater.stop();
    if (!m_lastListMove.isValid() || m_lastListMove.elapsed() >= ListIntervalMs) {
        m_lastListMove.start();
        moveListRows();
    }
    setText(lblFilename, m_fileName);
    paintCounts();
    setText(lblSpeed, SpeedText());
    setTitle(fraQueue, lvwQueue,
             QStringLiteral("Files Remaining in Transfer Queue (%1)").arg(lvwQueue->topLevelItemCount()));
    setTitle(fraCompleted, lvwCompleted,
             QStringLiteral("Completed Transfers (%1)").arg(lvwCompleted->topLevelItemCount()));
}

void frmXFer::paintCounts() {
    const QString size = modMain::SizeToKBText(m_fileSize);
    setText(lblBytes, m_fileDone < 0 ? QStringLiteral("0 bytes / ") + size
                                     : modMain::SizeToKBText(m_fileDone) + QStringLiteral(" / ") + size);
    paintTotals();
}

void frmXFer::paintTotals() {
    if (TotalBytes <= 0)
        return;
    const float value =
        BytesDone > TotalBytes ? 100.0f : float(double(BytesDone) / double(TotalBytes) * 100.0);
    modMain::SetProgressValue(*pbTotal, int(std::floor(value)));
    setText(lblTotalProgress,
            value == 100.0f ? QStringLiteral("Complete") : QString::number(int(std::floor(value))) + u'%');
}

QString frmXFer::SpeedText() const {
    return QString::number(BytesDone / (ElapsedSeconds + 1)) + QStringLiteral(" bytes / second");
}

QString frmXFer::FormatTimeLeft() const {
    return FormatTimeLeft(TotalBytes, BytesDone, ElapsedSeconds);
}

QString frmXFer::FormatTimeLeft(qint64 totalBytes, qint64 bytesDone, qint64 elapsedSeconds) {
    const double rate = (double(bytesDone) + 1) / (double(elapsedSeconds) + 1);
    const double left = std::floor(double(totalBytes - bytesDone) / rate);
    qint64 seconds = left > 0 && left <= std::numeric_limits<int32_t>::max() ? qint64(left) : 0;
    const qint64 hours = seconds / 3600;
    seconds %= 3600;
    const qint64 minutes = seconds / 60;
    seconds %= 60;
    QString text;
    if (hours != 0)
        text += countOf(hours, "hour") + QStringLiteral(", ");
    if (minutes != 0)
        text += countOf(minutes, "minute") + QStringLiteral(", ");
    return text + countOf(seconds, "second");
}

// The queue does not start while the question is up. An answer that comes
// once every file has been moved (the question asked as the last one
// ended) has nothing left to cancel and changes nothing.
void frmXFer::cmdCancel_Click() {
    if (cmdCancel->text() != u"&Cancel") {
        hide();
        return;
    }
    const bool waitingToStart = Timer.isActive();
    Timer.stop();
    bool cancel = false;
    StepRunner steps;
    steps.run({
        [&] {
            cancel = platform::MsgBox(QStringLiteral("Do you wish to cancel the file transfer?"),
                                      platform::vbYesNo | platform::vbQuestion) == platform::vbYes;
            if (m_stage == Stage::Ended)
                cancel = false;
            else if (!cancel && waitingToStart)
                Timer.start();
        },
        [&] {
            if (!cancel)
                return;
            while (QGuiApplication::overrideCursor())
                QGuiApplication::restoreOverrideCursor();
            AddMessage(QStringLiteral("STATUS - User aborted file transfer queue"), ftp::kStatusColor);
        },
        [&] {
            if (cancel)
                StopQueue();
        },
    });
}

void frmXFer::StopQueue() {
    if (m_stage == Stage::Ended)
        return;
    CancelRequested = true;
    Timer.stop();
    if (m_stage == Stage::Running)
        IC.Abort = true;
    else
        hide(); // no file had started
}

void frmXFer::reject() {
    cmdCancel_Click();
}

void frmXFer::Form_Unload() {
    mmTimer.SetEnabled(false);
    Timer.stop();
    timSeconds.stop();
    m_paintLater.stop();
}
