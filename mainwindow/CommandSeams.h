#pragma once

// The view, pane, project, option, insertion, tool and help commands of the
// dispatcher. The dispatcher checks each command's precondition and then
// calls the member of the command's name; the main window fills them in as
// their subsystems land. Until then they do nothing.
class CommandSeams {
public:
    virtual ~CommandSeams() = default;

    // Workspace views.
    virtual void DocumentSource() {}
    virtual void Design() {}
    virtual void WebView() {}
    virtual void DocumentSummary() {}
    // Side-pane views (view 1 to 7) and the attribute grid.
    virtual void Attributes() {}
    virtual void SidePaneView(int) {}
    // Other view commands.
    virtual void SpecialCharacters() {}
    virtual void SplitScreenBrowser() {}
    virtual void RefreshSplitScreenBrowser() {}
    virtual void ViewInNetscape() {}
    virtual void ThumbnailViewer() {}
    virtual void RefreshSyntaxHighlighting() {}
    // Projects.
    virtual void NewProject() {}
    virtual void OpenProject() {}
    virtual void CloseProject() {}
    virtual void SynchronizeProject() {}
    virtual void PublishProject() {}
    // Options.
    virtual void Settings() {}
    virtual void Customize() {}
    virtual void SyntaxHighlighting() {}
    virtual void WordWrap() {}
    virtual void AutoPopupTagList() {}
    virtual void AutoPopupAttributeList() {}
    // Insertion.
    virtual void InsertDocument() {}
    virtual void AnchorToTarget() {}
    virtual void Target() {}
    virtual void LinkToAStyleSheet() {}
    virtual void PublishDateTimeStamp() {}
    virtual void PublishFileInsert() {}
    virtual void InsertScriptOutlineElement() {}
    virtual void EmailAnchor() {}
    virtual void ColorPicker() {}
    virtual void QuickTable() {}
    // Companion programs.
    virtual void FtpClient() {}
    virtual void ImageMapper() {}
    virtual void StyleEditor() {}
    // Help.
    virtual void HelpTopics() {}
    virtual void HelpForTheCurrentTag() {}
    virtual void HtmlReference() {}
    virtual void CssReference() {}
    virtual void HomePage() {}
    virtual void DeveloperCenter() {}
    virtual void SearchForUpgrade() {}
    virtual void AboutTamvex() {}
};
