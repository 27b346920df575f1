#include "mainwindow/frmMain.h"

#include "core/Startup.h"
#include "core/frmSplash.h"
#include "platform/UiSeam.h"

#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(platform::programTitle());
    resize(900, 640);
    setCentralWidget(new QWidget(this));

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("sbStatusBar"));
    setStatusBar(m_statusBar);
    auto* message = new QLabel(m_statusBar);
    message->setObjectName(QStringLiteral("Message"));
    m_statusBar->addWidget(message, 1);
    auto* progressPanel = new QLabel(m_statusBar);
    progressPanel->setObjectName(QStringLiteral("Progress"));
    progressPanel->setMinimumWidth(140);
    m_statusBar->addPermanentWidget(progressPanel);

    // The colouriser places the bar over the "Progress" panel while it works.
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pbProgress"));
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(false);
    m_progress->resize(131, 16);
    m_progress->hide();
}

QStringList frmMain::LoadStageTexts() {
    return {QStringLiteral("Loading tag data..."),
            QStringLiteral("Loading hotkeys..."),
            QStringLiteral("Loading menus..."),
            QStringLiteral("Loading special characters..."),
            QStringLiteral("Loading plugins..."),
            QStringLiteral("Loading images..."),
            QStringLiteral("Initializing controls..."),
            QStringLiteral("Loading tasks..."),
            QStringLiteral("Loading external applications..."),
            QStringLiteral("Loading code snippets..."),
            QStringLiteral("Initializing spell checker..."),
            QStringLiteral("Loading recent files and projects lists..."),
            QStringLiteral("Reopening projects..."),
            QStringLiteral("Loading startup document and folder..."),
            QStringLiteral("Parsing command line arguments...")};
}

void frmMain::Load() {
    for (const QString& text : LoadStageTexts()) {
        if (frmSplash* splash = frmSplash::current())
            splash->ShowMessage(text);
    }
}

QLabel* frmMain::StatusPanel(const QString& key) const {
    return m_statusBar->findChild<QLabel*>(key);
}

frmMain* frmMain::current() {
    return qobject_cast<frmMain*>(modMain::MainWindow());
}
