/*
 * Stands in for the command seams in tests. Each overridden command appends a fixed
 * "seam."-prefixed entry to a CallLog and does no other work, so a test can read the log to see
 * which commands a dispatch reached and in what order. The log is held by reference, so the
 * CallLog given to the constructor must outlive this object. Other recording fakes can write to
 * the same log, which puts their entries in one sequence.
 */
#pragma once

#include "RecordingPorts.h"

// Command seams that log the name of each one reached.
class RecordingSeams : public CommandSeams {
public:
    // Binds to the caller's log instead of owning one, so entries land where the test reads them.
    explicit RecordingSeams(CallLog& log) : log(log) {}
    // Public so a test can reach the log through the seams object as well as through its own
    // CallLog.
    CallLog& log;

    // Each entry is "seam." followed by the override's own name, so an expected call list reads as
    // a list of seam names.
    void DocumentSource() override { log.add("seam.DocumentSource"); }
    void Design() override { log.add("seam.Design"); }
    void WebView() override { log.add("seam.WebView"); }
    void DocumentSummary() override { log.add("seam.DocumentSummary"); }
    void Attributes() override { log.add("seam.Attributes"); }
    // The one override here that takes an argument. It is written into the entry, so
    // SidePaneView(2) logs "seam.SidePaneView(2)", and a test can tell which pane view was asked
    // for.
    void SidePaneView(int v) override { log.add(QString("seam.SidePaneView(%1)").arg(v)); }
    void SpecialCharacters() override { log.add("seam.SpecialCharacters"); }
    void SplitScreenBrowser() override { log.add("seam.SplitScreenBrowser"); }
    void RefreshSplitScreenBrowser() override { log.add("seam.RefreshSplitScreenBrowser"); }
    void ViewInNetscape() override { log.add("seam.ViewInNetscape"); }
    void ThumbnailViewer() override { log.add("seam.ThumbnailViewer"); }
    void RefreshSyntaxHighlighting() override { log.add("seam.RefreshSyntaxHighlighting"); }
    void NewProject() override { log.add("seam.NewProject"); }
    void OpenProject() override { log.add("seam.OpenProject"); }
    void CloseProject() override { log.add("seam.CloseProject"); }
    void SynchronizeProject() override { log.add("seam.SynchronizeProject"); }
    void PublishProject() override { log.add("seam.PublishProject"); }
    void Settings() override { log.add("seam.Settings"); }
    void Customize() override { log.add("seam.Customize"); }
    void SyntaxHighlighting() override { log.add("seam.SyntaxHighlighting"); }
    void WordWrap() override { log.add("seam.WordWrap"); }
    void AutoPopupTagList() override { log.add("seam.AutoPopupTagList"); }
    void AutoPopupAttributeList() override { log.add("seam.AutoPopupAttributeList"); }
    void InsertDocument() override { log.add("seam.InsertDocument"); }
    void AnchorToTarget() override { log.add("seam.AnchorToTarget"); }
    void Target() override { log.add("seam.Target"); }
    void LinkToAStyleSheet() override { log.add("seam.LinkToAStyleSheet"); }
    void PublishDateTimeStamp() override { log.add("seam.PublishDateTimeStamp"); }
    void PublishFileInsert() override { log.add("seam.PublishFileInsert"); }
    void InsertScriptOutlineElement() override { log.add("seam.InsertScriptOutlineElement"); }
    void EmailAnchor() override { log.add("seam.EmailAnchor"); }
    void ColorPicker() override { log.add("seam.ColorPicker"); }
    void QuickTable() override { log.add("seam.QuickTable"); }
    void FtpClient() override { log.add("seam.FtpClient"); }
    void ImageMapper() override { log.add("seam.ImageMapper"); }
    void StyleEditor() override { log.add("seam.StyleEditor"); }
    void HelpTopics() override { log.add("seam.HelpTopics"); }
    void HelpForTheCurrentTag() override { log.add("seam.HelpForTheCurrentTag"); }
    void HtmlReference() override { log.add("seam.HtmlReference"); }
    void CssReference() override { log.add("seam.CssReference"); }
    void HomePage() override { log.add("seam.HomePage"); }
    void DeveloperCenter() override { log.add("seam.DeveloperCenter"); }
    void SearchForUpgrade() override { log.add("seam.SearchForUpgrade"); }
    void AboutTamvex() override { log.add("seam.AboutTamvex"); }
};
