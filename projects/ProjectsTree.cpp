#include "projects/ProjectsTree.h"

#include "controls/IconMenu.h"
#include "controls/IconResources.h"
#include "core/Dialogs.h"
#include "core/FileIdentity.h"
#include "core/LiveRun.h"
#include "core/OwnFiles.h"
#include "core/Paths.h"
#include "mainwindow/MainWindowFields.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/StageSteps.h"
#include "platform/UiSeam.h"
#include "projects/shared/ProjectFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;
constexpr int kProjectsView = 3;

QString keyOf(const QTreeWidgetItem* node) {
    return node ? node->data(0, kKeyRole).toString() : QString();
}

void warn(const QString& text) {
    platform::MsgBox(text, platform::vbOKOnly | platform::vbExclamation);
}

QString projectFolderOf(const QString& projectFile) {
    return QFileInfo(projectFile).absolutePath() + u'/';
}

// Whether a folder lies in the project folder or below it, by a prefix test
// on the normalised paths, each ending with "/".
// The folders of the project's files inside its folder, each once however
// many files it holds, in the order of their first files.
QStringList foldersOf(const ProjectFile& project) {
    QStringList folders;
    QSet<QString> seen;
    for (const ProjectFile::UsedEntry& used : project.UsedEntries()) {
        const QString folder = projectfile::FolderPart(projectfile::NormalRelative(used.entry.RelativePath));
        if (projectfile::StaysInsideProject(used.entry.RelativePath) && !seen.contains(folder)) {
            seen.insert(folder);
            folders << folder;
        }
    }
    return folders;
}

bool withinFolder(const QString& folder, const QString& projectFolder) {
    const QString inner = QDir::cleanPath(folder) + u'/';
    const QString outer = QDir::cleanPath(projectFolder) + u'/';
    return inner.startsWith(outer);
}

} // namespace

ProjectsTree::ProjectsTree(ProjectsTreeContext context) : m_c(std::move(context)) {
    QTreeWidget& tree = *m_c.tree;
    tree.setHeaderHidden(true);
    tree.setContextMenuPolicy(Qt::CustomContextMenu);
    m_root =
        addNode(nullptr, QStringLiteral("root"), QStringLiteral("Tamvex Projects"), QStringLiteral("earth"));
    tree.setCurrentItem(m_root);
    connect(&tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { NodeClick(node); });
    // Moving through the tree with the keys lists each node as a click does.
    tree.installEventFilter(this);
    tree.viewport()->installEventFilter(this);
    // Whatever else makes another node current (a right click, a drag of the
    // pointer over the tree, a node taken away) lists it too, once the event
    // that did it is handled: the list's commands build their paths from
    // the selected node, so the list never shows another node's files.
    connect(&tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (m_keyDown)
            NodeClick(node);
        else
            QMetaObject::invokeMethod(this, &ProjectsTree::listSelectedIfParted, Qt::QueuedConnection);
    });
    // The menu acts on the node the right click selected: its files are
    // listed before the menu opens.
    connect(&tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        listSelectedIfParted();
        MouseUp(Qt::RightButton, at);
    });
}

ProjectsTree::~ProjectsTree() = default;

bool ProjectsTree::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_c.tree && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        m_keyDown = event->type() == QEvent::KeyPress;
    // A key whose release went elsewhere (a message box opened by the key)
    // is no longer held: a later mouse press that moves the selection is
    // listed by its click, never in the middle of the press.
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::MouseButtonPress)
        m_keyDown = false;
    return false;
}

QTreeWidgetItem* ProjectsTree::addNode(QTreeWidgetItem* parent, const QString& key, const QString& text,
                                       const QString& image, bool sort) {
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_c.tree);
    node->setText(0, text);
    node->setData(0, kKeyRole, key);
    auto icon = m_nodeIcons.constFind(image);
    if (icon == m_nodeIcons.constEnd())
        icon = m_nodeIcons.insert(image, QIcon(controls::LoadIconResource(image)));
    node->setIcon(0, *icon);
    if (parent && sort)
        parent->sortChildren(0, Qt::AscendingOrder);
    return node;
}

QTreeWidgetItem* ProjectsTree::Node(const QString& key) const {
    if (key.isEmpty())
        return nullptr;
    if (key == u"root")
        return m_root;
    QTreeWidgetItem* node = m_root;
    // A key names its project and then each folder below it.
    const QStringList parts = key.split(u'\\');
    QString sought;
    for (const QString& part : parts) {
        sought = sought.isEmpty() ? part : sought + u'\\' + part;
        QTreeWidgetItem* child = nullptr;
        for (int i = 0; i < node->childCount() && !child; ++i)
            if (keyOf(node->child(i)) == sought)
                child = node->child(i);
        if (!child)
            return nullptr;
        node = child;
    }
    return node;
}

QTreeWidgetItem* ProjectsTree::selectedNode() const {
    return m_c.tree->currentItem();
}

bool ProjectsTree::projectsViewShown() const {
    return m_c.state && m_c.state->SidePaneView == kProjectsView;
}

QTreeWidgetItem* ProjectsTree::openProjectNode(const QString& file) const {
    const modMain::FileIdentity wanted(file);
    for (int i = 0; i < m_root->childCount(); ++i)
        if (modMain::FileIdentity(m_root->child(i)->data(0, kTagRole).toString()) == wanted)
            return m_root->child(i);
    return nullptr;
}

QString ProjectsTree::OpenProject(const QString& file, bool DoNotPrompt, bool IsInit) {
    mainwindow::StageSteps steps(m_c.report);
    QString sFile = file;
    if (sFile.isEmpty()) {
        bool chosen = false;
        steps([&] {
            chosen = modMain::ShowFileDialog(modMain::fdOpen | modMain::fdProjectFiles, sFile,
                                             QStringLiteral("tqp"), modMain::ofnFileMustExist, QString());
        });
        if (!chosen || sFile.isEmpty())
            return QString();
    }
    if (!QFileInfo(sFile).isFile()) {
        steps([&] {
            warn(QStringLiteral("The project ") + sFile +
                 QStringLiteral(" does not exist and cannot be opened."));
        });
        steps([&] { m_c.addRecentProject(sFile, true); });
        return QString();
    }
    if (openProjectNode(sFile)) {
        if (!DoNotPrompt)
            steps(
                [&] { warn(QStringLiteral("The project ") + sFile + QStringLiteral(" is already open.")); });
        return QString();
    }
    if (m_c.fields && !m_c.fields->FirstActivation) {
        steps([&] { m_c.setWorkspaceView(1, false); });
        steps([&] { m_c.setSidePaneView(kProjectsView); });
    }
    steps([&] { m_c.addRecentProject(sFile, false); });
    ++m_counter;
    // A project of thousands of files is read, and its folders found,
    // beside the window.
    struct Read {
        std::optional<ProjectFile> project;
        QStringList folders;
    };
    Read read;
    if (!steps([&] {
            read = modMain::LiveRun::Aside(QStringLiteral("Reading the project..."), [sFile] {
                Read read{ProjectFile::Read(sFile), {}};
                if (read.project->Sound())
                    read.folders = foldersOf(*read.project);
                return read;
            });
        }) ||
        !read.project)
        return QString();
    const std::optional<ProjectFile>& project = read.project;
    if (!projectfile::VersionAccepted(project->Header().Version)) {
        steps([&] { warn(projectfile::VersionWarning(sFile)); });
        return QString();
    }
    // A file cut in the middle of a record would show as a project of its
    // whole records and could never be written back: it is refused, like
    // any file this program cannot read.
    if (!project->Sound()) {
        steps([&] { warn(projectfile::DamagedWarning(sFile)); });
        return QString();
    }
    const QString key = QStringLiteral("P") + QStringLiteral("%1").arg(m_counter, 3, 10, QLatin1Char('0'));
    QTreeWidgetItem* node = nullptr;
    steps([&] {
        node = addNode(m_root, key, project->Header().Name.trimmed(), QStringLiteral("project"));
        node->setData(0, kTagRole, sFile);
        m_c.tree->scrollToItem(node);
    });
    if (!node)
        return QString();
    steps([&] { addFolderNodes(read.folders, key); });
    if (!IsInit)
        steps([&] { NodeClick(selectedNode()); });
    return key;
}

void ProjectsTree::AddProjectFolderNodes(const QString& sFolder, const QString& sKey) {
    addFolderNodes({sFolder}, sKey);
}

// A project of thousands of files in hundreds of folders: the nodes below
// sKey are found by their keys once, not by a walk along their siblings for
// each folder; each parent's children are sorted once and the tree scrolled
// once, not for every folder made.
void ProjectsTree::addFolderNodes(const QStringList& folders, const QString& sKey) {
    QTreeWidgetItem* top = Node(sKey);
    if (!top)
        return;
    QHash<QString, QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator below(top);
         *below && (*below == top || keyOf(*below).startsWith(sKey + u'\\')); ++below)
        nodes.insert(keyOf(*below), *below);
    QSet<QTreeWidgetItem*> parents;
    QTreeWidgetItem* made = nullptr;
    for (const QString& folder : folders) {
        QString key = sKey;
        // Each folder by its exact name: "dir" and "dir " are two folders.
        for (const QString& item : projectfile::NormalRelative(folder).split(u'\\', Qt::SkipEmptyParts)) {
            QTreeWidgetItem* parent = nodes.value(key);
            key += u'\\' + item;
            if (nodes.contains(key) || !parent)
                continue;
            made = addNode(parent, key, item, QStringLiteral("folder"), false);
            nodes.insert(key, made);
            parents.insert(parent);
        }
    }
    for (QTreeWidgetItem* parent : parents)
        parent->sortChildren(0, Qt::AscendingOrder);
    if (made)
        m_c.tree->scrollToItem(made);
}

void ProjectsTree::listSelectedIfParted() {
    if (projectsViewShown() && SelectedKey() != m_listedKey)
        NodeClick(selectedNode());
}

void ProjectsTree::NodeClick(QTreeWidgetItem* node) {
    if (!projectsViewShown())
        return;
    mainwindow::StageSteps steps(m_c.report);
    m_c.files->clear();
    m_listedKey = keyOf(node);
    if (!node || node == m_root)
        return;
    const QString key = keyOf(node);
    const QString projectFile = NodeFile(key);
    QString folder = FolderPartOf(key);
    if (!folder.isEmpty())
        folder += u'\\';
    std::optional<ProjectFile> project = ReadExisting(projectFile, steps);
    if (!project)
        return;
    QString missing;
    QString outside;
    const bool whole = listFiles(*project, projectFolderOf(projectFile), folder, missing, outside);
    steps([&] { modMain::ListViewSortItems(m_c.files, modMain::ListSortColumn(m_c.files), true, false); });
    // A listing stopped has not looked at every entry: it asks nothing.
    if (!whole)
        return;
    // Entries that name no file below the project folder are never listed;
    // the project says so once for the whole file, the first time its node
    // is listed after it was opened.
    const QString projectKey = key.section(u'\\', 0, 0);
    if (!outside.isEmpty() && folder.isEmpty() && !m_outsideWarned.contains(projectKey))
        steps([&] {
            m_outsideWarned.insert(projectKey);
            warn(QStringLiteral("The following entries of the project lie outside the project folder and are "
                                "not listed:\r\n") +
                 outside);
        });
    if (missing.isEmpty())
        return;
    int answer = platform::vbNo;
    steps([&] {
        answer = platform::MsgBox(
            QStringLiteral("The following files were not found:\r\n") + missing +
                QStringLiteral(
                    "\r\nWould you like to run the Synchronization Wizard to synchronize the project with "
                    "the current project directory structure?"),
            platform::vbYesNo | platform::vbQuestion);
    });
    if (answer == platform::vbYes)
        steps([&] { m_c.dispatch(QStringLiteral("Synchronize Project")); });
}

// A project of thousands of files takes seconds to list: the files are
// looked up and their rows made beside the window, which stays live with
// progress and Cancel, and the rows go into the list in one call. False
// when Cancel or an ending stopped it: nothing is listed then.
bool ProjectsTree::listFiles(const ProjectFile& project, const QString& projectFolder, const QString& folder,
                             QString& missing, QString& outside) {
    struct Listing {
        modMain::FileRows rows;
        QString missing;
        QString outside;
    };
    std::optional<Listing> listing = modMain::LiveRun::AsideUnlessStopped(
        QStringLiteral("Listing the project's files..."),
        [&project, projectFolder, folder, columns = m_c.files->columnCount()] {
            Listing listing;
            for (const ProjectFile::UsedEntry& used : project.UsedEntries()) {
                const QString relative = projectfile::NormalRelative(used.entry.RelativePath);
                if (!projectfile::StaysInsideProject(relative)) {
                    listing.outside += QStringLiteral("     ") + QString(relative).replace(u'\\', u'/') +
                                       QStringLiteral("\r\n");
                    continue;
                }
                // The programs' own files that an older project took in are no
                // files of the site.
                if (projectfile::FolderPart(relative) != folder ||
                    modMain::IsOwnFileName(relative.mid(folder.size())))
                    continue;
                const QFileInfo found(projectfile::LocalPath(projectFolder, relative));
                if (found.isFile())
                    listing.rows.Add(found, columns);
                else
                    listing.missing += QStringLiteral("     ") + found.filePath() + QStringLiteral("\r\n");
            }
            return listing;
        });
    if (!listing)
        return false;
    missing = std::move(listing->missing);
    outside = std::move(listing->outside);
    modMain::PutFileRows(m_c.files, m_images, std::move(listing->rows));
    return true;
}

void ProjectsTree::MouseUp(Qt::MouseButton button, const QPoint& at) {
    if (button != Qt::RightButton || !selectedNode() || !m_c.iconMenu)
        return;
    mainwindow::StageSteps steps(m_c.report);
    const bool root = selectedNode() == m_root;
    struct Item {
        const char* key;
        const char* caption;
        bool disabledAtRoot;
    };
    static const Item items[] = {{"New Project", "&New Project...", false},
                                 {"Open Project", "&Open Project...", false},
                                 {"Bar1", "-", false},
                                 {"Close Project", "&Close Project", true},
                                 {"Bar2", "-", false},
                                 {"Synchronize Project", "&Synchronize Project...", true},
                                 {"Bar3", "-", false},
                                 {"Publish Project", "&Publish Project...", true}};
    steps([&] {
        clsMenus& menus = m_c.iconMenu->Menus();
        menus.Clear();
        menus.Add();
        const std::shared_ptr<clsMenu> menu = menus.Menu(1);
        for (const Item& item : items) {
            const QString key = QLatin1String(item.key);
            const QString caption = QLatin1String(item.caption);
            const QString hotkey = caption == u"-" || !m_c.hotkeyText ? QString() : m_c.hotkeyText(key);
            menu->Add(key, caption, hotkey, QString(), false, false, root && item.disabledAtRoot);
        }
    });
    steps([&] { m_c.popupMenu(m_c.tree->viewport()->mapToGlobal(at)); });
}

void ProjectsTree::AddFilesToProject(const QString& sFiles) {
    mainwindow::StageSteps steps(m_c.report);
    QTreeWidgetItem* node = selectedNode();
    if (!node || node == m_root) {
        steps([&] { warn(QStringLiteral("Please select a project in the Tamvex projects tree first.")); });
        return;
    }
    QString answer = sFiles;
    if (answer.isEmpty()) {
        bool chosen = false;
        const QString title = QStringLiteral("Add file to project '") + NodeText(ProjectKeyOf(keyOf(node))) +
                              QStringLiteral("'");
        steps([&] {
            chosen = modMain::ShowFileDialog(
                modMain::fdOpen | modMain::fdWebDocuments | modMain::fdImageFiles | modMain::fdAllFiles,
                answer, QString(), modMain::ofnAllowMultiSelect | modMain::ofnFileMustExist, title);
        });
        if (!chosen || answer.isEmpty())
            return;
    }
    const QString projectFolder = SelectedProjectFolder();
    QStringList files;
    if (answer.contains(QChar(0))) {
        QStringList items = answer.split(QChar(0), Qt::SkipEmptyParts);
        const QString folder = modMain::AddSlash(items.takeFirst());
        if (!withinFolder(folder, projectFolder)) {
            steps([&] {
                warn(QStringLiteral("The selected files in the folder ") + folder +
                     QStringLiteral(" do not exist within the main project folder ") + projectFolder +
                     QStringLiteral(".  They cannot be added to this project."));
            });
            return;
        }
        for (const QString& item : items)
            files << folder + item;
    } else {
        if (!withinFolder(modMain::PathOnly(answer), projectFolder)) {
            steps([&] {
                warn(projectfile::AddWarning(projectfile::AddResult::Outside, answer, projectFolder));
            });
            return;
        }
        files << answer;
    }
    addFiles(files, steps);
}

void ProjectsTree::addFiles(const QStringList& files, mainwindow::StageSteps& steps) {
    const QString projectFile = SelectedProjectFile();
    const QString projectFolder = SelectedProjectFolder();
    // A project file deleted after it was opened is not made anew from a
    // file entry: that would leave a file without its header.
    std::optional<ProjectFile> project = ReadExisting(projectFile, steps);
    if (!project)
        return;
    if (!project->Sound()) {
        steps([&] { warn(projectfile::DamagedWarning(projectFile)); });
        return;
    }
    QStringList folders;
    for (const QString& file : files) {
        const projectfile::Added added = projectfile::AddEntry(*project, file);
        if (added.result == projectfile::AddResult::Added)
            folders << added.relativeFolder;
        else
            steps([&] { warn(projectfile::AddWarning(added.result, file, projectFolder)); });
    }
    if (folders.isEmpty())
        return;
    if (!steps([&] { project->Write(); }))
        return;
    const QString projectKey = ProjectKeyOf(SelectedKey());
    for (const QString& folder : folders)
        steps([&] { AddProjectFolderNodes(folder, projectKey); });
    steps([&] { NodeClick(selectedNode()); });
}

std::optional<ProjectFile> ProjectsTree::ReadExisting(const QString& projectFile,
                                                      mainwindow::StageSteps& steps) {
    if (!QFileInfo(projectFile).isFile()) {
        steps([&] {
            warn(QStringLiteral("The project ") + projectFile + QStringLiteral(" no longer exists."));
        });
        return std::nullopt;
    }
    std::optional<ProjectFile> project;
    steps([&] { project = ProjectFile::Read(projectFile); });
    return project;
}

QString ProjectsTree::SelectedProjectFile() const {
    const QString key = SelectedKey();
    return key.isEmpty() || key == u"root" ? QString() : NodeFile(key);
}

QString ProjectsTree::SelectedProjectFolder() const {
    const QString file = SelectedProjectFile();
    return file.isEmpty() ? QString() : projectFolderOf(file);
}

QString ProjectsTree::SelectedFolderPart() const {
    const QString folder = FolderPartOf(SelectedKey());
    return folder.isEmpty() ? QString() : folder + u'\\';
}

// ---- ProjectTreeSeam ----

QString ProjectsTree::ReopenProject(const QString& file) {
    return OpenProject(file, false, true);
}

void ProjectsTree::SetExpanded(const QString& key, bool expanded) {
    if (QTreeWidgetItem* node = Node(key))
        node->setExpanded(expanded);
}

void ProjectsTree::Select(const QString& key) {
    if (QTreeWidgetItem* node = Node(key))
        m_c.tree->setCurrentItem(node);
}

bool ProjectsTree::HasSelection() const {
    return selectedNode() != nullptr;
}

void ProjectsTree::SelectRoot() {
    m_c.tree->setCurrentItem(m_root);
}

void ProjectsTree::ClickSelected() {
    if (QTreeWidgetItem* node = selectedNode())
        m_c.tree->scrollToItem(node);
    NodeClick(selectedNode());
}

QString ProjectsTree::SelectedKey() const {
    return keyOf(selectedNode());
}

QString ProjectsTree::NodeText(const QString& key) const {
    const QTreeWidgetItem* node = Node(key);
    return node ? node->text(0) : QString();
}

QString ProjectsTree::NodeFile(const QString& key) const {
    const QTreeWidgetItem* node = key == u"root" ? nullptr : Node(ProjectKeyOf(key));
    return node ? node->data(0, kTagRole).toString() : QString();
}

void ProjectsTree::Remove(const QString& key) {
    QTreeWidgetItem* node = Node(key);
    if (node && node != m_root)
        delete node;
}

QList<ProjectTreeSeam::Project> ProjectsTree::Projects() const {
    QList<Project> projects;
    for (int i = 0; i < m_root->childCount(); ++i)
        projects.append({m_root->child(i)->data(0, kTagRole).toString(), m_root->child(i)->isExpanded(),
                         keyOf(m_root->child(i))});
    return projects;
}
