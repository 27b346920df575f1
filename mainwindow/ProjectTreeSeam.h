#pragma once

#include <QList>
#include <QString>

// The projects tree of the projects pane as the main window's start-up,
// commands and shutdown use it: a root node keyed "root", one node per open
// project keyed "P" and at least three digits, folder nodes keyed by their
// parent's key, "\" and the folder's name. The projects subsystem fills it
// in; without it the tree holds its root alone.
class ProjectTreeSeam {
public:
    // The key of a node's project: its key up to the first "\" (a counter
    // past 999 makes the key longer than four characters).
    static QString ProjectKeyOf(const QString& key) { return key.section(u'\\', 0, 0); }
    // The folder a node stands for within its project ("images\icons");
    // empty for a project node.
    static QString FolderPartOf(const QString& key) {
        const qsizetype slash = key.indexOf(u'\\');
        return slash < 0 ? QString() : key.mid(slash + 1);
    }

    struct Project {
        QString file;
        bool expanded = false;
        QString key;
    };

    virtual ~ProjectTreeSeam() = default;

    // Opens a project file as start-up does (no question for one already
    // open, no click handling); the new node's key, or empty.
    virtual QString ReopenProject(const QString&) { return QString(); }
    virtual void SetExpanded(const QString& /*key*/, bool) {}
    virtual void Select(const QString& /*key*/) {}
    virtual bool HasSelection() const { return true; }
    virtual void SelectRoot() {}
    // Scrolls the selected node into view and runs the tree's click handling.
    virtual void ClickSelected() {}

    // The selected node's key ("root" for the root; empty for none).
    virtual QString SelectedKey() const { return QStringLiteral("root"); }
    virtual QString NodeText(const QString& key) const {
        return key == u"root" ? QStringLiteral("Tamvex Projects") : QString();
    }
    // The project file a project node stands for.
    virtual QString NodeFile(const QString&) const { return QString(); }
    // Removes a node with everything below it.
    virtual void Remove(const QString&) {}

    // The projects below the root, in tree order.
    virtual QList<Project> Projects() const { return {}; }

    // The project that a command on the current project means: that of the
    // selected node, or with the root selected the one project open (a
    // project just made or opened, before its node is clicked); empty when
    // there is none or it is not clear which.
    QString CurrentProjectKey() const {
        const QString selected = SelectedKey();
        if (!selected.isEmpty() && selected != u"root")
            return ProjectKeyOf(selected);
        const QList<Project> projects = Projects();
        return projects.size() == 1 ? projects.front().key : QString();
    }
    // The project file of CurrentProjectKey(); empty when there is none.
    QString CurrentProjectFile() const {
        const QString project = CurrentProjectKey();
        return project.isEmpty() ? QString() : NodeFile(project);
    }
};
