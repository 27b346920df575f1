#pragma once

#include "mainwindow/MainWindowFields.h"
#include "mainwindow/MainWindowStartup.h"
#include "mainwindow/MainWindowState.h"

#include <QString>
#include <optional>

namespace mainwindow {
class StageSteps;
}

class DocumentsViewsPort;
class MainWindowPort;
class OptionsPort;
class PluginHostPort;
class ProjectTreeSeam;
class ProjectsPort;
class RTFEditor;
class SidePanesPort;
class SourceEditorPort;

// Whether the editor's page holds a publishing tag ("<TQ " in any case),
// read a megabyte at a time rather than copied whole: Design asks first.
bool HoldsPublishingTag(const SourceEditorPort& editor);

// What the view, pane, project and option commands ask of the window
// itself. Controls and subsystems that are not on the window yet do
// nothing here until the window overrides them.
class ViewCommandsTarget {
public:
    virtual ~ViewCommandsTarget() = default;
    // The workspace toolbar's four view buttons as the given view shows them
    // ("Document Summary" always released).
    virtual void SetWorkspaceButtons(int /*view*/) {}
    virtual void SetSplitBrowserButton(bool) {}
    // The split-screen bar and browser shown or hidden.
    virtual void ShowSplitBrowser(bool) {}
    virtual void FocusAttributeGrid() {}
    // The attribute grid's bar, pane frame and grid made visible.
    virtual void ShowAttributePane() {}
    // The results window in a mode (2 thumbnails), shown modeless.
    virtual void ShowResultsWindow(int) {}
    virtual void ShowResultsWindowIfHidden() {}
    virtual void SetCurrentDocumentBusy(bool) {}
    // The hot-key customise dialog, modally: true when its changes were saved.
    virtual bool RunCustomize() { return false; }
    // The hot keys read again, the menus' hot-key texts renewed.
    virtual void ReloadHotkeys() {}
};

// Everything the commands reach. Pointers are not owned.
struct ViewCommandsContext {
    MainWindowState* state = nullptr;
    MainWindowFields* fields = nullptr;
    RTFEditor* editor = nullptr;
    DocumentsViewsPort* documents = nullptr;
    SidePanesPort* panes = nullptr;
    ProjectsPort* projects = nullptr;
    ProjectTreeSeam* projectTree = nullptr;
    OptionsPort* options = nullptr;
    PluginHostPort* pluginHost = nullptr;
    MainWindowPort* window = nullptr;
    ViewCommandsTarget* target = nullptr;
    mainwindow::SettingReader setting;
    mainwindow::StepReporter report;
};

// The commands of the View, Project and Options menus: workspace views,
// side-pane views, the attribute grid, the split-screen browser, project
// wizards and the editor's switches. The dispatcher has checked each
// command's precondition.
class ViewCommands {
public:
    explicit ViewCommands(ViewCommandsContext context) : c(std::move(context)) {}

    void DocumentSource();
    void Design();
    void WebView();
    void DocumentSummary();
    void Attributes();
    void SidePaneView(int view);
    void SpecialCharacters();
    void SplitScreenBrowser();
    void RefreshSplitScreenBrowser();
    void ViewInNetscape();
    void ThumbnailViewer();
    void RefreshSyntaxHighlighting();

    void NewProject();
    void OpenProject();
    void CloseProject();
    void SynchronizeProject();
    void PublishProject();

    void Settings();
    void Customize();
    void SyntaxHighlighting();
    void WordWrap();
    void AutoPopupTagList();
    void AutoPopupAttributeList();

private:
    void refuseWithoutDocument();
    // Shows the Projects view and runs the wizard; one that sends the
    // project's files first offers to save its modified documents.
    void runProjectWizard(const char* componentName, bool sendsFiles);
    // Creates a plug-in by its component name and starts it with calling
    // type 0: its answer, or no value when it could not be created (the host
    // has warned).
    std::optional<bool> runPlugin(mainwindow::StageSteps& steps, const QString& componentName);

    ViewCommandsContext c;
};
