/*
 * Implements every command seam by forwarding it, with its argument where it has one, to one of
 * two command objects built at construction. The view, pane, project and option seams go to the
 * ViewCommands member, and the insertion, companion-program and help seams go to the
 * InsertCommands member. The class keeps no state beyond these two objects and adds no checks of
 * its own. Each forwarding method has the same name as the method it calls.
 */
#pragma once

#include "mainwindow/CommandSeams.h"
#include "mainwindow/InsertCommands.h"
#include "mainwindow/ViewCommands.h"

// The dispatcher's view, pane, project, option, insertion, tool and help
// commands on the main window: the view-side ones in ViewCommands, the
// insertion, tool and help ones in InsertCommands.
class FrameCommands : public CommandSeams {
public:
    // Both contexts are taken by value and moved into the two command objects, which are built
    // independently of each other.
    FrameCommands(ViewCommandsContext view, InsertCommandsContext insert)
        : m_view(std::move(view)), m_insert(std::move(insert)) {}

    // The dispatcher calls these four for its view keys with no precondition, so they can run even
    // when no document is open.
    void DocumentSource() override { m_view.DocumentSource(); }
    void Design() override { m_view.Design(); }
    void WebView() override { m_view.WebView(); }
    void DocumentSummary() override { m_view.DocumentSummary(); }
    void Attributes() override { m_view.Attributes(); }
    void SpecialCharacters() override { m_view.SpecialCharacters(); }
    void SplitScreenBrowser() override { m_view.SplitScreenBrowser(); }
    void RefreshSplitScreenBrowser() override { m_view.RefreshSplitScreenBrowser(); }
    void ViewInNetscape() override { m_view.ViewInNetscape(); }
    void ThumbnailViewer() override { m_view.ThumbnailViewer(); }
    void RefreshSyntaxHighlighting() override { m_view.RefreshSyntaxHighlighting(); }
    void NewProject() override { m_view.NewProject(); }
    void OpenProject() override { m_view.OpenProject(); }
    void CloseProject() override { m_view.CloseProject(); }
    void SynchronizeProject() override { m_view.SynchronizeProject(); }
    void PublishProject() override { m_view.PublishProject(); }
    void Settings() override { m_view.Settings(); }
    void Customize() override { m_view.Customize(); }
    void SyntaxHighlighting() override { m_view.SyntaxHighlighting(); }
    void WordWrap() override { m_view.WordWrap(); }
    void AutoPopupTagList() override { m_view.AutoPopupTagList(); }
    void AutoPopupAttributeList() override { m_view.AutoPopupAttributeList(); }
    // The pane number passes through unchanged. The dispatcher's side-pane keys send 2 to 7, and
    // only while the Document Source view is current.
    void SidePaneView(int view) override { m_view.SidePaneView(view); }
    // The dispatcher reaches this seam through the key "Document", and only when a document is
    // open in the Document Source view.
    void InsertDocument() override { m_insert.InsertDocument(); }
    void AnchorToTarget() override { m_insert.AnchorToTarget(); }
    void Target() override { m_insert.Target(); }
    void LinkToAStyleSheet() override { m_insert.LinkToAStyleSheet(); }
    void PublishDateTimeStamp() override { m_insert.PublishDateTimeStamp(); }
    void PublishFileInsert() override { m_insert.PublishFileInsert(); }
    void InsertScriptOutlineElement() override { m_insert.InsertScriptOutlineElement(); }
    void EmailAnchor() override { m_insert.EmailAnchor(); }
    void ColorPicker() override { m_insert.ColorPicker(); }
    void QuickTable() override { m_insert.QuickTable(); }
    void FtpClient() override { m_insert.FtpClient(); }
    void ImageMapper() override { m_insert.ImageMapper(); }
    void StyleEditor() override { m_insert.StyleEditor(); }
    void HelpTopics() override { m_insert.HelpTopics(); }
    void HelpForTheCurrentTag() override { m_insert.HelpForTheCurrentTag(); }
    void HtmlReference() override { m_insert.HtmlReference(); }
    void CssReference() override { m_insert.CssReference(); }
    void HomePage() override { m_insert.HomePage(); }
    void DeveloperCenter() override { m_insert.DeveloperCenter(); }
    void SearchForUpgrade() override { m_insert.SearchForUpgrade(); }
    void AboutTamvex() override { m_insert.AboutTamvex(); }

private:
    ViewCommands m_view;
    InsertCommands m_insert;
};
