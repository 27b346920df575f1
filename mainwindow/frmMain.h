#pragma once

#include <QMainWindow>
#include <QStringList>

class QLabel;
class QProgressBar;
class QStatusBar;

// The main window as start-up knows it: its caption is the program title,
// its load runs the start-up stages and reports each on the splash, and it
// carries the progress bar and the status bar with its "Progress" panel that
// the whole-text colouriser moves and reads.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    // The load of the window: every stage in order, its text on the splash
    // first while the splash is up.
    void Load();

    // The splash texts of the load stages, in order.
    static QStringList LoadStageTexts();

    QProgressBar* pbProgress() const { return m_progress; }
    QStatusBar* sbStatusBar() const { return m_statusBar; }
    // A status-bar panel by key ("Progress"), or nullptr.
    QLabel* StatusPanel(const QString& key) const;

    static frmMain* current();

private:
    QProgressBar* m_progress = nullptr;
    QStatusBar* m_statusBar = nullptr;
};
