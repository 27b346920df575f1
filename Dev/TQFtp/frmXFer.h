#pragma once

#include "Dev/TQFtp/MMTimer.h"

#include <QColor>
#include <QDialog>
#include <QElapsedTimer>
#include <QIcon>
#include <QList>
#include <QTimer>
#include <functional>

class clsInternetConnection;
namespace modMain {
class StepRunner;
}
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The modal window in which a queue of files goes up to or down from the
// session's current remote folder, one after the other: the current file
// with its bytes, the average speed and the time left, a bar for the file
// and one for the queue, and the finished files with a mark each. Every
// outcome is also written to the message log.
class frmXFer : public QDialog {
    Q_OBJECT
public:
    using Log = std::function<void(const QString& text, QRgb colour)>;
    frmXFer(clsInternetConnection& connection, Log addMessage, QWidget* owner = nullptr);
    ~frmXFer() override;

    // Inputs, set before Form_Load. sFileList: for each file its name, NUL,
    // its size in bytes as decimal text, NUL.
    QString sFileList;
    QString sFrom;
    QString sTo;
    QString sMode; // "Auto", "ASCII" or "Binary"
    bool Upload = false;
    bool ViewFile = false;
    bool ExecuteFile = false;
    // Output: the files that went through.
    int GoodCount = 0;

    // Builds the queue from sFileList and starts the one-second wait after
    // which the queue runs.
    void Form_Load();
    // The queue, file after file (run by the first tick of the wait).
    void RunQueue();
    // One block of the running transfer: its bytes, the file's bytes so
    // far and the file's size.
    void UpdateProgress(qint64 Transferred, qint64 TotalTransferred, qint64 FileSize);
    void cmdCancel_Click();
    // Ends the queue without asking: the file under way is cut short (its
    // copy dropped, as a failed transfer's is) and no file after it starts.
    void StopQueue();
    // The stop the window ends with: the elapsed-time counter off.
    void Form_Unload();

    // The time left at the average rate so far, as "1 hour, 2 minutes,
    // 5 seconds".
    QString FormatTimeLeft() const;
    static QString FormatTimeLeft(qint64 totalBytes, qint64 bytesDone, qint64 elapsedSeconds);
    QString SpeedText() const;

    // The window's title once the queue has run: "File Download Complete"
    // when every file went through, otherwise what failed.
    static QString OutcomeTitle(bool upload, int good, int files);

    // Why a name cannot be transferred under the local folder: empty, ".",
    // "..", or holding "/" or NUL.
    static bool IsSafeName(const QString& name);

    qint64 TotalBytes = 0;
    qint64 BytesDone = 0;
    qint64 ElapsedSeconds = 0;
    bool CancelRequested = false;

    QLabel* lblFilename = nullptr;
    QLabel* lblBytes = nullptr;
    QLabel* lblSpeed = nullptr;
    QLabel* lblTimeLeft = nullptr;
    QLabel* lblProgress = nullptr;
    QLabel* lblFrom = nullptr;
    QLabel* lblTo = nullptr;
    QProgressBar* pbFile = nullptr;
    QProgressBar* pbTotal = nullptr;
    QLabel* lblTotalProgress = nullptr;
    QGroupBox* fraQueue = nullptr;
    QGroupBox* fraCompleted = nullptr;
    QTreeWidget* lvwQueue = nullptr;
    QTreeWidget* lvwCompleted = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTimer Timer;
    QTimer timSeconds;
    MMTimer mmTimer;

protected:
    // Esc and a close request answer as the Cancel button does.
    void reject() override;

private:
    void createControls();
    void runFiles(int n, modMain::StepRunner& steps);
    static std::function<void()> reported(std::function<void()> work);
    void TransferQueueItem();
    bool transfer(const QString& name, const QString& sizeText, bool binary);
    // cutAt: the bytes an upload that failed sent into the server's file,
    // -1 when that file was not touched.
    void finishItem(const QString& name, const QString& sizeText, bool ok, bool sizeChecked, qint64 cutAt);
    static QString incompleteCopy(const QString& name, const QString& sizeText, qint64 cutAt);
    void reportIncompleteCopies();
    void moveListRows();
    void paintWhenDue();
    void paintProgress();
    void paintCounts();
    void paintTotals();
    QString upDown() const;

    clsInternetConnection& IC;
    Log AddMessage;
    // Before the queue's first file, while its files are moved, after.
    enum class Stage { Waiting, Running, Ended };
    Stage m_stage = Stage::Waiting;
    QIcon m_verified;
    QIcon m_baddoc;
    QElapsedTimer m_lastListMove;
    QTimer m_paintLater;
    // The file being moved, as its labels show it; no block yet while
    // m_fileDone is below 0.
    QString m_fileName;
    // Rows at the head of the queue whose files have started, and rows of
    // finished files not yet in the list of completed transfers.
    int m_queueStarted = 0;
    QList<QTreeWidgetItem*> m_completedRows;
    // What failed uploads left cut short on the server, told at the end.
    QStringList m_incompleteCopies;
    qint64 m_fileDone = 0;
    qint64 m_fileSize = 0;
};
