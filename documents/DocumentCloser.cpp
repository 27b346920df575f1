#include "documents/DocumentCloser.h"

#include "core/frmClose.h"
#include "documents/BusyScope.h"
#include "documents/DocumentSaver.h"
#include "documents/DocumentTabStrip.h"
#include "documents/DocumentWorkspace.h"
#include "documents/DocumentWorkspaceHost.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "platform/UiSeam.h"

QString DocumentCloser::SaveQuestion(const clsDocument& document) {
    return document.fileName +
           QStringLiteral(" has been modified.  Would you like to save it before closing it?");
}

bool DocumentCloser::CloseDocument(bool UseCloseAllDialog, bool& NoToAll) {
    DocumentWorkspace& ws = m_workspace;
    if (!ws.ReadyForCommands())
        return false;
    const int index = ws.tabs().SelectedItem();
    clsDocument* document = ws.Current();
    if (!document)
        return false;
    ws.host().CommitPendingEdits();
    if (!NoToAll && document->Modified) {
        switch (askToSave(*document, UseCloseAllDialog)) {
        case platform::vbYes:
            // A save that did not happen (Save As cancelled, a failed write)
            // keeps the document open rather than lose its changes.
            if (!ws.saver().SaveDocument())
                return false;
            break;
        case platform::vbNo:
            break;
        case 1:
            NoToAll = true;
            break;
        default:
            return false;
        }
    }
    // Closed without saving, its work was given up on purpose: the copy it
    // was kept in goes with it.
    modMain::KeptCopy::Remove(document->KeptCopy);
    const int count = ws.DocumentCount();
    if (index > 1)
        ws.tabs().setSelectedItem(index - 1);
    else if (count > 1)
        ws.tabs().setSelectedItem(2);
    ws.RemoveDocument(index);
    if (ws.DocumentCount() > 0) {
        const int neighbour = index > 1 ? index - 1 : 1;
        const BusyScope busy(ws.documents().Item(neighbour));
        ws.tabs().setSelectedItem(neighbour);
    } else {
        ws.NoDocumentLayout();
    }
    ws.host().SetNewSearch();
    return true;
}

int DocumentCloser::askToSave(const clsDocument& document, bool UseCloseAllDialog) {
    if (!UseCloseAllDialog)
        return platform::MsgBox(SaveQuestion(document), platform::vbYesNoCancel | platform::vbQuestion);
    frmClose prompt(m_workspace.editor().window());
    prompt.setMessage(SaveQuestion(document));
    platform::ui().execDialog(prompt);
    return prompt.ReturnValue;
}

bool DocumentCloser::CloseAllDocuments() {
    DocumentWorkspace& ws = m_workspace;
    const int count = ws.DocumentCount();
    if (count == 0)
        return true;
    ws.tabs().setSelectedItem(count);
    bool noToAll = false;
    for (int closed = 0; closed < count; ++closed) {
        // A page still loading into Design holds nothing to keep unless
        // keys wait in it: the close gives its load up rather than sit out
        // the load of a large page.
        if (!ws.host().StopDesignLoad())
            ws.WaitForDesign();
        if (!CloseDocument(true, noToAll))
            return false;
    }
    return true;
}
