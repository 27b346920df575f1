#pragma once

#include <QList>
#include <QString>

// The projects tree of the projects pane as the main window's start-up,
// commands and shutdown use it: a root node keyed "root", one node per open
// project keyed "P" and three digits, folder nodes whose keys begin with
// their project's key. The projects subsystem fills it in; until then the
// tree holds its root alone.
class ProjectTreeSeam {
public:
    struct Project {
        QString file;
        bool expanded = false;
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
};
