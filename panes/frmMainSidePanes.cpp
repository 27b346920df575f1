#include "panes/frmMainSidePanes.h"

#include "Dev/Controls/folderbox/FolderBox.h"
#include "controls/Coolbar.h"
#include "controls/CoolbarItem.h"
#include "controls/PropertySheet.h"
#include "controls/ToolbarDefinition.h"
#include "controls/WindowContainer.h"
#include "core/ListViewHelpers.h"
#include "core/ProgramPath.h"
#include "core/ProgramVersion.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/MainWindowFields.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/ProjectTreeSeam.h"
#include "mainwindow/SplitterBar.h"
#include "mainwindow/TabStripFrame.h"
#include "panes/ContextPage.h"
#include "panes/PainterCanvas.h"
#include "panes/PropertySheetGrid.h"
#include "panes/SidePanePicture.h"
#include "panes/SidePanePlacement.h"

#include <QPainter>
#include <QTreeWidget>

frmMainSidePanes::frmMainSidePanes(SidePanesContext context)
    : m_c(std::move(context)),
      m_views(*m_c.state, m_c.fields->DocSourceSidePaneView, static_cast<SidePaneHost&>(*this), m_c.report),
      m_grid(std::make_unique<PropertySheetGrid>(*m_c.controls->psEditor)) {
    connectControls();
}

frmMainSidePanes::~frmMainSidePanes() {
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
    connect(m_c.editor, &RTFEditor::SelChange, this, [this] {
        if (!m_writingTag)
            RefreshAttributeSheet(false);
    });
    connect(controls.psEditor, &PropertySheet::Change, this,
            [this](QString& output, int& offset, int& length) { WriteTag(output, offset, length); });
}

void frmMainSidePanes::SetTagDatabase(const TagDatabase* tags) {
    m_tags = tags;
    m_sheet = tags ? std::make_unique<AttributeSheet>(*tags, *m_grid, static_cast<AttributeSheetHost&>(*this),
                                                      m_c.report)
                   : nullptr;
}

void frmMainSidePanes::SetSidePaneView(int view) {
    m_views.SetSidePaneView(view);
}

CaretTag frmMainSidePanes::caretTag() const {
    const RTFEditor& e = *m_c.editor;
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
    const int T0 = e.TagStart();
    const int E0 = e.TagEnd();
    if (T0 <= 0)
        return;
    const QString kept = m_sheet ? m_sheet->KeptAttributes(e.CurrentTagName, e.CurrentTag) : QString();
    const int firstLine = e.FirstVisibleLine();
    m_writingTag = true;
    e.Freeze();
    e.SkipSelChangeRaiseEvent = true;
    e.SetSelStart(T0 - 1);
    e.SetSelLength(E0 - T0 + 1);
    e.InsertTextBlock(u'<' + Output + kept + u'>', QString(), true);
    e.SkipSelChangeRaiseEvent = false;
    if (Offset == 0) {
        e.SetSelStart(T0);
        e.SetSelLength(e.TagEnd() - e.TagStart() - (e.CurrentTagComplete ? 1 : 0));
    } else {
        e.SetSelStart(T0 + Offset);
        e.SetSelLength(OffsetLength);
    }
    e.ScrollText(firstLine - e.FirstVisibleLine());
    e.Unfreeze();
    m_writingTag = false;
    // The caret moves above changed the tag's text: the grid is rebuilt from what now stands there.
    RefreshAttributeSheet(false);
}

// ---- painting ----

void frmMainSidePanes::ResizePane() {
    m_c.controls->PlaceSidePaneControls();
}

void frmMainSidePanes::PaintSidePane() {
    SidePanePicture& pane = *m_c.controls->picSidePane;
    const int view = m_c.state->SidePaneView;
    QImage image(pane.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter painter(&image);
    PainterCanvas canvas(painter, pane.font().family());
    canvas.FillRect(0, 0, image.width(), image.height(), -15);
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
            frame(view == 5 ? c.lvwTasks : c.tvwScript, false);
        } else {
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

QWidget* frmMainSidePanes::control(Control which) const {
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
        return c.lvwTasks;
    case tvwScript:
        return c.tvwScript;
    case tvwSnippets:
        return c.tvwSnippets;
    }
    return nullptr;
}

void frmMainSidePanes::SetVisible(Control which, bool visible) {
    // The grid stands in the side pane only while it has no pane of its own.
    if (which == psEditor && m_c.fields->EditorPropsIsStandalone)
        return;
    if (QWidget* w = control(which))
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
    // A selection that is no folder lists nothing (not the program's working folder).
    if (folder.isEmpty()) {
        list->clear();
        return;
    }
    modMain::FillFileList(list, m_fileImages, folder, patterns);
}

QString frmMainSidePanes::FolderBoxPath() const {
    return m_c.controls->fbFolders->Path();
}

void frmMainSidePanes::ClickSelectedProjectNode() {
    if (m_c.projectTree && *m_c.projectTree)
        (*m_c.projectTree)->ClickSelected();
}

// The snippet tree's root "Code Snippets" stands for the snippet folder, each node below it for the
// sub-folder of its name.
QString frmMainSidePanes::SelectedSnippetFolder() const {
    const QTreeWidgetItem* node = m_c.controls->tvwSnippets->currentItem();
    if (!node)
        return QString();
    QStringList names;
    for (; node && node->parent(); node = node->parent())
        names.prepend(node->text(0));
    names.prepend(QStringLiteral("snippets"));
    return modMain::ProgramPath() + names.join(u'/') + u'/';
}

bool frmMainSidePanes::SelectedOutlineTagEmpty() const {
    const QTreeWidgetItem* node = m_c.controls->tvwScript->currentItem();
    return !node || node->data(0, Qt::UserRole).toString().isEmpty();
}

void frmMainSidePanes::LoadScriptOutline() {
    // The outline of "script.dat" is read by the script outline's own loader when it is installed.
}

void frmMainSidePanes::SetStatusMessage(const QString& text) {
    if (m_c.statusMessage)
        m_c.statusMessage(text);
}

// ---- the attribute sheet's host ----

int frmMainSidePanes::SidePaneView() const {
    return m_c.state->SidePaneView;
}

bool frmMainSidePanes::StandaloneShown() const {
    return m_c.fields->EditorPropsIsStandalone && m_c.fields->ShowEditorProps;
}

QString frmMainSidePanes::FrameCaption() const {
    return m_c.controls->wcEditorProps->Caption();
}

void frmMainSidePanes::SetFrameCaption(const QString& caption) {
    m_c.controls->wcEditorProps->setCaption(caption);
}

void frmMainSidePanes::SetSidePaneCaption(const QString& caption) {
    m_c.controls->wcSidePane->setCaption(caption);
}
