#pragma once

#include "documents/DesignWriteBack.h"
#include "mainwindow/DocumentSummaryView.h"
#include "mainwindow/KeysAwaitingFocus.h"
#include "mainwindow/StatusPanels.h"

#include <QObject>
#include <QPointer>
#include <future>

class ActivityTimer;
class DesignSurface;
class clsDocument;
class PreviewBrowser;
class PreviewBrowserEvents;
class frmMain;
namespace mainwindow {
class StageSteps;
}

// The main window's four workspace views (1 Document Source, 2 Design, 3 Web
// View, 4 Document Summary) and the one procedure that changes them: it takes
// the old view down, rebuilds the status bar, sets the commands of the new
// view, sets the new view up, hands the document between the source editor
// and the design surface, and lays the window out. Pending window events run
// at three points of a change; a change asked for meanwhile is ignored, so
// two changes never interleave.
class WorkspaceViews : public QObject {
    Q_OBJECT
public:
    explicit WorkspaceViews(frmMain& window);
    ~WorkspaceViews() override;

    // Shows the view; NoFocus keeps the keyboard focus where it is. Asking
    // for the view shown changes nothing.
    void SetWorkspaceView(int view, bool NoFocus);
    // True while a change of view runs.
    bool Switching() const { return m_switching; }
    // Shows Document Source for a command that works at the user's
    // selection (a plug-in): coming from Design, the page's changes are
    // written back and the place selected in the page is selected in the
    // source (a page still loading is waited for first: the selection left
    // in the hidden source is never taken). False, after telling the user,
    // when that place cannot be found there; false too when Document Source
    // could not be shown.
    bool ShowSourceAtSelection();

    // Who holds the current document's text: 1 the source editor, 2 the
    // design surface (0 before the first change of view).
    int DesignState = 0;
    // The Web View's blank start page has been written in this run.
    bool WebViewPrepared = false;

    // Writes what changed in the design surface's document into the source
    // text (the whole page when the surface holds another text than the
    // editor), when a document is open and the surface reports changes. The
    // document is busy meanwhile, so this does not itself mark it modified.
    void CopyDesignToSource();
    // Internal: the current document's text, publishing tags expanded,
    // written to its preview file (a notice page when none is open) and
    // shown in the preview browser, in the Web View unless Document Source
    // is shown. Otherwise the saved file in the outside browser.
    void PreviewDocument(bool Internal);
    // Prints the Document Summary view's report on the program's printer,
    // without a dialog.
    void PrintDocumentSummary();
    // Brings the view shown up to date with another document's text, after
    // a change of document tab.
    void ShowDocumentInView(int view);

    StatusPanels& Panels() { return m_panels; }
    PreviewBrowserEvents& BrowserEvents() { return *m_events; }
    // The window's one activity picture (the "Image" panel), turned while the
    // browser loads or the summary's dependencies are verified.
    ActivityTimer& Activity() { return *m_activity; }
    DesignSurface& Design() const;
    PreviewBrowser& Browser() const;
    // The two surfaces changed under the views: listen to the new ones.
    void SurfacesReplaced();

private:
    void takeDown(int view, mainwindow::StageSteps& steps);
    void setUp(int view, bool NoFocus, mainwindow::StageSteps& steps);
    void setUpSource(bool NoFocus, mainwindow::StageSteps& steps);
    void setUpDesign(bool NoFocus, mainwindow::StageSteps& steps);
    void setUpWeb(bool NoFocus, mainwindow::StageSteps& steps);
    void setUpSummary(bool NoFocus, mainwindow::StageSteps& steps);
    // The caption and the view switcher, first in every set-up.
    void showCaptionAndButton(int view);
    // Rule W: design changes back into the source, then DesignState 1.
    void writeDesignBack();
    // The source the page was loaded from, with what the user changed in the
    // page since written in, and the one edit that makes the source so.
    struct Designed {
        QString source;
        std::optional<DesignWriteBack::Edit> edit;
    };
    Designed designedSource(const QString& html);
    // Selects in the source what the page written with its selection marked
    // has between the marks (DesignSelectionMarks::WithinElements of it);
    // else why nothing was selected, for the user.
    QString selectMarked(const QString& marked);
    // The edit put in, the caret then at `caret`.
    void writeBack(clsDocument& document, const DesignWriteBack::Edit& edit, int caret);
    void unmarkUnchanged(clsDocument& document);
    // Lines the page as loaded up with its source on a thread of its own.
    void lineUp(const QString& source, const QString& loaded);
    void analyzeSummary();
    // Rule L: the source text handed to the design surface.
    void loadDesign();
    bool designLoading() const;
    void prepareWebView();
    void onDesignComplete();
    // A change made in the design editor marks the document modified, as
    // typing in the source editor does.
    void onDesignChanged();
    void onDesignKeyRefused();
    // False (and the status bar says so) when the file could not be written.
    bool writePreview(const QString& file, const QString& text);
    // The current document's preview file, written; its path.
    QString writeDocumentPreview();
    // The document's page into the preview file, its publishing tags
    // expanded, made as publishing makes a copy: the window stays live and
    // an ending is heard. False (and the status bar says so) when the file
    // could not be written; an ending meanwhile writes nothing.
    bool writeExpandedPreview(const QString& file, const clsDocument& document);
    void tellPreviewUnwritten(const QString& file);
    bool documentOpen() const;
    // The control of the view that takes the keyboard when the view shows.
    QWidget* viewEditor(int view) const;
    // True when `widget` lies in a view not shown, whose controls are hidden.
    bool inHiddenView(const QWidget* widget) const;
    void onFocusChanged(QWidget* old, QWidget* now);
    void readyForWebViews();

    frmMain& m_window;
    StatusPanels m_panels;
    DocumentSummaryView m_summary;
    ActivityTimer* m_activity;      // a child of the window
    PreviewBrowserEvents* m_events; // a child of the window
    bool m_switching = false;
    bool m_switchedOnce = false;
    bool m_webViewsReady = false;
    // The design surface's changes marked the document modified, and nothing
    // has been written back since.
    bool m_markedByDesign = false;
    // The design surface takes the focus when its load ends.
    bool m_focusDesignWhenLoaded = false;
    // The switch to Design ends with handing the surface the page.
    bool m_loadDesignAfterSwitch = false;
    // The control that gets the focus once the new view is laid out.
    QPointer<QWidget> m_focus;
    // Keys typed after a command that shows a view, until its editor takes
    // them once the change of view is over and, in Design, the page is
    // loaded: a shortcut among them (Ctrl+S) then finds the page it works on.
    KeysAwaitingFocus m_keysForView{[this] { return !m_switching && !designLoading(); }};
    QList<QMetaObject::Connection> m_surfaceConnections;
    // The design surface's page as loaded, lined up with its source on a
    // thread of its own while the user works in the page; kept until the
    // next load, through every write-back.
    std::shared_future<std::shared_ptr<const DesignWriteBack::LinedUp>> m_linedUp;
};
