#pragma once

#include "mainwindow/MainWindowFields.h"
#include "mainwindow/MainWindowStartup.h"
#include "mainwindow/MainWindowState.h"

#include <QString>
#include <optional>

class DocumentsViewsPort;
class OptionsPort;
class ProjectTreeSeam;
class ProjectsPort;
class RTFEditor;
class SidePanesPort;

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
    virtual void Arrange() {}
    virtual void FocusAttributeGrid() {}
    // The attribute grid's bar, pane frame and grid made visible.
    virtual void ShowAttributePane() {}
    // The results window in a mode (2 thumbnails), shown modeless.
    virtual void ShowResultsWindow(int) {}
    virtual void SetCurrentDocumentBusy(bool) {}
    // A plug-in created by component name through a fresh host object and
    // started with calling type 0, the host released after: its answer, or
    // no value when it could not be created (the host has warned).
    virtual std::optional<bool> RunHostedPlugin(const QString&) { return std::nullopt; }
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
    void runProjectWizard(const char* componentName);

    ViewCommandsContext c;
};
