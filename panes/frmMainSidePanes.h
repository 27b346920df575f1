#pragma once

#include "mainwindow/LoaderSteps.h"
#include "mainwindow/SidePanesPort.h"
#include "panes/AttributeSheet.h"
#include "panes/SidePaneHost.h"
#include "panes/SidePaneViews.h"

#include <QHash>
#include <QIcon>
#include <QObject>
#include <functional>
#include <memory>

class DocumentsViewsPort;
class EditedStyleTag;
class FileListEvents;
class IconMenu;
class LocalFilesCommands;
class MainWindowControls;
namespace mainwindow {
class StageSteps;
}
class ProjectTreeSeam;
class ProjectsPort;
class SnippetCommands;
class PropertySheetGrid;
class RTFEditor;
class TagDatabase;
struct MainWindowFields;
struct MainWindowState;

// What the main window lends its side pane.
struct SidePanesContext {
    MainWindowState* state = nullptr;
    MainWindowFields* fields = nullptr;
    MainWindowControls* controls = nullptr;
    RTFEditor* editor = nullptr;
    std::unique_ptr<ProjectTreeSeam>* projectTree = nullptr;
    std::function<void(const QString&)> statusMessage;
    std::function<void(const QString&)> dispatch;
    IconMenu* iconMenu = nullptr;
    std::function<void(const QPoint& global)> popupMenu;
    std::function<DocumentsViewsPort*()> documents;
    std::function<ProjectsPort*()> projects;
    std::function<QString()> currentDocumentFile;
    std::function<void(const QString&)> runPlugin;
    std::function<QString(const QString&)> hotkeyText; // the key text bound to a command
    mainwindow::StepReporter report;
};

// The side pane of the live main window: its view switch over the window's
// controls, the pane's paint procedure (frames, Context Information page),
// the attribute sheet that follows the editor's caret, and the grid's edits
// written back over the tag at the caret, the shared file list's events, the
// Local Files and Code Snippets commands, the snippet folder tree and the
// script outline. The Tasks commands are the window's task list's.
class frmMainSidePanes : public QObject,
                         public SidePanesPort,
                         private SidePaneHost,
                         private AttributeSheetHost {
    Q_OBJECT
public:
    explicit frmMainSidePanes(SidePanesContext context);
    ~frmMainSidePanes() override;

    // The tag database, once the window has loaded it; until then the grid and the page know no tag.
    void SetTagDatabase(const TagDatabase* tags);

    void SetSidePaneView(int view) override;
    void RefreshAttributeSheet(bool Force) override;
    void SelectAllFiles() override;
    QString FilesCommand(const QString& command, bool TextOnly) override;
    QString SnippetCommand(const QString& command, bool TextOnly) override;

    // The snippet folder tree, built at start-up from the snippet folder.
    void LoadSnippetFolders(const QString& folder);
    // The insert text of the script outline's selected element; empty when none.
    QString ScriptOutlineSelection() const;
    FileListEvents& fileList() { return *m_fileList; }
    void TasksCommand(const QString& command) override {
        if (tasksCommand)
            tasksCommand(command);
    }

    // The Tasks view's commands (the window's task list).
    std::function<void(const QString&)> tasksCommand;

    // The pane's resize handling: places the view's controls and paints the pane.
    void PaintSidePane();
    // The grid's Change: the new tag text replaces the tag at the caret, keeping the attributes that have
    // no row.
    void WriteTag(const QString& Output, int Offset, int OffsetLength);
    // The grid's EditStyle: the value goes to the style-sheet editor, and
    // what it leaves goes back into the tag it was edited for, should that
    // tag still stand as it stood; the user is told when it cannot.
    void EditStyle(const QString& StyleText);
    // Where the style-sheet editor is looked for, with a trailing "/";
    // empty (the default) for beside the running program.
    void SetStyleEditorFolder(const QString& folder) { m_styleEditorFolder = folder; }
    // The grid took the focus: the tag it describes is selected in the editor.
    void GridGotFocus();

    SidePaneViews& views() { return m_views; }
    AttributeSheet* sheet() { return m_sheet.get(); }

    // SidePaneHost
    void SetVisible(Control control, bool visible) override;
    void SelectTab(const QString& key) override;
    void LoadToolbarResource(int resource) override;
    void LoadScriptOutlineButton(bool enabled) override;
    void SetCaption(const QString& caption) override;
    QString EditorPropsCaption() const override;
    void FillFileList(const QString& folder, const QString& patterns) override;
    QString FolderBoxPath() const override;
    void ClickSelectedProjectNode() override;
    QString SelectedSnippetFolder() const override;
    bool SelectedOutlineTagEmpty() const override;
    void LoadScriptOutline() override;
    void SetStatusMessage(const QString& text) override;
    void ResizePane() override;
    void LayOutWindow() override;

protected:
    // Right clicks on the snippet tree and the script outline; the grid taking the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // AttributeSheetHost
    int SidePaneView() const override;
    bool StandaloneShown() const override;
    void RedrawContextPage() override;
    QString FrameCaption() const override;
    void SetFrameCaption(const QString& caption) override;
    void SetSidePaneCaption(const QString& caption) override;

    // A tree made on first use is made only when asked for with make.
    QWidget* control(Control which, bool make) const;
    CaretTag caretTag() const;
    void connectControls();
    void createListCommands();
    void insertText(const QString& start, const QString& end, bool overwrite);
    void scriptNodeClick();
    void scriptMenu(const QPoint& at);
    void snippetTreeMenu(const QPoint& at);
    void listSnippetsIfParted();
    void styleEdited(const EditedStyleTag& tag, const QString& value);
    QString caretIntoEditedTag(const EditedStyleTag& tag);
    DocumentsViewsPort* documents() const;
    void replaceTag(mainwindow::StageSteps& steps, const QString& Output, int Offset, int OffsetLength,
                    int T0, int E0);

    SidePanesContext m_c;
    SidePaneViews m_views;
    std::unique_ptr<PropertySheetGrid> m_grid;
    std::unique_ptr<AttributeSheet> m_sheet;
    const TagDatabase* m_tags = nullptr;
    bool m_writingTag = false;
    QHash<QString, QIcon> m_fileImages;
    QString m_listedFolder; // the folder whose files the file list shows
    QString m_styleEditorFolder;
    std::unique_ptr<FileListEvents> m_fileList;
    std::unique_ptr<LocalFilesCommands> m_localFiles;
    std::unique_ptr<SnippetCommands> m_snippets;
};
