#pragma once

#include "mainwindow/LoaderSteps.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

class IconMenu;
class QTreeWidget;
class QTreeWidgetItem;
struct MainWindowState;

// What the shared file list's events use of the main window.
struct FileListEventsContext {
    MainWindowState* state = nullptr;
    QTreeWidget* list = nullptr; // lvwFiles
    IconMenu* iconMenu = nullptr;
    std::function<QString(const QString&, bool)> filesCommand;
    std::function<QString(const QString&, bool, const QString&)> projectCommand;
    std::function<QString(const QString&, bool)> snippetCommand;
    std::function<QString()> localFolder;   // the folder box's folder
    std::function<QString()> snippetFolder; // the selected snippet node's folder
    std::function<QString()> thumbnailHotkey;
    std::function<void(const QPoint& global)> popupMenu;
    std::function<void()> focusEditor;
    // A file of the list was renamed (old path, new path).
    std::function<void(const QString&, const QString&)> fileRenamed;
    mainwindow::StepReporter report;
};

// The events of the one file list that serves Local Files, Projects and Code
// Snippets, acting by the view shown: the rename at the end of an in-place
// edit, the sort by a clicked column, the double click to the view's default
// command, the context menu, and the drag of the selected file into the
// editor as markup.
class FileListEvents : public QObject {
    Q_OBJECT
public:
    explicit FileListEvents(FileListEventsContext context);

    // Where the left button was last released over the list, in its viewport's pixels.
    QPoint LastRelease() const { return m_lastRelease; }

    // Starts the in-place edit of the selected row's name (the current row when it is selected).
    static void StartRename(QTreeWidget& list);

    // The end of an edit: true keeps the new name, false brings the old one back.
    bool AfterLabelEdit(const QString& oldName, const QString& newName);
    void ColumnClick(int column);
    void DblClick();
    // The right button's menu at a point of the list's viewport.
    void ShowContextMenu(const QPoint& at);
    // The markup a drag of the selection carries.
    QString DragText();

signals:
    // The left button was released over the list, at that point of its viewport.
    void LeftReleased(const QPoint& at);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool renameInFolder(const QString& folder, const QString& oldName, const QString& newName);
    void edited(QTreeWidgetItem* row, int column);
    void startDrag();

    FileListEventsContext m_c;
    QPoint m_lastRelease{-1, -1};
    QPoint m_pressAt;
    bool m_leftPressed = false;
    QPointer<QTreeWidget> m_list;
};
