#pragma once

#include "mainwindow/LoaderSteps.h"
#include "mainwindow/ProjectsPort.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

class DocumentsViewsPort;
class IconMenu;
class PluginHostPort;
class ProjectsTree;
class QTreeWidget;
class QTreeWidgetItem;
class SourceEditorPort;
struct MainWindowState;

// What the project commands need of the main window; the ports are asked
// for at each call, since the window puts its own in place as it is built.
struct ProjectCommandsContext {
    MainWindowState* state = nullptr;
    ProjectsTree* tree = nullptr;
    QTreeWidget* files = nullptr; // lvwFiles
    SourceEditorPort* editor = nullptr;
    std::function<DocumentsViewsPort*()> documents;
    std::function<PluginHostPort*()> pluginHost;
    std::function<void(int)> setSidePaneView;
    std::function<QString()> currentDocumentFile;
    std::function<void(const QString&)> runPluginByCaption;
    mainwindow::StepReporter report;
};

// The commands of the Projects view on the files of the shared file list:
// open, insert, link, drag, edit, add, remove, publish, refresh, rename and
// properties, and the file list's own events while the view is shown
// (double click, drag, the end of a rename, the context menu).
class ProjectCommands : public QObject, public ProjectsPort {
    Q_OBJECT
public:
    explicit ProjectCommands(ProjectCommandsContext context);
    ~ProjectCommands() override;

    QString ProjectCommand(const QString& command, bool TextOnly, const QString& newName) override;
    QString OpenProject(const QString& file, bool DoNotPrompt, bool IsInit) override;

    // Where the left mouse button was last released over the file list, for
    // the double click's hit test.
    void SetLastRelease(const QPoint& at) { m_lastRelease = at; }

    // The markup of a link or picture from a file to the current document's
    // folder ("file://" and the full path when the document has none).
    static QString RelativeLink(const QString& file, const QString& documentFile);

private:
    struct Gathered {
        QString command;
        QString files; // each file followed by a NUL (one file without)
    };
    Gathered gather(const QString& command) const;
    QString fullPathOf(const QTreeWidgetItem* row) const;
    QString relativeOf(const QTreeWidgetItem* row) const;
    QList<QTreeWidgetItem*> selectedRows() const;
    bool documentOpen() const;

    void open(const QString& files);
    QString insert(const QString& files, bool TextOnly);
    QString createLink(const QString& files, bool TextOnly);
    void edit(const QString& files);
    void add();
    void remove();
    void publishSelected();
    void rename();
    QString renameFinish(const QString& newName);
    void renameEdited(QTreeWidgetItem* row);

    ProjectCommandsContext m_c;
    QPoint m_lastRelease{-1, -1};
    QTreeWidgetItem* m_renaming = nullptr;
    QString m_renameOld;
};
