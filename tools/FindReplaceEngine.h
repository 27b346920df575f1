#pragma once

#include "mainwindow/LoaderSteps.h"
#include "mainwindow/SourceEditorPort.h"
#include "tools/TextSearch.h"

class DocumentsViewsPort;
struct SearchState;

// Find and replace in the source editor, in the current document or through
// every open document, as the search state describes. Positions given to
// FindReplaceDocument are 1-based, as the state's OriginPos is; the editor's
// SelStart is 0-based. Messages go to the user through the message-box seam.
class FindReplaceEngine {
public:
    FindReplaceEngine(SearchState& state, DocumentsViewsPort& documents, SourceEditorPort& editor,
                      mainwindow::StepReporter report);

    // One step: a find, a replace and find, or one whole Replace All.
    void FindReplace();
    // Searches the document in the editor from Pos, limited by CapPos (-1
    // for none): true when an occurrence was found and selected (never for
    // Replace All, which replaces to the end and then answers false).
    bool FindReplaceDocument(int Pos, int SearchFlags, int CapPos);

private:
    tools::SearchOptions options() const;
    // The selection, when it is an occurrence that may be replaced, replaced;
    // the position the search goes on from, or -1 when nothing was replaced.
    int replaceSelection();
    bool findAndSelect(int Pos, int CapPos);
    bool replaceAll(int Pos, int CapPos);
    // Puts the new text of a Replace All into the editor in one edit.
    bool replacesInPlace() const;
    // Takes the new text out of `result`.
    SourceEditorPort::PutReplacement colouredStretch(const QString& before, tools::ReplaceAllResult& result,
                                                     const modMain::RunProgress& live);
    // `putStretch`: the changed stretch's insertion, when it goes in anew,
    // over the run's loop turns. False when Cancel took it back.
    bool applyReplaceAll(const tools::ReplaceAllResult& result,
                         const SourceEditorPort::PutReplacement& putStretch, modMain::LiveRun& run);
    void countReplacement(int start, int removed, int inserted);
    void startCycle();
    void searchAllDocuments();
    void selectNeighbourTab();
    void notFound();

    SearchState& s;
    DocumentsViewsPort& m_documents;
    SourceEditorPort& m_editor;
    mainwindow::StepReporter m_report;
    // The first pass of a step may replace the selection the user sees; later
    // passes only what they selected themselves.
    bool m_firstPass = false;
    // The occurrence at the caret of a fresh cycle counts (downward, nothing
    // selected); the last pass then stops short of it.
    bool m_takeCaret = false;
    // The run of a Replace All, over one document or all of them.
    modMain::LiveRun* m_live = nullptr;
    // A find of this step was stopped (Cancel or an ending) before it ended.
    bool m_findStopped = false;
    bool stopped() const;
};
