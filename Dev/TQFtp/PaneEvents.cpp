/*
 * Connects the FTP window's panes to its commands: tab changes, the remote path box, header
 * clicks, item clicks, and an event filter on the four lists, their viewports, the two side labels
 * and the drive box. Focus and label clicks choose the active side. Mouse events on a list's
 * viewport become double-click commands, context menus, or a drag between the two file lists that
 * m_drag tracks; a taken drop runs its command through w.ExecuteCommand. ConnectConnection
 * connects to the object in w.IC, so it runs once that object exists. Context menus are built from
 * a snapshot of the pane's state and shown by m_popup, whose clicks go back to ExecuteCommand.
 */
#include "Dev/TQFtp/PaneEvents.h"

#include "Dev/TQFtp/FileViewer.h"
#include "Dev/TQFtp/LocalLists.h"
#include "Dev/TQFtp/MessageLog.h"
#include "Dev/TQFtp/PaneMenus.h"
#include "Dev/TQFtp/RemoteSession.h"
#include "Dev/TQFtp/frmFTP.h"
#include "controls/IconMenu.h"
#include "controls/IconResources.h"
#include "controls/SplitterBar.h"
#include "core/Paths.h"
#include "core/StepRunner.h"
#include "core/TextHelpers.h"
#include "core/WorkInFlight.h"
#include "projects/shared/clsInternetConnection.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTabBar>
#include <QTreeWidget>

using ftp::FileList;
using modMain::StepRunner;

namespace {

// The patterns the local file list is refreshed with after a folder change; every pattern is
// separated by ';'.
const QString kFilePatterns = QStringLiteral("*.*;");

// Turns the 1-based row number into an item index; empty when nothing is selected.
QString firstSelectedName(const QTreeWidget* list) {
    const int row = modMain::ListViewFirstSelected(list);
    return row > 0 ? list->topLevelItem(row - 1)->text(0) : QString();
}

// Whether the widget is the list or lies inside it (its viewport, header).
bool within(const QWidget* widget, const QWidget* list) {
    // Walks up the parent chain, so a point over the list's viewport or header counts as over the
    // list.
    for (; widget; widget = widget->parentWidget())
        if (widget == list)
            return true;
    return false;
}

} // namespace

PaneEvents::PaneEvents(frmFTP& window, RemoteSession& session)
    : QObject(&window), w(window), m_session(session), m_popup(new IconMenu(this)) {
    connectControls();
}

void PaneEvents::connectControls() {
    connect(m_popup, &IconMenu::Click, this, [this](const QString& key) { w.ExecuteCommand(key); });
    connect(w.tsTabs, &QTabBar::currentChanged, this, [this] { tsTabStrip_Click(); });
    connect(w.cboRemotePath, &QComboBox::activated, this, [this] { cboRemotePath_Click(); });
    // Column 2 of the remote list is sorted as a date; clicking a column again reverses its order.
    connect(w.lvwRemoteFiles->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { modMain::SortListView(w.lvwRemoteFiles, column, false, column == 2); });
    // A click in the local file list also activates the local side and may show the file; clicks
    // in the other lists only refresh which commands are enabled.
    connect(w.lvwLocalFiles, &QTreeWidget::itemClicked, this, [this] { lvwLocalFiles_ItemClick(); });
    for (QTreeWidget* list : {w.lvwLocalFolders, w.lvwRemoteFolders, w.lvwRemoteFiles})
        connect(list, &QTreeWidget::itemClicked, this, [this] { w.UpdateCommandStates(); });
    for (QTreeWidget* list : {w.lvwLocalFolders, w.lvwLocalFiles, w.lvwRemoteFolders, w.lvwRemoteFiles})
        watch(list);
    // The labels and the drive box are filtered for focus and left clicks, which pick the active
    // side.
    for (QWidget* widget : {static_cast<QWidget*>(w.lblLocal), static_cast<QWidget*>(w.lblRemote),
                            static_cast<QWidget*>(w.cboDrives)})
        widget->installEventFilter(this);
}

void PaneEvents::watch(QTreeWidget* list) {
    list->installEventFilter(this);
    // Focus events arrive at the list, mouse events at its viewport, so both are filtered.
    list->viewport()->installEventFilter(this);
    // Moves without a button disarm a file list's drag.
    list->viewport()->setMouseTracking(true);
}

void PaneEvents::ConnectConnection() {
    connect(w.IC.get(), &clsInternetConnection::BytesTransferred, this,
            [this](qint64 transferred, qint64 total, qint64 size) {
                // The progress callback may be empty, as when no transfer window is shown.
                if (w.TransferWindow)
                    w.TransferWindow(transferred, total, size);
            });
    connect(w.IC.get(), &clsInternetConnection::TransferResponse, this,
            [this](const QString& message) { w.AddMessage(message, ftp::kErrorColor); });
    connect(w.IC.get(), &clsInternetConnection::WaitingForServer, this,
            [this](bool waiting) { m_session.ShowWaiting(waiting); });
}

bool PaneEvents::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn) {
        if (watched == w.cboDrives || watched == w.lvwLocalFolders || watched == w.lvwLocalFiles)
            lblLocal_Click();
        else if (watched == w.lvwRemoteFolders || watched == w.lvwRemoteFiles)
            lblRemote_Click();
        // Returning false lets the control take focus as usual; the filter only notes the side.
        return false;
    }
    if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == w.lblLocal)
            lblLocal_Click();
        else if (watched == w.lblRemote)
            lblRemote_Click();
    }
    // Only viewport events reach listEvent; the list's own events stop here unhandled.
    for (QTreeWidget* list : {w.lvwLocalFolders, w.lvwLocalFiles, w.lvwRemoteFolders, w.lvwRemoteFiles})
        if (watched == list->viewport())
            return listEvent(list, event);
    return false;
}

bool PaneEvents::listEvent(QTreeWidget* list, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // For a move, button holds the buttons held down, so left alone gives Qt::LeftButton but left
    // with right gives a different value; for a press or release it is the one button that
    // changed.
    const int button = type == QEvent::MouseMove ? int(mouse->buttons()) : int(mouse->button());
    const QPoint global = mouse->globalPosition().toPoint();
    const bool local = list == w.lvwLocalFiles;
    const bool file = local || list == w.lvwRemoteFiles;
    const FileList side = local ? FileList::Local : FileList::Remote;
    if (type == QEvent::MouseButtonDblClick && button == Qt::LeftButton) {
        // Double-clicking a file runs the transfer toward the other side: Put for a local file,
        // Get for a remote one.
        if (list == w.lvwLocalFolders)
            lvwLocalFolders_DblClick();
        else if (list == w.lvwRemoteFolders)
            openRemoteFolder([this] { m_session.OpenSelectedRemoteFolder(); });
        else
            w.ExecuteCommand(local ? QStringLiteral("Put File(s)") : QStringLiteral("Get File(s)"));
    } else if (type == QEvent::MouseButtonRelease) {
        // A folder list's release is never swallowed, so it still selects the row as usual.
        if (!file) {
            FolderListMouseUp(list, button, global);
            return false;
        }
        // A drop the other list took is the drag's end, not a click on the
        // row under the pointer: the list does not select anew.
        const bool dragging = m_drag.Dragging();
        FileListMouseUp(side, button, global);
        return dragging && m_dropTaken;
    } else if (file && type == QEvent::MouseButtonPress) {
        FileListMouseDown(side, button);
    } else if (file && type == QEvent::MouseMove) {
        FileListMouseMove(side, button);
        // While its rows are dragged the list does not select the rows the
        // pointer passes over: the drag carries the selection it started with.
        return m_drag.Dragging() && m_drag.Source() == side && (mouse->buttons() & Qt::LeftButton);
    }
    return false;
}

QTreeWidget* PaneEvents::fileList(FileList list) const {
    return list == FileList::Local ? w.lvwLocalFiles : w.lvwRemoteFiles;
}

void PaneEvents::lblLocal_Click() {
    w.LocalSideActive = true;
    w.ShowActiveSide();
    w.UpdateCommandStates();
}

void PaneEvents::lblRemote_Click() {
    w.LocalSideActive = false;
    w.ShowActiveSide();
    w.UpdateCommandStates();
    // Tab 0 is the file viewer, so activating the remote side switches away from it.
    if (w.tsTabs->currentIndex() == 0)
        w.tsTabs->setCurrentIndex(1);
}

void PaneEvents::tsTabStrip_Click() {
    const bool viewer = w.tsTabs->currentIndex() == 0;
    StepRunner steps;
    steps.run({
        [&] { w.picSplitter[ftp::RemoteBar]->setVisible(!viewer); },
        [&] { w.picFrame->setVisible(!viewer); },
        [&] { w.picFileViewer->setVisible(viewer); },
    });
    // lblRemote_Click changes the tab only when it is 0, and here it is not, so this does not
    // re-enter.
    if (!viewer && !steps.left())
        lblRemote_Click();
}

void PaneEvents::lvwLocalFolders_DblClick() {
    // Ignored while the window is busy or when no folder row is selected.
    if (modMain::ListViewFirstSelected(w.lvwLocalFolders) == 0 || w.Busy)
        return;
    const QString name = firstSelectedName(w.lvwLocalFolders);
    QString folder = modMain::AddSlash(w.LocalFolder());
    if (name == u"..") {
        // "/srv/web/" loses its slash to "/srv/web", and cutting after its last slash gives
        // "/srv/"; another name gives "/srv/web/img".
        folder.chop(1);
        folder = folder.left(folder.lastIndexOf(u'/') + 1);
    } else {
        folder += name;
    }
    StepRunner steps;
    // The new folder is stored first, then the folder list and the file list are refreshed for it,
    // in that order.
    steps.run({
        [&] { w.lvwLocalFolders->setProperty("Tag", folder); },
        [&] { w.RefreshLocalFolders(modMain::AddSlash(folder), QString()); },
        [&] { w.RefreshLocalFiles(modMain::AddSlash(folder), kFilePatterns); },
    });
}

void PaneEvents::cboRemotePath_Click() {
    if (w.Busy)
        return;
    // Ignored while busy; otherwise the remote side changes to the folder now shown in the box.
    openRemoteFolder([this] { m_session.ChangeToRemoteFolder(w.cboRemotePath->currentText()); });
}

// The window, closed while the folder is changed and listed, waits for that
// to return.
void PaneEvents::openRemoteFolder(const std::function<void()>& open) {
    const WorkInFlight work([this] { m_session.StopWaiting(); });
    open();
}

void PaneEvents::lvwLocalFiles_ItemClick() {
    // The local side is activated even when no row ends up selected.
    lblLocal_Click();
    if (modMain::ListViewFirstSelected(w.lvwLocalFiles) == 0)
        return;
    const QString file = modMain::AddSlash(w.LocalFolder()) + firstSelectedName(w.lvwLocalFiles);
    StepRunner steps;
    steps([&] {
        // The file is shown only while the viewer tab is current and automatic viewing is on.
        if (w.tsTabs->currentIndex() == 0 && w.FileAutoView)
            w.picFileViewer->ShowFileInViewer(file);
    });
}

void PaneEvents::FileListMouseDown(FileList list, int button) {
    m_drag.MouseDown(list, button);
}

void PaneEvents::FileListMouseMove(FileList list, int button) {
    // When m_drag reports a drag has begun, the cursors are reset and the source list shows the
    // drag cursor, or Qt's move cursor when the "dragmove" resource does not load.
    if (!m_drag.MouseMove(list, button, fileList(list)->topLevelItemCount()))
        return;
    endDrag();
    const auto cursor = controls::LoadCursorResource(QStringLiteral("dragmove"));
    fileList(list)->viewport()->setCursor(cursor ? *cursor : QCursor(Qt::DragMoveCursor));
}

void PaneEvents::endDrag() {
    // Both file lists get their normal cursor back, whichever list the drag started from.
    for (QTreeWidget* list : {w.lvwLocalFiles, w.lvwRemoteFiles})
        list->viewport()->unsetCursor();
}

void PaneEvents::FileListMouseUp(FileList list, int button, QPoint global) {
    // A left release drops first when a drag is under way, then lets m_drag finish; a right
    // release opens the menu unless busy; any other refreshes command states.
    if (button == Qt::LeftButton) {
        if (m_drag.Dragging())
            dropAt(global);
        m_drag.MouseUp(list, button);
    } else if (button == Qt::RightButton && !w.Busy) {
        ShowContextMenu(fileList(list), global);
    } else {
        w.UpdateCommandStates();
    }
}

// The drag ends where the button is let go: only the other file list takes it.
void PaneEvents::dropAt(QPoint global) {
    // The target is the widget under the pointer where the button was let go.
    const QWidget* target = QApplication::widgetAt(global);
    QString command;
    // Cleared first, so a drop outside both lists reads as not taken.
    m_dropTaken = false;
    if (within(target, w.lvwLocalFiles))
        command = m_drag.Drop(FileList::Local);
    else if (within(target, w.lvwRemoteFiles))
        command = m_drag.Drop(FileList::Remote);
    else
        m_drag.DropElsewhere();
    endDrag();
    m_dropTaken = !command.isEmpty();
    // Run only after the cursors are restored, so a long transfer is not shown with the drag
    // cursor.
    if (m_dropTaken)
        w.ExecuteCommand(command);
}

void PaneEvents::FolderListMouseUp(QTreeWidget* list, int button, QPoint global) {
    // A right release opens the menu unless the window is busy; any other release refreshes the
    // command states.
    if (button == Qt::RightButton && !w.Busy)
        ShowContextMenu(list, global);
    else
        w.UpdateCommandStates();
}

void PaneEvents::ShowContextMenu(QTreeWidget* list, QPoint global) {
    const bool rowSelected = modMain::ListViewFirstSelected(list) > 0;
    const QString name = firstSelectedName(list);
    const bool connected = w.IC && w.IC->ConnectedToSite();
    QList<ftp::PaneMenuItem> items;
    if (list == w.lvwLocalFiles) {
        ftp::LocalFileMenuState s;
        // The full path of the selected file, or empty when none is selected.
        s.selectedFile = rowSelected ? modMain::AddSlash(w.LocalFolder()) + name : QString();
        s.fileExtensions = ftp::ViewerFileExtensions();
        // The local file list keeps its clipboard text in its own "Tag" property.
        s.clipboard = w.lvwLocalFiles->property("Tag").toString();
        s.connected = connected;
        s.fileAutoView = w.FileAutoView;
        s.listView = modMain::IsListView(list);
        items = ftp::LocalFileMenu(s);
    } else if (list == w.lvwLocalFolders) {
        items = ftp::LocalFolderMenu({rowSelected, name, w.LocalFolder(), w.cboDrives->currentText()});
    } else if (list == w.lvwRemoteFiles) {
        items = ftp::RemoteFileMenu({rowSelected, connected, modMain::IsListView(list)});
    } else {
        // The remaining case is the remote folder list.
        items = ftp::RemoteFolderMenu({rowSelected, name, connected, w.cboRemotePath->currentText()});
    }
    // The menu is rebuilt from the items on every opening, then shown at the pointer's screen
    // position.
    ftp::FillPopupModel(m_popup->Menus(), items);
    m_popup->PopupMenu(nullptr, global.x(), global.y());
}
