#pragma once

#include <QVariant>
#include <QWidget>

// The editing surface of the Design view, as the main window reaches it: one
// instance serves every open document (the source text is handed to it when
// the view is entered and taken back when it is left). It never fails towards
// its caller: a member that cannot do its work returns an empty value.
//
// Command ids, statuses (0 not supported, 1 disabled, 3 enabled, 7 latched,
// 11 mixed) and execution options (0 default, 1 prompt, 2 do not prompt) are
// those of the editing commands the program uses (bold 5000 ... unordered
// list 5051).
class DesignSurface : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Runs the command when its status is at least 3 and returns its result;
    // otherwise returns an empty value and changes nothing.
    virtual QVariant ExecCommand(int cmdID, int cmdExecOpt = 0, const QVariant& Param = QVariant()) = 0;
    virtual int QueryStatus(int cmdID) = 0;
    // The block-format names the surface offers, in its own order.
    virtual QStringList GetBlockFmtNames() = 0;
    // Pastes sStart, the selection's HTML (unless ReplaceSelection) and sEnd
    // over the selection.
    virtual void InsertTextBlock(const QString& sStart, const QString& sEnd = QString(),
                                 bool ReplaceSelection = false) = 0;
    virtual void InsertTable(int NumRows, int NumCols, const QString& sTableAttrs,
                             const QString& sCellAttrs) = 0;
    // Load and save a file without prompting; 0 or the number of the error.
    virtual int LoadDocument(const QString& sFile) = 0;
    virtual int SaveDocument(const QString& sFile) = 0;
    virtual void Refresh() = 0;

    // Written with a folder path (either separator); read back as the
    // surface holds it.
    virtual QString BaseURL() const = 0;
    virtual void SetBaseURL(const QString& New_BaseURL) = 0;
    // The folder the document was saved in, empty for one never saved: the
    // folder a picture chosen in the surface's dialogs is addressed from.
    virtual void SetDocumentFolder(const QString& folder) = 0;
    virtual bool BrowseMode() const = 0;
    virtual void SetBrowseMode(bool New_BrowseMode) = 0;
    // True while a document handed over is still loading.
    virtual bool Busy() const = 0;
    // Gives up a load still under way that holds nothing of the user's (no
    // key typed while it loads): the surface is left unready, holding the
    // text it was handed and reporting no change, as a load that never
    // finishes is. True when no load is under way any more.
    virtual bool StopLoad() { return !Busy(); }
    // The whole document as HTML; writing it starts a load that
    // DocumentComplete ends.
    virtual QString DocumentHTML() const = 0;
    virtual void SetDocumentHTML(const QString& New_DocumentHTML) = 0;
    // The text last handed over, and the surface's own writing of it as
    // loaded (empty until the load ends; it may be written out a moment after
    // the load ends, which LoadedHTMLReady tells): what DocumentHTML is
    // compared with to find the user's changes.
    virtual QString SourceHTML() const { return QString(); }
    virtual QString LoadedHTML() const { return QString(); }
    // The page as it is now was written back: source is the text that now
    // holds it and loaded the page's own writing of it. Later changes are
    // found against these, and the page counts as unchanged again.
    virtual void Rebase(const QString& source, const QString& loaded) {
        Q_UNUSED(source);
        Q_UNUSED(loaded);
    }
    // The whole document as DocumentHTML writes it, with `start` put where
    // the selection begins and `end` where it ends (both at the caret when
    // nothing is selected): what tells where the selection stands in the
    // source. Empty when the page holds no selection or does not answer.
    virtual QString SelectionMarkedHTML(QChar start, QChar end) const {
        Q_UNUSED(start);
        Q_UNUSED(end);
        return QString();
    }
    // True once the user changed the document since it was last loaded.
    virtual bool IsDirty() const = 0;
    virtual bool ShowBorders() const = 0;
    virtual void SetShowBorders(bool New_ShowBorders) = 0;
    virtual bool ShowDetails() const = 0;
    virtual void SetShowDetails(bool New_ShowDetails) = 0;
    // What is selected: "None" (a caret or nothing), "Text" or "Control"
    // (one element taken as a whole, such as an image), and the tag name (in
    // capitals) of the element holding the selection or selected, empty when
    // there is none.
    virtual QString SelectionType() const { return QStringLiteral("None"); }
    virtual QString SelectionTagName() const { return QString(); }
    // True while an element (an image, say) is selected as a whole.
    bool ElementSelected() const { return SelectionType() == QLatin1String("Control"); }

signals:
    void DisplayChanged();
    void DocumentComplete();
    // LoadedHTML can be read without waiting for the page.
    void LoadedHTMLReady();
    // The host sets KeyCode to 0 to keep the key from the document; Shift is
    // 1 Shift + 2 Ctrl + 4 Alt.
    void KeyDown(int& KeyCode, int& Shift);
    // Pixels from the top-left corner of the surface.
    void ShowContextMenu(int& X, int& Y);
    // A key typed to the surface went nowhere (the caret where no text goes,
    // a load that never let it in); the user has heard a beep.
    void KeyRefused();
};
