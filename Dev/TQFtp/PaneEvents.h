#pragma once

#include "Dev/TQFtp/FileListDrag.h"

#include <QObject>
#include <QPoint>
#include <functional>

class frmFTP;
class IconMenu;
class QMouseEvent;
class QTreeWidget;
class RemoteSession;

// How the FTP client's main window answers its panes: which side is
// active, the tab strip, navigation with the drive box, the folder lists
// and the remote path box, the automatic view of a clicked local file,
// sorting, dragging files from one file list to the other, the four
// context menus and the connection's events. What a command does is the
// dispatcher's business; these handlers only decide which command runs.
class PaneEvents : public QObject {
    Q_OBJECT
public:
    PaneEvents(frmFTP& window, RemoteSession& session);

    // The connection's events, once the window has its connection.
    void ConnectConnection();

    void lblLocal_Click();
    void lblRemote_Click();
    void tsTabStrip_Click();
    void lvwLocalFolders_DblClick();
    void cboRemotePath_Click();
    void lvwLocalFiles_ItemClick();

    // A list's mouse as its events report it: the button value (1 left,
    // 2 right, 4 middle; held buttons summed for a move) and, for a
    // release, the pointer's place on the screen.
    void FileListMouseDown(ftp::FileList list, int button);
    void FileListMouseMove(ftp::FileList list, int button);
    void FileListMouseUp(ftp::FileList list, int button, QPoint global);
    void FolderListMouseUp(QTreeWidget* list, int button, QPoint global);

    // The context menu of a list, built from the window's state now.
    void ShowContextMenu(QTreeWidget* list, QPoint global);

    const ftp::FileListDrag& Drag() const { return m_drag; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectControls();
    void watch(QTreeWidget* list);
    bool listEvent(QTreeWidget* list, QEvent* event);
    QTreeWidget* fileList(ftp::FileList list) const;
    void endDrag();
    void dropAt(QPoint global);
    void openRemoteFolder(const std::function<void()>& open);

    frmFTP& w;
    RemoteSession& m_session;
    ftp::FileListDrag m_drag;
    // Whether the last drop was taken by the other file list.
    bool m_dropTaken = false;
    IconMenu* m_popup = nullptr;
};
