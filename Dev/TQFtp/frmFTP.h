#pragma once

#include "Dev/TQFtp/CommandStates.h"
#include "Dev/TQFtp/FtpLayout.h"
#include "core/ListViewHelpers.h"

#include <QColor>
#include <QHash>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

namespace modMain {
class StepRunner;
}

class clsInternetConnection;
class Coolbar;
class FtpCommands;
class TransferCommands;
class PaneEvents;
class RemoteSession;
class FileViewer;
class IconMenu;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QTabBar;
class QPlainTextEdit;
class QTreeWidget;
class SplitterBar;

// The FTP client's main window: the message log under the toolbar, the
// local side (volume, folders, files) on the left and on the right the file
// viewer or the remote panes, four splitter bars between them.
class frmFTP : public QMainWindow {
    Q_OBJECT
public:
    explicit frmFTP(QWidget* parent = nullptr);
    ~frmFTP() override;

    // The load: settings, toolbar, splitters, the local lists of the current
    // volume's root, the title picture, the first layout. Each step goes to
    // the error reporter when it fails.
    void Form_Load();

    // The layout pass: every control placed from the client size and the
    // bars; the bars corrected while the window is shown and not minimized.
    void Form_Resize();

    // A key pressed anywhere in the window, before the focused control gets
    // it (which it still does).
    void Form_KeyDown(int keyCode, int shift);

    // The splitter bars' mouse, with the pointer's offset within the bar.
    void picSplitter_MouseDown(int index);
    void picSplitter_MouseMove(int index, int x, int y);
    void picSplitter_MouseUp(int index);

    void RefreshLocalFolders(const QString& sFolder, const QString& sSelect);
    void RefreshLocalFiles(const QString& sFolder, const QString& sPatterns);
    // The drive box's choice: its volume's root folder listed on both lists.
    void cboDrives_Change();

    void UpdateCommandStates();
    // The states of one menu's items, set before it opens.
    void UpdateMenuStates(QMenu* menu);

    // Where commands go: the window's own dispatcher unless another is set
    // here. Without one a command runs nothing.
    std::function<void(const QString&)> CommandDispatcher;
    void ExecuteCommand(const QString& command);

    // Work that may wait for the server (every command, a change of remote
    // folder) runs inside one of these. A close asked for while the server
    // is waited for stops the wait and closes the window once the last of
    // them has ended: until then the work still uses the window.
    class ServerWork {
    public:
        explicit ServerWork(frmFTP& window);
        ~ServerWork();
        ServerWork(const ServerWork&) = delete;
        ServerWork& operator=(const ServerWork&) = delete;

    private:
        frmFTP& m_window;
    };

    // Appends a line to the message log in its colour and lets pending
    // window messages run.
    void AddMessage(const QString& sMessage, QRgb Color);

    // The side labels in the colours of the active side.
    void ShowActiveSide();
    // The drive box on the volume that holds the folder; a change of volume
    // lists its root as a choice in the box would.
    void ChooseDriveOf(const QString& folder);

    RemoteSession& Session() { return *m_session; }
    FtpCommands& Commands() { return *m_commands; }
    TransferCommands& Transfers() { return *m_transfers; }
    PaneEvents& Events() { return *m_events; }

    void ShowAbout();
    void ShowHelp();

    // A menu item by its command name (caption without "&" and "...").
    QAction* MenuItem(const QString& command) const;
    // The current local folder (with its trailing "/").
    QString LocalFolder() const;

    // State shared with the other parts of the program.
    std::unique_ptr<clsInternetConnection> IC;
    QString TempFiles;
    bool Busy = false;
    int Splitter2Percent = ftp::kDefaultSideBarPercent;
    bool FileAutoView = true;
    bool LocalSideActive = true;
    // The open transfer window's progress entry (bytes of the last block,
    // of the file so far, the file's size); empty while none is open.
    std::function<void(qint64, qint64, qint64)> TransferWindow;

    Coolbar* coolbar = nullptr;
    QMenuBar* menuBar = nullptr;
    IconMenu* FormIconMenu = nullptr;
    QPlainTextEdit* rtbMessage = nullptr;
    std::array<SplitterBar*, 4> picSplitter{};
    QLabel* lblLocal = nullptr;
    QLabel* lblRemote = nullptr;
    QComboBox* cboDrives = nullptr;
    QTreeWidget* lvwLocalFolders = nullptr;
    QTreeWidget* lvwLocalFiles = nullptr;
    QLabel* sbStatusBar = nullptr;
    QFrame* tsTabStrip = nullptr;
    QTabBar* tsTabs = nullptr;
    QWidget* picFrame = nullptr;
    QComboBox* cboRemotePath = nullptr;
    QTreeWidget* lvwRemoteFolders = nullptr;
    QTreeWidget* lvwRemoteFiles = nullptr;
    FileViewer* picFileViewer = nullptr;
    modMain::ImageList LocalImageList;

    // The window's client area, below the menu bar: every control lies on it.
    QWidget* client = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createMenus();
    void createRemotePanes();
    void loadWindowSettings(modMain::StepRunner& steps);
    bool windowPlaced() const;
    void placeAtFirstStart();
    int defaultListBarTop() const;
    void placeSplitters(modMain::StepRunner& steps);
    void loadFixedImages();
    void Form_Unload();
    void deleteTempFiles();
    ftp::LayoutInput layoutInput() const;
    void applyLayout(const ftp::Layout& layout);
    ftp::WindowState windowState() const;
    void setLocalLabel(int folders, int files);
    // The last listing of the local folders, or files, stopped before its end.
    bool m_localFoldersStopped = false;
    bool m_localFilesStopped = false;
    QString driveRoot() const;
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;

    std::unique_ptr<RemoteSession> m_session;
    int m_serverWork = 0;
    bool m_closeAfterWork = false;
    std::unique_ptr<FtpCommands> m_commands;
    std::unique_ptr<TransferCommands> m_transfers;
    PaneEvents* m_events = nullptr;
    QHash<QString, QAction*> m_menuItems;
    QStringList m_volumes;
};
