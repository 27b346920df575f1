/*
 * Carries out the View, Project and Options menu commands on the window, through the pointers in
 * ViewCommandsContext. Each command runs its calls as steps of a StageSteps built on the context's
 * reporter; steps.test runs a condition the same way and returns its result. Workspace views are
 * selected by number through SetWorkspaceView: 1 Document Source, 2 Design, 3 Web View, 4 Document
 * Summary. Each editor switch is flipped in MainWindowState and then copied to the RTFEditor.
 * Project wizards are plug-ins that runPlugin creates and starts.
 */
#include "mainwindow/ViewCommands.h"

#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/DocumentsViewsPort.h"
#include "mainwindow/MainWindowPort.h"
#include "mainwindow/OptionsPort.h"
#include "mainwindow/PluginHostPort.h"
#include "mainwindow/ProjectTreeSeam.h"
#include "mainwindow/ProjectsPort.h"
#include "mainwindow/SidePanesPort.h"
#include "mainwindow/SourceEditorPort.h"
#include "mainwindow/UnsavedProjectDocuments.h"
#include "platform/UiSeam.h"
#include "projects/shared/TQTagSearch.h"

using mainwindow::StageSteps;

// Each piece reaches three characters into the next, so a tag that begins
// in it is found whole.
bool HoldsPublishingTag(const SourceEditorPort& editor) {
    // Pieces are 2^20 characters long, and each read takes three more, one less than the length of
    // "<TQ ", so a tag that starts at a piece's last character is read whole. Example: 2,500,000
    // characters are read from 0, 1,048,576 and 2,097,152; an empty page is never read and gives
    // false.
    constexpr qsizetype kPiece = qsizetype(1) << 20;
    for (qsizetype from = 0; from < editor.TextLen(); from += kPiece)
        if (modMain::NextTQTag(editor.TextPart(from, kPiece + 3), 0) >= 0)
            return true;
    return false;
}

void ViewCommands::DocumentSource() {
    StageSteps steps(c.report);
    steps([&] { c.documents->SetWorkspaceView(1, false); });
}

void ViewCommands::Design() {
    if (c.documents->DocumentCount() == 0) {
        refuseWithoutDocument();
        return;
    }
    StageSteps steps(c.report);
    // When the page holds a publishing tag, the user must agree before Design view is shown.
    // answer starts at Yes, so if the message box step does not set it, the switch goes ahead.
    if (steps.test([&] { return HoldsPublishingTag(*c.editor); })) {
        int answer = platform::vbYes;
        steps([&] {
            answer = platform::MsgBox(
                QStringLiteral(
                    "This document contains Tamvex publishing tags, which will not be activated in "
                    "Design view.  Would you still like to switch to Design view?"),
                platform::vbYesNo | platform::vbExclamation);
        });
        if (answer == platform::vbNo) {
            // The workspace buttons are set back to WorkspaceView, the view that stays shown, and
            // no switch happens.
            steps([&] { c.target->SetWorkspaceButtons(c.state->WorkspaceView); });
            return;
        }
    }
    steps([&] { c.documents->SetWorkspaceView(2, false); });
}

void ViewCommands::WebView() {
    StageSteps steps(c.report);
    steps([&] { c.documents->SetWorkspaceView(3, false); });
}

void ViewCommands::DocumentSummary() {
    if (c.documents->DocumentCount() == 0) {
        refuseWithoutDocument();
        return;
    }
    StageSteps steps(c.report);
    steps([&] { c.documents->SetWorkspaceView(4, false); });
}

void ViewCommands::refuseWithoutDocument() {
    StageSteps steps(c.report);
    steps([&] {
        platform::MsgBox(QStringLiteral("Please open a document first."),
                         platform::vbOKOnly | platform::vbExclamation);
    });
    // The buttons are reset after the message, so they show the current view rather than the
    // refused one.
    steps([&] { c.target->SetWorkspaceButtons(c.state->WorkspaceView); });
}

void ViewCommands::Attributes() {
    StageSteps steps(c.report);
    MainWindowFields& fields = *c.fields;
    // There are three cases. If the grid is not standalone, it is shown as side-pane view 1 and
    // refreshed. A standalone grid that is already shown only gets the focus. A hidden standalone
    // grid is marked shown, made visible, refreshed and laid out by Form_Resize, then focused.
    if (!fields.EditorPropsIsStandalone) {
        steps([&] { c.panes->SetSidePaneView(1); });
        steps([&] { c.panes->RefreshAttributeSheet(true); });
    } else if (fields.ShowEditorProps) {
        steps([&] { c.target->FocusAttributeGrid(); });
    } else {
        steps([&] { fields.ShowEditorProps = true; });
        steps([&] { c.target->ShowAttributePane(); });
        steps([&] { c.panes->RefreshAttributeSheet(true); });
        steps([&] { c.window->Form_Resize(); });
        steps([&] { c.target->FocusAttributeGrid(); });
    }
}

void ViewCommands::SidePaneView(int view) {
    StageSteps steps(c.report);
    steps([&] { c.panes->SetSidePaneView(view); });
}

void ViewCommands::SpecialCharacters() {
    StageSteps steps(c.report);
    steps([&] { c.state->ShowSpecialCharacters = !c.state->ShowSpecialCharacters; });
    steps([&] { c.editor->ShowSpecialCharacters = c.state->ShowSpecialCharacters; });
    steps([&] { c.editor->Refresh(); });
}

void ViewCommands::SplitScreenBrowser() {
    StageSteps steps(c.report);
    MainWindowState& state = *c.state;
    // Document Source is chosen first, whichever way the switch turns.
    steps([&] { c.documents->SetWorkspaceView(1, false); });
    steps([&] { state.ShowSplitBrowser = !state.ShowSplitBrowser; });
    steps([&] { c.target->SetSplitBrowserButton(state.ShowSplitBrowser); });
    steps([&] { c.window->Form_Resize(); });
    // Without documents, the switch, its button and the layout still change, but no browser is
    // shown or hidden and nothing is previewed.
    if (!steps.test([&] { return c.documents->DocumentCount() > 0; }))
        return;
    steps([&] { c.target->ShowSplitBrowser(state.ShowSplitBrowser); });
    // A preview is made only when the browser has just been turned on.
    if (state.ShowSplitBrowser)
        steps([&] { c.documents->PreviewDocument(true); });
}

void ViewCommands::RefreshSplitScreenBrowser() {
    StageSteps steps(c.report);
    steps([&] { c.documents->PreviewDocument(true); });
}

void ViewCommands::ViewInNetscape() {
    StageSteps steps(c.report);
    steps([&] { c.documents->PreviewDocument(false); });
}

void ViewCommands::ThumbnailViewer() {
    StageSteps steps(c.report);
    steps([&] { c.target->ShowResultsWindow(2); });
    steps([&] { c.target->ShowResultsWindowIfHidden(); });
}

void ViewCommands::RefreshSyntaxHighlighting() {
    StageSteps steps(c.report);
    steps([&] { c.target->SetCurrentDocumentBusy(true); });
    steps([&] { c.editor->RefreshColoring(); });
    // The recolouring must never leave the document busy, or its later
    // edits would not mark it modified.
    c.target->SetCurrentDocumentBusy(false);
}

void ViewCommands::NewProject() {
    StageSteps steps(c.report);
    // A missing value (the wizard could not be created) or a false answer ends the command. Only
    // true goes on to read ProjectFile from the Plugins\Project Wizard settings and open it.
    const std::optional<bool> finished = runPlugin(steps, QStringLiteral("TQProjectWizard"));
    if (!finished || !*finished)
        return;
    QString file;
    steps([&] {
        file = c.setting(QStringLiteral("Plugins\\Project Wizard"), QStringLiteral("ProjectFile"), QString())
                   .trimmed();
    });
    // An empty setting is passed on as an empty file name, the same value OpenProject passes.
    steps([&] { c.projects->OpenProject(file, false, false); });
}

void ViewCommands::OpenProject() {
    StageSteps steps(c.report);
    steps([&] { c.projects->OpenProject(QString(), false, false); });
}

void ViewCommands::CloseProject() {
    StageSteps steps(c.report);
    ProjectTreeSeam& tree = *c.projectTree;
    // Decided before the view changes below alter the state: the user is asked unless the window
    // already shows Document Source with side-pane view 3. Example: SidePaneView 3 and
    // WorkspaceView 1 close without asking; SidePaneView 1 asks.
    const bool ask = !(c.state->SidePaneView == 3 && c.state->WorkspaceView == 1);
    steps([&] { c.documents->SetWorkspaceView(1, false); });
    steps([&] { c.panes->SetSidePaneView(3); });
    QString selected;
    steps([&] { selected = tree.SelectedKey(); });
    // No selection counts as no project, and so does a node whose text equals the root's.
    if (steps.test([&] {
            return selected.isEmpty() || tree.NodeText(selected) == tree.NodeText(QStringLiteral("root"));
        })) {
        steps([&] {
            platform::MsgBox(
                QStringLiteral("Please select a project to close in the Tamvex projects tree first."),
                platform::vbOKOnly | platform::vbExclamation);
        });
        return;
    }
    // ProjectKeyOf turns the selected key into the key of the project node that is named in the
    // question and removed.
    const QString project = ProjectTreeSeam::ProjectKeyOf(selected);
    if (ask) {
        int answer = platform::vbYes;
        steps([&] {
            answer = platform::MsgBox(QStringLiteral("Would you like to close the project '") +
                                          tree.NodeText(project) + QStringLiteral("'?"),
                                      platform::vbYesNo | platform::vbQuestion);
        });
        if (answer == platform::vbNo)
            return;
    }
    steps([&] { tree.Remove(project); });
    steps([&] { tree.SelectRoot(); });
    steps([&] { tree.ClickSelected(); });
}

void ViewCommands::runProjectWizard(const char* componentName, bool sendsFiles) {
    StageSteps steps(c.report);
    steps([&] { c.documents->SetWorkspaceView(1, false); });
    steps([&] { c.panes->SetSidePaneView(3); });
    // goOn starts true, so a wizard that sends no files still runs, and so does one whose save
    // step does not set it.
    bool goOn = true;
    if (sendsFiles)
        steps([&] {
            goOn = mainwindow::SaveProjectDocumentsFirst(*c.documents, c.projectTree->CurrentProjectFile());
        });
    if (goOn)
        runPlugin(steps, QString::fromLatin1(componentName));
}

std::optional<bool> ViewCommands::runPlugin(StageSteps& steps, const QString& componentName) {
    bool created = false;
    // StartPlugin runs only when CreatePlugin returned true. Calling type 0 is used here, while
    // the New Document dialog's plug-ins start with 1.
    steps([&] { created = c.pluginHost->CreatePlugin(componentName, QString()); });
    if (!created)
        return std::nullopt;
    bool answer = false;
    steps([&] { answer = c.pluginHost->StartPlugin(0); });
    return answer;
}

void ViewCommands::SynchronizeProject() {
    runProjectWizard("TQSynchronizationWizard", false);
}

void ViewCommands::PublishProject() {
    runProjectWizard("TQPublishWizard", true);
}

void ViewCommands::Settings() {
    StageSteps steps(c.report);
    steps([&] { c.options->ShowSettings(); });
}

void ViewCommands::Customize() {
    StageSteps steps(c.report);
    bool saved = false;
    steps([&] { saved = c.target->RunCustomize(); });
    if (saved)
        steps([&] { c.target->ReloadHotkeys(); });
}

void ViewCommands::SyntaxHighlighting() {
    StageSteps steps(c.report);
    // As in the switches below, the state is flipped first and then copied to the editor, so the
    // editor follows MainWindowState.
    steps([&] { c.state->SyntaxHighlighting = !c.state->SyntaxHighlighting; });
    steps([&] { c.editor->SyntaxHighlighting = c.state->SyntaxHighlighting; });
    steps([&] { c.editor->RefreshColoring(); });
}

void ViewCommands::WordWrap() {
    StageSteps steps(c.report);
    steps([&] { c.state->WordWrap = !c.state->WordWrap; });
    steps([&] { c.editor->SetWordWrap(c.state->WordWrap); });
}

void ViewCommands::AutoPopupTagList() {
    StageSteps steps(c.report);
    steps([&] { c.state->AutoPopupTagList = !c.state->AutoPopupTagList; });
    steps([&] { c.editor->PopupTagList = c.state->AutoPopupTagList; });
}

void ViewCommands::AutoPopupAttributeList() {
    StageSteps steps(c.report);
    steps([&] { c.state->AutoPopupAttributeList = !c.state->AutoPopupAttributeList; });
    steps([&] { c.editor->PopupAttrList = c.state->AutoPopupAttributeList; });
}
