/*
 * Handles the mouse and edit events of the shared file list and acts according to the side pane
 * view. The constructor turns off the view's own drag and edit triggers, filters the viewport's
 * mouse events, and connects header clicks and item changes. A rename runs in this order:
 * StartRename stores the old name in a data role and makes the row editable, then itemChanged
 * leads to edited, then AfterLabelEdit, which dispatches by view and brings the old name back when
 * it returns false. A left press on a row arms a drag, and a move past the drag distance sends the
 * view's DragText as plain text.
 */
#include "panes/FileListEvents.h"

#include "controls/IconMenu.h"
#include "core/FileHelpers.h"
#include "core/FileNames.h"
#include "core/ListViewHelpers.h"
#include "core/Paths.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/StageSteps.h"
#include "panes/FileKinds.h"
#include "panes/PaneMenus.h"
#include "platform/UiSeam.h"

#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeWidget>

namespace {

// The name a row had when its in-place edit started.
constexpr int kOldNameRole = Qt::UserRole + 7;

} // namespace

// m_list is a QPointer, so eventFilter stops acting once the list has been destroyed.
FileListEvents::FileListEvents(FileListEventsContext context) : m_c(std::move(context)), m_list(m_c.list) {
    QTreeWidget& list = *m_c.list;
    list.setDragEnabled(false); // the drag is started here, with the view's markup
    // Editing starts only through StartRename, so every edit that edited acts on carries the
    // old-name role.
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
    list.header()->setSectionsClickable(true);
    list.viewport()->installEventFilter(this);
    // A click on a header section sorts by that column through ColumnClick.
    connect(list.header(), &QHeaderView::sectionClicked, this, [this](int column) { ColumnClick(column); });
    connect(&list, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* row, int column) { edited(row, column); });
}

// Takes the current row when it is selected, and otherwise the first selected row. Without any
// selection it does nothing.
void FileListEvents::StartRename(QTreeWidget& list) {
    QTreeWidgetItem* row = list.currentItem();
    if (!row || !row->isSelected()) {
        const QList<QTreeWidgetItem*> selected = list.selectedItems();
        row = selected.isEmpty() ? nullptr : selected.first();
    }
    if (!row)
        return;
    {
        // Signals are blocked here because setData fires itemChanged. Without the block, edited
        // would see the role and at once clear it, before the user has typed anything.
        const QSignalBlocker quiet(&list);
        row->setData(0, kOldNameRole, row->text(0));
        row->setFlags(row->flags() | Qt::ItemIsEditable);
    }
    list.setCurrentItem(row);
    list.editItem(row, 0);
}

void FileListEvents::edited(QTreeWidgetItem* row, int column) {
    // Only rows whose edit StartRename began carry the role. Any other change to a row, such as a
    // setText made while the list is filled, is ignored.
    const QVariant old = row->data(0, kOldNameRole);
    if (column != 0 || !old.isValid())
        return;
    // Blocked so that clearing the role, clearing the flag and restoring the old text do not
    // re-enter edited.
    const QSignalBlocker quiet(m_c.list);
    row->setData(0, kOldNameRole, QVariant());
    row->setFlags(row->flags() & ~Qt::ItemIsEditable);
    const QString oldName = old.toString();
    const QString newName = row->text(0);
    // An unchanged name does nothing. A refused or failed rename puts the old text back.
    if (newName != oldName && !AfterLabelEdit(oldName, newName))
        row->setText(0, oldName);
}

// The checks run in order: a name that is not acceptable, then a name already taken, then the
// shell rename itself. Each of them ends with false, which restores the row's old text.
bool FileListEvents::renameInFolder(const QString& folder, const QString& oldName, const QString& newName) {
    if (!modMain::AcceptableFileName(newName)) {
        platform::MsgBox(
            QStringLiteral("A file name cannot be empty or blank, \".\" or \"..\", and cannot contain "
                           "\"/\" or \"\\\"."),
            platform::vbExclamation);
        return false;
    }
    const QString base = modMain::AddSlash(folder);
    // Renaming onto another file's name would replace it; the rename is refused instead.
    if (modMain::NameTaken(base + newName)) {
        modMain::RefuseTakenName(oldName);
        return false;
    }
    if (!modMain::ShellFileOperation(modMain::foRename, base + oldName, base + newName, false, false))
        return false;
    // fileRenamed is optional, and it is told full paths only after the shell rename succeeded.
    if (m_c.fileRenamed)
        m_c.fileRenamed(base + oldName, base + newName);
    return true;
}

bool FileListEvents::AfterLabelEdit(const QString& oldName, const QString& newName) {
    // done stays false when the step fails or when the view is not 2, 3 or 7, so the edit is
    // reverted.
    bool done = false;
    mainwindow::StageSteps steps(m_c.report);
    steps([&] {
        switch (m_c.state->SidePaneView) {
        case 2:
            done = renameInFolder(m_c.localFolder(), oldName, newName);
            break;
        case 3:
            // The project rename counts as done when the command returns any non-empty text.
            done = !m_c.projectCommand(QStringLiteral("ProjectRenameFinish"), false, newName).isEmpty();
            break;
        case 7:
            done = renameInFolder(m_c.snippetFolder(), oldName, newName);
            break;
        default:
            break;
        }
    });
    return done;
}

void FileListEvents::ColumnClick(int column) {
    mainwindow::RunStep([](const platform::VbError&) { return 5; },
                        [&] { modMain::ListViewSortItems(m_c.list, column, false, false); });
}

// View 2 runs the files command, view 3 the project command, and any other view the snippet
// command.
void FileListEvents::DblClick() {
    const auto ignore = [](const platform::VbError&) { return 5; };
    mainwindow::RunStep(ignore, [&] {
        switch (m_c.state->SidePaneView) {
        case 2:
            m_c.filesCommand(QStringLiteral("FilesDefaultCommand"), false);
            break;
        case 3:
            m_c.projectCommand(QStringLiteral("ProjectDefaultCommand"), false, QString());
            break;
        default:
            m_c.snippetCommand(QStringLiteral("SnippetDefaultCommand"), false);
            break;
        }
    });
}

// Each view's drag command is called with the text-only flag set. For the files view this returns
// the markup without inserting it.
QString FileListEvents::DragText() {
    switch (m_c.state->SidePaneView) {
    case 2:
        return m_c.filesCommand(QStringLiteral("FilesDragDrop"), true);
    case 3:
        return m_c.projectCommand(QStringLiteral("ProjectDragDrop"), true, QString());
    default:
        return m_c.snippetCommand(QStringLiteral("SnippetDragDrop"), true);
    }
}

void FileListEvents::ShowContextMenu(const QPoint& at) {
    const int view = m_c.state->SidePaneView;
    // Only views 2, 3 and 7 have a context menu. The selection's names, the clipboard state, the
    // hotkey and the web extensions are gathered first, then the menu model is loaded, then the
    // menu pops up at the global point.
    if (view != 2 && view != 3 && view != 7)
        return;
    mainwindow::StageSteps steps(m_c.report);
    panes::FileListSelection selection;
    steps([&] {
        for (const QTreeWidgetItem* row : m_c.list->selectedItems())
            selection.names << row->text(0);
        selection.clipboardHasFiles = !m_c.state->FilesClipboard.isEmpty();
        selection.thumbnailHotkey = m_c.thumbnailHotkey ? m_c.thumbnailHotkey() : QString();
        selection.webExtensions = panes::WebDocumentExtensions();
    });
    steps([&] { panes::LoadMenuModel(m_c.iconMenu->Menus(), panes::FileListMenu(view, selection)); });
    steps([&] { m_c.popupMenu(m_c.list->viewport()->mapToGlobal(at)); });
}

void FileListEvents::startDrag() {
    // Cleared before the drag runs, so moves seen while exec is running cannot start a second
    // drag.
    m_leftPressed = false;
    QString text;
    mainwindow::RunStep([](const platform::VbError&) { return 5; }, [&] { text = DragText(); });
    auto* drag = new QDrag(m_c.list);
    auto* data = new QMimeData;
    data->setText(text);
    // setMimeData hands the QMimeData to the drag. exec returns when the drop ends, and only after
    // that does focus go back to the editor.
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
    if (m_c.focusEditor)
        m_c.focusEditor();
}

bool FileListEvents::eventFilter(QObject* watched, QEvent* event) {
    // Only the viewport's events are handled here. Events of any other watched object go on
    // unchanged.
    if (!m_list || watched != m_list->viewport())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A drag is armed only for a left press on a row. A press on empty space leaves the list's
        // own sweep selection working.
        m_leftPressed = mouse->button() == Qt::LeftButton && m_list->itemAt(mouse->position().toPoint());
        m_pressAt = mouse->position().toPoint();
        break;
    }
    case QEvent::MouseButtonDblClick:
        // Also on empty space: the snippet view then offers a new snippet.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            DblClick();
        break;
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_leftPressed || !(mouse->buttons() & Qt::LeftButton))
            break;
        // The distance is measured as a Manhattan length. With a drag distance of 10, a move of
        // (6, 5) from the press gives 11 and starts the drag, provided rows are selected.
        if ((mouse->position().toPoint() - m_pressAt).manhattanLength() >=
                QApplication::startDragDistance() &&
            !m_list->selectedItems().isEmpty())
            startDrag();
        // A press on a row starts a drag of it, never a selection swept
        // over the rows: the list would go on sweeping after the drag, whose
        // end it never sees, and take the next click for the sweep's end.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        m_leftPressed = false;
        // The left release point is kept for LastRelease and emitted. A right release opens the
        // context menu.
        if (mouse->button() == Qt::LeftButton) {
            m_lastRelease = mouse->position().toPoint();
            emit LeftReleased(m_lastRelease);
        } else if (mouse->button() == Qt::RightButton)
            ShowContextMenu(mouse->position().toPoint());
        break;
    }
    default:
        break;
    }
    // Apart from the mouse move of an armed drag, every event goes on to the list, so clicks still
    // select rows as usual.
    return QObject::eventFilter(watched, event);
}
