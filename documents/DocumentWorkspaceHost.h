#pragma once

#include <QString>
#include <QStringList>

class DesignSurface;
class PreviewBrowser;

// What the open documents need of the window around them: the views, the
// design editor, the captions, menus and panes. The main window implements
// it; the defaults stand for a window that shows nothing but the editor and
// the tabs (tests, and the views until they exist).
class DocumentWorkspaceHost {
public:
    virtual ~DocumentWorkspaceHost() = default;

    // The design editor is still loading or saving: no document command runs.
    virtual bool DesignBusy() const { return false; }
    // Gives up the design editor's load when nothing typed waits in it
    // (DesignSurface::StopLoad); true when it is no longer busy.
    virtual bool StopDesignLoad() { return !DesignBusy(); }
    // Switches the workspace view (1 Document Source ... 4 Document Summary).
    virtual void SetWorkspaceView(int, bool) {}
    // Document Source for a command at the user's selection, the Design
    // view's selection carried over (DocumentsViewsPort::ShowSourceAtSelection).
    virtual bool ShowSourceAtSelection() {
        SetWorkspaceView(1, false);
        return true;
    }
    // In the Design view: writes the design editor's page back into the
    // source editor, and lets the design editor save its page to a file.
    virtual void CopyDesignToSource() {}
    virtual void DesignSaveDocument(const QString&) {}
    // Brings the view shown up to date with a document just put into the
    // source editor by a change of tab (Design, Web View, Document Summary).
    virtual void ShowDocumentInView(int) {}
    // Refreshes the split-screen preview (internal) or shows the outside one.
    virtual void PreviewDocument(bool) {}
    virtual void PrintDocumentSummary() {}
    // The design surface and the preview browser, when the window has them.
    virtual DesignSurface* Design() const { return nullptr; }
    virtual PreviewBrowser* Browser() const { return nullptr; }

    virtual void SetWindowCaption(const QString&) {}
    // A value typed into the attribute grid and not yet confirmed goes into
    // the document, before a save, a close or a change of view.
    virtual void CommitPendingEdits() {}
    // The attribute grid's text with no rows, and the View menu's
    // "&Attributes" item, both following the kind of the current document.
    virtual void SetNoItemsMessage(const QString&) {}
    virtual void SetAttributesMenuEnabled(bool) {}
    // Puts a path first in the recent-documents list and its menu.
    virtual void AddRecentDocument(const QString&) {}
    // The New Document dialog, and what the user chose in it.
    virtual void ShowNewDocumentDialog() {}

    // The next find starts afresh; no find or replace is running now.
    virtual void SetNewSearch() {}
    virtual bool SearchInProgress() const { return false; }

    // The first document opened: lay the window out and show the editor, its
    // toolbar, the tag-toolbar strip and the panes the settings ask for. The
    // last one closed: hide them again, and lay the window out.
    virtual void ShowDocumentControls() {}
    virtual void HideDocumentControls() {}
    virtual void LayOut() {}
};
