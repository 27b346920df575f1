/*
 * Runs the main window's side pane. It wires the shared controls to the pane's views (m_views),
 * the Attributes grid and its attribute sheet, the Local Files and Code Snippets commands, and the
 * script outline. Edits made in the grid go back into the editor's tag, and style values come back
 * from an external style editor. All of these read the main window through the pointers and
 * callbacks in m_c. The attribute sheet exists only after SetTagDatabase has been given a
 * database. The side pane's backdrop is painted into an image that is handed to the pane picture.
 */
#include "panes/frmMainSidePanes.h"

#include "Dev/Controls/folderbox/FolderBox.h"
#include "controls/Coolbar.h"
#include "controls/CoolbarItem.h"
#include "controls/IconMenu.h"
#include "controls/IconResources.h"
#include "controls/PropertySheet.h"
#include "controls/SplitterBar.h"
#include "controls/ToolbarDefinition.h"
#include "controls/WindowContainer.h"
#include "core/FileHelpers.h"
#include "core/ListViewHelpers.h"
#include "core/Paths.h"
#include "core/ProgramPath.h"
#include "core/ProgramVersion.h"
#include "core/StyleExchange.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/DocumentsViewsPort.h"
#include "mainwindow/InsertCommands.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/MainWindowFields.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/ProjectTreeSeam.h"
#include "mainwindow/ProjectsPort.h"
#include "mainwindow/StageSteps.h"
#include "mainwindow/TabStripFrame.h"
#include "panes/ContextPage.h"
#include "panes/EditedStyleTag.h"
#include "panes/FileListEvents.h"
#include "panes/LocalFilesCommands.h"
#include "panes/PainterCanvas.h"
#include "panes/PaneMenus.h"
#include "panes/PropertySheetGrid.h"
#include "panes/ScriptOutline.h"
#include "panes/SidePanePicture.h"
#include "panes/SidePanePlacement.h"
#include "panes/SnippetCommands.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"
#include "platform/WindowedProgram.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QUrl>

// The views take this object as their host. The two setup calls run in the body because their
// lambdas capture this and reach the members built above.
frmMainSidePanes::frmMainSidePanes(SidePanesContext context)
    : m_c(std::move(context)),
      m_views(*m_c.state, m_c.fields->DocSourceSidePaneView, static_cast<SidePaneHost&>(*this), m_c.report),
      m_grid(std::make_unique<PropertySheetGrid>(*m_c.controls->psEditor)) {
    connectControls();
    createListCommands();
}

frmMainSidePanes::~frmMainSidePanes() {
    // Both callbacks capture this, so they are emptied before the object goes away.
    m_c.controls->SidePaneViewSwitch = nullptr;
    m_c.controls->PaintSidePane = nullptr;
}

void frmMainSidePanes::connectControls() {
    MainWindowControls& controls = *m_c.controls;
    controls.SidePaneViewSwitch = [this](int view) { SetSidePaneView(view); };
    controls.PaintSidePane = [this] { PaintSidePane(); };
    connect(controls.tsSidePane, &TabStripFrame::TabClick, this,
            [this](const QString& key) { m_views.TabClick(key, m_c.dispatch); });
    connect(controls.fbFolders, &FolderBox::PathChange, this, [this] { m_views.PathChange(); });
    // While WriteTag moves the caret, m_writingTag keeps each caret move from rebuilding the grid.
    // WriteTag refreshes it once at the end instead.
    connect(m_c.editor, &RTFEditor::SelChange, this, [this] {
        if (!m_writingTag)
            RefreshAttributeSheet(false);
    });
    connect(controls.psEditor, &PropertySheet::Change, this,
            [this](QString& output, int& offset, int& length) { WriteTag(output, offset, length); });
    connect(controls.psEditor, &PropertySheet::EditStyle, this,
            [this](const QString& styleText) { EditStyle(styleText); });
    // The filter turns the grid's focus-in into GridGotFocus, which selects the tag the grid
    // describes.
    controls.psEditor->installEventFilter(this);
}

DocumentsViewsPort* frmMainSidePanes::documents() const {
    return m_c.documents ? m_c.documents() : nullptr;
}

void frmMainSidePanes::insertText(const QString& start, const QString& end, bool overwrite) {
    m_c.editor->InsertTextBlock(start, end, overwrite);
}

// The shared file list's events and the commands of the two lists this pane owns (Local Files, Code
// Snippets); the Projects view's commands come from the projects port.
void frmMainSidePanes::createListCommands() {
    MainWindowControls& c = *m_c.controls;
    FileListEventsContext events;
    events.state = m_c.state;
    events.list = c.lvwFiles;
    events.iconMenu = m_c.iconMenu;
    // File list events are routed back through this object's FilesCommand and SnippetCommand,
    // which forward to the command objects built further down in this same function.
    events.filesCommand = [this](const QString& command, bool textOnly) {
        return FilesCommand(command, textOnly);
    };
    events.snippetCommand = [this](const QString& command, bool textOnly) {
        return SnippetCommand(command, textOnly);
    };
    events.projectCommand = [this](const QString& command, bool textOnly, const QString& name) {
        // Without a projects port, project commands return an empty string.
        ProjectsPort* projects = m_c.projects ? m_c.projects() : nullptr;
        return projects ? projects->ProjectCommand(command, textOnly, name) : QString();
    };
    events.localFolder = [this] { return FolderBoxPath(); };
    events.snippetFolder = [this] { return SelectedSnippetFolder(); };
    events.thumbnailHotkey = [this] {
        return m_c.hotkeyText ? m_c.hotkeyText(QStringLiteral("Thumbnail Viewer")) : QString();
    };
    events.popupMenu = m_c.popupMenu;
    events.focusEditor = [this] {
        if (m_c.editor->isVisible())
            m_c.editor->setFocus();
    };
    // A rename and a move share one handler, so the documents port hears of either one.
    const auto fileRenamed = [this](const QString& oldPath, const QString& newPath) {
        if (documents())
            documents()->FileRenamed(oldPath, newPath);
    };
    events.fileRenamed = fileRenamed;
    events.report = m_c.report;
    m_fileList = std::make_unique<FileListEvents>(std::move(events));

    LocalFilesContext files;
    files.list = c.lvwFiles;
    files.state = m_c.state;
    files.folderPath = [this] { return FolderBoxPath(); };
    // Both command objects read the last release point kept by m_fileList, which is built just
    // above them.
    files.lastRelease = [this] { return m_fileList->LastRelease(); };
    files.documentCount = [this] { return documents() ? documents()->DocumentCount() : 0; };
    files.currentDocumentFile = m_c.currentDocumentFile;
    files.openDocument = [this](const QString& file) {
        if (documents())
            documents()->OpenDocument(file, false, false, false);
    };
    files.insertText = [this](const QString& start, const QString& end, bool overwrite) {
        insertText(start, end, overwrite);
    };
    files.shellOpen = [](const QString& file) {
        return platform::OpenWithTheDesktop(QUrl::fromLocalFile(file));
    };
    // With no program for the file, it opens as a plain text document here.
    files.textEditor = [this](const QString& file) {
        if (documents())
            documents()->OpenDocument(file, false, false, false);
    };
    files.showProperties = [this](const QString& file) {
        modMain::ShowFileProperties(file, m_c.controls->window());
    };
    files.runPlugin = m_c.runPlugin;
    // Local Files lists every file, while the snippet folders list only *.tqs files. Both fill the
    // same lvwFiles list.
    files.fillList = [this] { FillFileList(FolderBoxPath(), QStringLiteral("*.*;")); };
    files.fileMoved = fileRenamed;
    files.report = m_c.report;
    m_localFiles = std::make_unique<LocalFilesCommands>(std::move(files));

    SnippetContext snippets;
    snippets.list = c.lvwFiles;
    snippets.tree = [&c] { return c.tvwSnippets.get(); };
    snippets.owner = c.window();
    snippets.snippetRoot = modMain::ProgramPath() + QStringLiteral("snippets/");
    snippets.lastRelease = [this] { return m_fileList->LastRelease(); };
    snippets.insertText = [this](const QString& start, const QString& end, bool overwrite) {
        insertText(start, end, overwrite);
    };
    snippets.fillList = [this](const QString& folder) { FillFileList(folder, QStringLiteral("*.tqs;")); };
    snippets.runPlugin = m_c.runPlugin;
    snippets.report = m_c.report;
    m_snippets = std::make_unique<SnippetCommands>(std::move(snippets));

    // These connections wait until the tree is made, because the tree is built on first use.
    c.tvwSnippets.WhenMade([this](QTreeWidget& tree) {
        connect(&tree, &QTreeWidget::itemClicked, this, [this] {
            if (m_c.state->SidePaneView == 7)
                mainwindow::RunStep([](const platform::VbError&) { return 5; },
                                    [this] { m_snippets->FillFromSelectedNode(); });
        });
        // The keys, a drag of the pointer over the tree or a folder taken
        // away make another folder current: its snippets are listed once the
        // event is handled, as the list's commands act on the current folder.
        connect(&tree, &QTreeWidget::currentItemChanged, this, [this] {
            // When the refill has gone through FillFileList, m_listedFolder already matches the
            // folder, and the queued call lists nothing again.
            QMetaObject::invokeMethod(this, &frmMainSidePanes::listSnippetsIfParted, Qt::QueuedConnection);
        });
        tree.viewport()->installEventFilter(this);
    });
    c.tvwScript.WhenMade([this](QTreeWidget& tree) {
        connect(&tree, &QTreeWidget::itemClicked, this, [this] { scriptNodeClick(); });
        tree.viewport()->installEventFilter(this);
    });
}

namespace {

bool isViewportOf(const QObject* watched, const QTreeWidget* tree) {
    // A tree that is not made yet gives null, so its events are never matched.
    return tree && watched == tree->viewport();
}

} // namespace

bool frmMainSidePanes::eventFilter(QObject* watched, QEvent* event) {
    MainWindowControls& c = *m_c.controls;
    // The focus-in is only observed; it still reaches the grid.
    if (watched == c.psEditor && event->type() == QEvent::FocusIn)
        GridGotFocus();
    else if (isViewportOf(watched, c.tvwSnippets.Made()) && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            snippetTreeMenu(mouse->position().toPoint());
            // Consumed, so the tree's own press handling does not run; snippetTreeMenu sets the
            // current item itself.
            return true;
        }
    } else if (isViewportOf(watched, c.tvwScript.Made()) && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The script tree's menu opens on release and the event is not consumed.
        if (mouse->button() == Qt::RightButton)
            scriptMenu(mouse->position().toPoint());
    }
    return QObject::eventFilter(watched, event);
}

QString frmMainSidePanes::FilesCommand(const QString& command, bool TextOnly) {
    return m_localFiles->FilesCommand(command, TextOnly);
}

QString frmMainSidePanes::SnippetCommand(const QString& command, bool TextOnly) {
    return m_snippets->SnippetCommand(command, TextOnly);
}

void frmMainSidePanes::LoadSnippetFolders(const QString& folder) {
    QString root = folder;
    // Backslashes become forward slashes before AddSlash, so the tree always loads from a
    // slash-separated root.
    root.replace(u'\\', u'/');
    // Read into the tree when the tree is made, which its view's first showing does.
    m_c.controls->tvwSnippets.WhenMade(
        [this, root = modMain::AddSlash(root)](QTreeWidget&) { m_snippets->LoadTree(root); });
}

// The right click first selects the folder under the pointer, so that Delete Folder acts on the folder
// the menu was opened on; the root and empty space offer only New Folder.
void frmMainSidePanes::snippetTreeMenu(const QPoint& at) {
    QTreeWidget& tree = *m_c.controls->tvwSnippets;
    QTreeWidgetItem* node = tree.itemAt(at);
    if (node)
        tree.setCurrentItem(node);
    // The list is brought in line with the newly current folder before the menu opens, so its
    // commands act on it.
    listSnippetsIfParted();
    const auto ignore = [](const platform::VbError&) { return 5; };
    mainwindow::RunStep(ignore, [&] {
        // A node with a parent is a sub-folder. The root and empty space get the menu that offers
        // only New Folder.
        panes::LoadMenuModel(m_c.iconMenu->Menus(), panes::SnippetTreeMenu(node && node->parent()));
    });
    mainwindow::RunStep(ignore, [&] { m_c.popupMenu(tree.viewport()->mapToGlobal(at)); });
}

void frmMainSidePanes::listSnippetsIfParted() {
    if (m_c.state->SidePaneView == 7 && SelectedSnippetFolder() != m_listedFolder)
        mainwindow::RunStep([](const platform::VbError&) { return 5; },
                            [this] { m_snippets->FillFromSelectedNode(); });
}

void frmMainSidePanes::scriptNodeClick() {
    mainwindow::RunStep([](const platform::VbError&) { return 5; },
                        [this] { LoadScriptOutlineButton(!SelectedOutlineTagEmpty()); });
}

// The menu always refers to the selected element, whichever the pointer is over.
void frmMainSidePanes::scriptMenu(const QPoint& at) {
    QTreeWidget& tree = *m_c.controls->tvwScript;
    // Without a selected element there is no menu at all.
    if (!tree.currentItem())
        return;
    mainwindow::StageSteps steps(m_c.report);
    steps([&] {
        panes::LoadMenuModel(m_c.iconMenu->Menus(), panes::ScriptOutlineMenu(!SelectedOutlineTagEmpty()));
    });
    steps([&] { m_c.popupMenu(tree.viewport()->mapToGlobal(at)); });
}

QString frmMainSidePanes::ScriptOutlineSelection() const {
    const QTreeWidgetItem* node = m_c.controls->tvwScript->currentItem();
    // Each outline node keeps its tag text in column 0's user data.
    return node ? node->data(0, Qt::UserRole).toString() : QString();
}

void frmMainSidePanes::SetTagDatabase(const TagDatabase* tags) {
    m_tags = tags;
    // Passing null drops the sheet, and RefreshAttributeSheet then only redraws the context page
    // while view 4 is shown.
    m_sheet = tags ? std::make_unique<AttributeSheet>(*tags, *m_grid, static_cast<AttributeSheetHost&>(*this),
                                                      m_c.report)
                   : nullptr;
}

void frmMainSidePanes::SetSidePaneView(int view) {
    m_views.SetSidePaneView(view);
}

CaretTag frmMainSidePanes::caretTag() const {
    const RTFEditor& e = *m_c.editor;
    // A snapshot of the editor's tag fields, taken each time the sheet refreshes.
    return {e.DocType, e.CurrentTagName, e.CurrentTag, e.TagStart(), e.CurrentAttrName, e.OldCurrentAttrName};
}

void frmMainSidePanes::RefreshAttributeSheet(bool Force) {
    if (m_sheet)
        m_sheet->RefreshAttributeSheet(caretTag(), Force);
    else if (m_c.state->SidePaneView == 4)
        RedrawContextPage();
}

void frmMainSidePanes::SelectAllFiles() {
    m_c.controls->lvwFiles->selectAll();
}

// ---- the tag written back ----

void frmMainSidePanes::WriteTag(const QString& Output, int Offset, int OffsetLength) {
    RTFEditor& e = *m_c.editor;
    // The first visible line is restored after the rewrite by scrolling the difference: if it was
    // 40 and the rewrite leaves 52, ScrollText(-12).
    const int firstLine = e.FirstVisibleLine();
    const int T0 = e.TagStart();
    const int E0 = e.TagEnd();
    mainwindow::StageSteps steps(m_c.report);
    {
        // However the rewrite ends, the editor draws again and hears caret moves again.
        m_writingTag = true;
        // Freeze and the flag are set before the guard, and the guard undoes them on every exit,
        // including exceptions out of the steps.
        e.Freeze();
        const auto restore = qScopeGuard([&] {
            e.SkipSelChangeRaiseEvent = false;
            e.Unfreeze();
            m_writingTag = false;
        });
        // A TagStart of 0 means the caret is in no tag, so only the scroll position is restored.
        if (T0 > 0)
            replaceTag(steps, Output, Offset, OffsetLength, T0, E0);
        steps([&] { e.ScrollText(firstLine - e.FirstVisibleLine()); });
    }
    // The caret moves above changed the tag's text: the grid is rebuilt from what now stands there.
    steps([&] { RefreshAttributeSheet(false); });
}

void frmMainSidePanes::replaceTag(mainwindow::StageSteps& steps, const QString& Output, int Offset,
                                  int OffsetLength, int T0, int E0) {
    RTFEditor& e = *m_c.editor;
    // Taken before the tag is selected: a selection from its "<" leaves the caret outside the tag.
    QString tagName;
    steps([&] { tagName = e.CurrentTagName; });
    steps([&] { e.SkipSelChangeRaiseEvent = true; });
    steps([&] {
        // The selection starts one before TagStart, so it includes the "<". For T0 11 and E0 20,
        // it starts at 10 and is 10 long.
        e.SetSelStart(T0 - 1);
        e.SetSelLength(E0 - T0 + 1);
    });
    // Only what the grid changed is written: the rest of the tag stays as typed.
    panes::RewrittenTag written{u'<' + Output + u'>'};
    steps([&] {
        if (m_sheet)
            written = m_sheet->WriteIntoTag(tagName, e.SelText(), Output, Offset);
    });
    // Writing with overwrite on replaces the selected tag with the new text.
    steps([&] { e.InsertTextBlock(written.text, QString(), true); });
    steps([&] { e.SkipSelChangeRaiseEvent = false; });
    steps([&] {
        // When nothing is to be selected, the tag's inside is selected as GridGotFocus does.
        // Otherwise selectionStart is counted from the "<", hence T0 - 1 + start.
        if (OffsetLength == 0 || written.selectionLength == 0) {
            e.SetSelStart(T0);
            e.SetSelLength(e.TagEnd() - e.TagStart() - (e.CurrentTagComplete ? 1 : 0));
        } else {
            e.SetSelStart(T0 - 1 + int(written.selectionStart));
            e.SetSelLength(int(written.selectionLength));
        }
    });
}

// The grid's STYLE value goes through the style-sheet editor; while the
// grid has the focus the tag it describes is selected. The window stays
// live meanwhile, so the value goes back only into that same tag.
void frmMainSidePanes::EditStyle(const QString& StyleText) {
    const RTFEditor& e = *m_c.editor;
    if (e.TagStart() <= 0)
        return;
    // The tag's place (from the "<" to TagEnd) is recorded against the text box, so that when the
    // value returns it can be checked the tag is still there.
    auto tag = std::make_shared<EditedStyleTag>(*e.textBox(), e.TagStart() - 1, e.TagEnd());
    StyleExchange::OfRunningProgram(
        [](const QString& program) {
            mainwindow::ReportCompanionMissing(program, QStringLiteral("style editor"));
        },
        m_styleEditorFolder)
        .EditStyle(StyleText, *this, [this, tag, handed = StyleText.trimmed()](const QString& value) {
            // The returned value is compared with the trimmed text that was handed out. For
            // example, " color:red " coming back as "color:red" writes nothing.
            if (value != handed)
                styleEdited(*tag, value);
        });
}

void frmMainSidePanes::styleEdited(const EditedStyleTag& tag, const QString& value) {
    const QString refusal = caretIntoEditedTag(tag);
    if (refusal.isEmpty()) {
        // The value goes through the grid, which then raises Change and so WriteTag.
        m_c.controls->psEditor->StyleEdited(value);
        return;
    }
    platform::MsgBox(
        QStringLiteral("The style was not written into the page, as %1. The style edited was:\n\n%2")
            .arg(refusal, value),
        platform::vbOKOnly | platform::vbExclamation);
}

// The grid describes the tag at the caret: the caret goes back into the
// tag the style was edited for, should it have left it. Why it cannot:
// empty when it is there and the grid shows that tag.
QString frmMainSidePanes::caretIntoEditedTag(const EditedStyleTag& tag) {
    RTFEditor& e = *m_c.editor;
    // With any other workspace view, the edit is refused with this reason.
    if (m_c.state->WorkspaceView != 1)
        return QStringLiteral("the page's source is not shown now");
    if (const QString refusal = tag.Refusal(*e.textBox()); !refusal.isEmpty())
        return refusal;
    const int start = tag.Start(*e.textBox());
    // TagStart is one past the tag's "<". The caret is moved only when it stands in another tag,
    // and the selection is collapsed there.
    if (e.TagStart() != start + 1) {
        e.SetSelStart(start + 1);
        e.SetSelLength(0);
    }
    // The grid is rebuilt for the caret's tag, and then it is checked that the caret really landed
    // there and the sheet shows a grid.
    RefreshAttributeSheet(false);
    if (e.TagStart() != start + 1 || !m_sheet || !m_sheet->gridShown())
        return QStringLiteral("the Attributes grid no longer shows its tag");
    return QString();
}

void frmMainSidePanes::GridGotFocus() {
    RTFEditor& e = *m_c.editor;
    try {
        if (e.CurrentTag.isEmpty())
            return;
        e.SetSelStart(e.TagStart());
        // The selection runs from TagStart and leaves out the closing ">" when the tag is
        // complete.
        e.SetSelLength(e.TagEnd() - e.TagStart() - (e.CurrentTagComplete ? 1 : 0));
    } catch (...) {
        // A courtesy selection: nothing to report when it cannot be made.
    }
}

// ---- painting ----

void frmMainSidePanes::ResizePane() {
    m_c.controls->PlaceSidePaneControls();
}

void frmMainSidePanes::PaintSidePane() {
    SidePanePicture& pane = *m_c.controls->picSidePane;
    const int view = m_c.state->SidePaneView;
    // The image is at least 1 by 1, so a collapsed pane still paints into a valid image. It is
    // drawn off screen and handed to the pane whole.
    QImage image(pane.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter painter(&image);
    PainterCanvas canvas(painter, pane.font().family());
    canvas.FillRect(0, 0, image.width(), image.height(), -15);
    // View 4 paints the context page. Views 1 to 7 draw frames around their controls, and any
    // other view keeps only the background fill.
    if (view == 4) {
        panes::ContextPageInput in;
        in.width = pane.width();
        in.height = pane.height();
        in.context = m_c.editor->Context();
        in.currentTagName = m_c.editor->CurrentTagName;
        in.docType = m_c.editor->DocType;
        in.tags = m_tags;
        in.versionMajor = modMain::kVersionMajor;
        in.versionMinor = modMain::kVersionMinor;
        panes::PaintContextPage(canvas, in);
    } else if (view >= 1 && view <= 7) {
        MainWindowControls& c = *m_c.controls;
        const auto frame = [&](QWidget* placed, bool atTop) {
            const QRect r = panes::FrameAround(placed->geometry(), atTop);
            canvas.DrawRectangle(r.left(), r.top(), r.right(), r.bottom(), -16);
        };
        if (view == 1) {
            canvas.DrawRectangle(2, 2, pane.width() - 3, pane.height() - 3, -16);
        } else if (view == 5 || view == 6) {
            // View 5 frames the task list and view 6 the script tree, both without a control
            // above.
            frame(view == 5 ? c.lvwTasks : c.tvwScript, false);
        } else {
            // Views 2, 3 and 7 stand a control above the file list: the folder box, the project
            // folders tree and the snippet tree. Each of these is framed, and so is the list.
            frame(view == 2   ? static_cast<QWidget*>(c.fbFolders)
                  : view == 3 ? c.tvwProjectFolders
                              : c.tvwSnippets,
                  true);
            frame(c.lvwFiles, false);
        }
    }
    painter.end();
    pane.SetImage(std::move(image));
}

void frmMainSidePanes::RedrawContextPage() {
    PaintSidePane();
}

void frmMainSidePanes::LayOutWindow() {
    m_c.controls->Form_Resize();
}

// ---- the pane's controls ----

QWidget* frmMainSidePanes::control(Control which, bool make) const {
    MainWindowControls& c = *m_c.controls;
    switch (which) {
    case wcSidePane:
        return c.wcSidePane;
    case tsSidePane:
        return c.tsSidePane;
    case picSidePane:
        return c.picSidePane;
    case picSplitter0:
        return c.picSplitter[0];
    case psEditor:
        return c.psEditor;
    case fbFolders:
        return c.fbFolders;
    case cbrSidepane:
        return c.cbrSidepane;
    case lvwFiles:
        return c.lvwFiles;
    case tvwProjectFolders:
        return c.tvwProjectFolders;
    case lvwTasks:
        // With make false, a tree not built yet gives null, so hiding never builds a control just
        // to hide it.
        return make ? c.lvwTasks.get() : c.lvwTasks.Made();
    case tvwScript:
        return make ? c.tvwScript.get() : c.tvwScript.Made();
    case tvwSnippets:
        return make ? c.tvwSnippets.get() : c.tvwSnippets.Made();
    }
    // Any other value gives null, and callers then do nothing.
    return nullptr;
}

void frmMainSidePanes::SetVisible(Control which, bool visible) {
    // The grid stands in the side pane only while it has no pane of its own.
    if (which == psEditor && m_c.fields->EditorPropsIsStandalone)
        return;
    // Showing builds a control made on first use; hiding one that was never made does nothing.
    if (QWidget* w = control(which, visible))
        w->setVisible(visible);
}

void frmMainSidePanes::SelectTab(const QString& key) {
    m_c.controls->tsSidePane->SelectTab(key);
}

void frmMainSidePanes::LoadToolbarResource(int resource) {
    modMain::LoadToolbarResource(*m_c.controls->cbrSidepane, resource, false);
    m_c.controls->cbrSidepane->Refresh();
}

void frmMainSidePanes::LoadScriptOutlineButton(bool enabled) {
    Coolbar& bar = *m_c.controls->cbrSidepane;
    // The bar is emptied and holds only this one button. Its last argument gets !enabled,
    // following the outline selection.
    bar.Clear();
    bar.Add(CB_IMAGETEXT, QStringLiteral("Insert Script Outline Element"), QStringLiteral("Insert Element"),
            QStringLiteral("InsertIntoDoc"), QString(), false, false, QString(), !enabled);
    bar.Refresh();
}

void frmMainSidePanes::SetCaption(const QString& caption) {
    m_c.controls->wcSidePane->setCaption(caption);
}

QString frmMainSidePanes::EditorPropsCaption() const {
    return m_c.controls->wcEditorProps->Caption();
}

void frmMainSidePanes::FillFileList(const QString& folder, const QString& patterns) {
    QTreeWidget* list = m_c.controls->lvwFiles;
    // Recorded even for an empty folder or a stopped listing. listSnippetsIfParted compares the
    // selected folder against this value.
    m_listedFolder = folder;
    // A selection that is no folder lists nothing (not the program's working folder).
    if (folder.isEmpty()) {
        list->clear();
        return;
    }
    // A stopped listing keeps the files listed so far and skips the folder-read check.
    if (!modMain::FillFileList(list, m_fileImages, folder, patterns)) {
        SetStatusMessage(QStringLiteral("The listing of ") + folder +
                         QStringLiteral(" was stopped: only the files found until then are listed."));
        return;
    }
    // Listing succeeded; any text FolderReadFailure gives is shown on the status line.
    const QString failure = modMain::FolderReadFailure(folder);
    if (!failure.isEmpty())
        SetStatusMessage(failure);
}

QString frmMainSidePanes::FolderBoxPath() const {
    return m_c.controls->fbFolders->Path();
}

void frmMainSidePanes::ClickSelectedProjectNode() {
    // Both the pointer and what it points to may be empty; either way nothing is clicked.
    if (m_c.projectTree && *m_c.projectTree)
        (*m_c.projectTree)->ClickSelected();
}

// The snippet tree's root "Code Snippets" stands for the snippet folder, each node below it for the
// sub-folder of its name.
QString frmMainSidePanes::SelectedSnippetFolder() const {
    return m_snippets->SelectedFolder();
}

bool frmMainSidePanes::SelectedOutlineTagEmpty() const {
    const QTreeWidgetItem* node = m_c.controls->tvwScript->currentItem();
    // No selected node counts as empty, just like a node without tag text.
    return !node || node->data(0, Qt::UserRole).toString().isEmpty();
}

// A file that cannot be read is reported once and leaves the outline empty.
void frmMainSidePanes::LoadScriptOutline() {
    QStringList lines;
    // A failed read has been reported by RunStep, and the tree is left as it was.
    if (!mainwindow::RunStep(m_c.report, [&] {
            lines = panes::ReadScriptOutlineFile(modMain::ProgramPath() + QStringLiteral("data/script.dat"));
        }))
        return;
    QTreeWidget& tree = *m_c.controls->tvwScript;
    // Each node's icon is loaded from the icon resources by the image name in the file.
    panes::FillScriptTree(tree, panes::ParseScriptOutline(lines),
                          [](const QString& image) { return QIcon(controls::LoadIconResource(image)); });
}

void frmMainSidePanes::SetStatusMessage(const QString& text) {
    // Without a status callback the message is dropped.
    if (m_c.statusMessage)
        m_c.statusMessage(text);
}

// ---- the attribute sheet's host ----

int frmMainSidePanes::SidePaneView() const {
    return m_c.state->SidePaneView;
}

bool frmMainSidePanes::StandaloneShown() const {
    // True only when the grid has a frame of its own and that frame is shown.
    return m_c.fields->EditorPropsIsStandalone && m_c.fields->ShowEditorProps;
}

// Reads the same caption as EditorPropsCaption.
QString frmMainSidePanes::FrameCaption() const {
    return m_c.controls->wcEditorProps->Caption();
}

void frmMainSidePanes::SetFrameCaption(const QString& caption) {
    m_c.controls->wcEditorProps->setCaption(caption);
}

void frmMainSidePanes::SetSidePaneCaption(const QString& caption) {
    m_c.controls->wcSidePane->setCaption(caption);
}
