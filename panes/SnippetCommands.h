#pragma once

#include "mainwindow/LoaderSteps.h"

#include <QPoint>
#include <QString>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// What the snippet commands use of the main window.
struct SnippetContext {
    QTreeWidget* list = nullptr;        // lvwFiles
    std::function<QTreeWidget*()> tree; // tvwSnippets, made when first asked for
    QWidget* owner = nullptr;
    QString snippetRoot;                 // the snippet folder, ending in "/"
    std::function<QPoint()> lastRelease; // where the left button was last released over the list
    std::function<void(const QString& start, const QString& end, bool overwrite)> insertText;
    std::function<void(const QString& folder)> fillList; // the list filled with that folder's snippets
    std::function<void(const QString&)> runPlugin;
    mainwindow::StepReporter report;
};

// The Code Snippets view: the folder tree below the snippet folder, and every
// command on its snippets and folders ("Snippet..." names).
class SnippetCommands {
public:
    explicit SnippetCommands(SnippetContext context) : m_c(std::move(context)) {}

    // Adds the sub-folders of folder below parent, to any depth, each level sorted.
    static void LoadSnippetFolders(const QString& folder, QTreeWidgetItem* parent);
    // The root node "Code Snippets" for the snippet folder (ending in "/"), and the folders below it.
    void LoadTree(const QString& root);

    QString SnippetCommand(const QString& command, bool TextOnly);

    // The folder a node stands for, ending in "/": the snippet folder for the root.
    QString FolderOf(const QTreeWidgetItem* node) const;
    QString SelectedFolder() const;
    void FillFromSelectedNode();

private:
    QString firstSelectedFile() const;
    QString selectionList() const;
    QString insert(const QString& file, bool TextOnly);
    void editInDialog(const QString& file);
    void newFolder();
    void deleteFolder();
    void remove();
    void startRename();

    SnippetContext m_c;
};
