#pragma once

#include "panes/DocumentSummary.h"

#include <QPoint>
#include <QRect>

class QPainter;

// What the workspace's paint procedure reads of the main window.
struct WorkspacePaintState {
    int view = 1; // 1 Document Source, 2 Design, 3 Web View, 4 Document Summary
    int width = 0;
    int height = 0;
    int documentCount = 0;
    bool closingDocuments = false;
    bool horizontalRuler = true;
    bool verticalRuler = true;
    int editorToolbarHeight = 0; // cbrEditor
    int designToolbarHeight = 0; // cbrDesign
    int webToolbarHeight = 0;    // cbrWeb
    QPoint browserTopLeft;       // brwWebBrowser
    int baseUrlHeight = 0;       // cboBaseURL
    int lineCount = 0;           // the source editor's
    int textLength = 0;
    const DocumentSummary* summary = nullptr;
};

// Paints what shows around and behind the controls of the current workspace
// view: the empty-workspace and loading messages, the web rulers, and the
// whole Document Summary page. Holds no state; every paint draws it all.
namespace WorkspacePainter {

void Paint(QPainter& dc, const WorkspacePaintState& s);

// Where summary button k (0 to 4) goes on a workspace of that height.
QRect SummaryButtonRect(int k, int height);

// The page's statistics and scripting lines (numbers grouped by thousands).
QString LinksLine(const DocumentSummary& summary);
QString ScriptingLine(const DocumentSummary& summary);

} // namespace WorkspacePainter
