#pragma once

#include "core/ListViewHelpers.h"
#include "mainwindow/LoaderSteps.h"
#include "mainwindow/ProjectTreeSeam.h"
#include "mainwindow/StageSteps.h"
#include "projects/shared/ProjectFile.h"

#include <QObject>
#include <QPoint>
#include <QSet>
#include <functional>
#include <optional>

class IconMenu;
class QTreeWidget;
class QTreeWidgetItem;
struct MainWindowFields;
struct MainWindowState;

// What the projects tree needs of the main window.
struct ProjectsTreeContext {
    MainWindowState* state = nullptr;   // the side-pane view decides whether the file list is ours
    MainWindowFields* fields = nullptr; // FirstActivation: the window is still starting up
    QTreeWidget* tree = nullptr;        // tvwProjectFolders
    QTreeWidget* files = nullptr;       // lvwFiles, shared with the other file panes
    IconMenu* iconMenu = nullptr;
    std::function<void(int, bool)> setWorkspaceView;
    std::function<void(int)> setSidePaneView;
    std::function<bool(const QString&)> dispatch;
    std::function<void(const QString&, bool)> addRecentProject;
    // A pop-up of the icon menu at a point of the main window's client area.
    std::function<void(const QPoint&)> popupMenu;
    // The hot-key text of a command, for the context menu.
    std::function<QString(const QString&)> hotkeyText;
    mainwindow::StepReporter report;
};

// The projects tree of the Projects view: the root "Tamvex Projects", one
// node per open project ("P" and the project counter, at least three
// digits; its tag the project file), folder nodes below it; opening a
// project, listing the files of the selected folder into the shared file
// list, the tree's context menu, adding files and the recent projects.
class ProjectsTree : public QObject, public ProjectTreeSeam {
    Q_OBJECT
public:
    explicit ProjectsTree(ProjectsTreeContext context);
    ~ProjectsTree() override;

    // Opens a project file into the tree (an empty name asks for one); the
    // new node's key, or empty when nothing was opened.
    QString OpenProject(const QString& sFile, bool DoNotPrompt, bool IsInit);
    // Creates the missing folder nodes of a relative folder ("images\icons\")
    // below the node with key sKey.
    void AddProjectFolderNodes(const QString& sFolder, const QString& sKey);
    // Lists the files of a node's folder into the file list (only while the
    // side pane shows the Projects view).
    void NodeClick(QTreeWidgetItem* node);
    // The context menu of the tree at a point of the tree.
    void MouseUp(Qt::MouseButton button, const QPoint& at);
    // Adds files to the selected node's project; an empty text asks for them.
    void AddFilesToProject(const QString& sFiles);

    // The selected node's project file ("" for the root or none) and the
    // project folder with its trailing "/".
    QString SelectedProjectFile() const;
    QString SelectedProjectFolder() const;
    // The selected node's folder within its project with a trailing "\"
    // ("" for a project node).
    QString SelectedFolderPart() const;
    QTreeWidgetItem* Node(const QString& key) const;
    // Reads a project file of the tree; a file that no longer exists is
    // told and nothing is read.
    static std::optional<ProjectFile> ReadExisting(const QString& projectFile, mainwindow::StageSteps& steps);

    // ProjectTreeSeam
    QString ReopenProject(const QString& file) override;
    void SetExpanded(const QString& key, bool expanded) override;
    void Select(const QString& key) override;
    bool HasSelection() const override;
    void SelectRoot() override;
    void ClickSelected() override;
    QString SelectedKey() const override;
    QString NodeText(const QString& key) const override;
    QString NodeFile(const QString& key) const override;
    void Remove(const QString& key) override;
    QList<Project> Projects() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A node below parent; parent's children sorted anew unless `sort` is false.
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& key, const QString& text,
                             const QString& image, bool sort = true);
    // The missing folder nodes of the relative folders below the node with
    // key sKey.
    void addFolderNodes(const QStringList& folders, const QString& sKey);
    // Lists the files of a project's folder ("" or "a\\b\\") into the file
    // list, noting the entries missing on disk and those outside the
    // project folder; false when stopped before the end.
    bool listFiles(const ProjectFile& project, const QString& projectFolder, const QString& folder,
                   QString& missing, QString& outside);
    QTreeWidgetItem* selectedNode() const;
    bool projectsViewShown() const;
    // The open project whose file is exactly this one, or null.
    QTreeWidgetItem* openProjectNode(const QString& file) const;
    void addFiles(const QStringList& files, mainwindow::StageSteps& steps);
    // Lists the selected node unless the file list shows it already.
    void listSelectedIfParted();

    ProjectsTreeContext m_c;
    QTreeWidgetItem* m_root = nullptr;
    int m_counter = 0;
    bool m_keyDown = false; // a key is held in the tree
    QString m_listedKey;    // the node whose files the file list shows
    // The open projects (node keys) whose entries outside the project folder
    // were told of: once per opening.
    QSet<QString> m_outsideWarned;
    modMain::ImageList m_images;
    // The tree's pictures by name, each loaded once.
    QHash<QString, QIcon> m_nodeIcons;
};
