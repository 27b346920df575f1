#pragma once

#include "Dev/TQStyleEditor/SelectorItems.h"
#include "Dev/TQStyleEditor/SelectorPanes.h"
#include "Dev/TQStyleEditor/StyleDeclarations.h"
#include "Dev/TQStyleEditor/StylePreview.h"
#include "Dev/TQStyleEditor/StyleSheetModel.h"
#include "Dev/TQStyleEditor/StyleSheetWriter.h"
#include "Dev/TQStyleEditor/WrittenSheet.h"
#include "core/KeptCopy.h"
#include "platform/Codec.h"

#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class Coolbar;
class IconMenu;
class PropertySheet;
class QComboBox;
class QLabel;
class QMenu;
class QTabBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;
class QWebEngineView;
class WindowContainer;
namespace styleeditor {
class SheetSourceView;
struct ParseReport;
struct ReadSheet;
} // namespace styleeditor

// The style-sheet editor's one window. Started with "/singleline" it edits
// the declarations of one STYLE attribute handed over through the exchange
// file; otherwise a whole style sheet as a tree of selectors whose
// declaration blocks are edited in the CSS property grid. The window has a
// fixed size and keeps no settings.
class frmStyleEditor : public QMainWindow {
    Q_OBJECT
public:
    explicit frmStyleEditor(const QString& commandLine, QWidget* parent = nullptr);
    ~frmStyleEditor() override;

    // The form's loading: the mode, the toolbar, the property table and,
    // for a whole sheet, the default style sheet. False when a step failed
    // and the reporter said to leave (the window then stays as far as it got).
    bool Load();
    // Takes the size the window had when it was last closed; the smallest
    // size is the one it was designed at.
    void RestoreSize();

    // Runs one command by name (exact case); an unknown name does nothing.
    void ExecuteCommand(const QString& command);

    // Replaces the tree by the rules of the source view's text.
    void ParseStyleSheet();
    // Puts a declaration block's values into the property grid.
    void ParseDeclarations(const QString& text);
    // What a click on the node does: the grid, caption, image, panes and
    // the Add and Remove commands follow it.
    void NodeClick(int node);
    // Rebuilds the source view and the preview from the tree (or, in
    // single-line mode, from SingleLineText).
    void RefreshOutput();
    // Marks the selected selector's rule in bold in the source view, or
    // takes every mark away.
    void HighlightSelectedRule(bool mark);
    // Forgets the private preview file in use (deleting it) for a new one.
    void SetNewTQTempLocation(const QString& sFile);

    // Whether the sheet's rules differ from those last created, opened or
    // saved (the output form aside). Never in single-line mode, whose own
    // buttons say whether the value goes back.
    bool HasUnsavedChanges() const;
    // Before unsaved work is dropped: the user saves it (Yes), drops it
    // (No) or keeps it (Cancel). True when the work may go.
    bool SaveChangesFirst();
    // Told to end (a logout, a closed terminal): an unsaved sheet, with
    // what is typed and not yet confirmed, is kept as a recovery copy and
    // the window closes without a question. When the copy cannot be written
    // the window stays open with the work, asking nothing. True when the
    // window closed.
    bool KeepWorkAndClose();
    // Offers a sheet kept when the program was last told to end; taken, it
    // opens as unsaved work of its file, whose first save asks before it
    // replaces a file another program changed since.
    void OfferKeptWork();

    bool SingleLineMode = false;
    QString SingleLineText;
    bool FormLoaded = false;
    bool SingleLineOutput = false;
    QString StyleSheetFile;
    QString TempPreviewFile;

    // The parts tests and the later commands reach.
    StyleSheetModel& model() { return m_model; }
    int selectedNode() const { return m_selected; }
    void selectNode(int node);
    styleeditor::PaneState panes() const { return m_panes; }
    PropertySheet* sheet() const { return psStyle; }
    Coolbar* toolbar() const { return cbrMain; }
    QTreeWidget* tree() const { return tvwSelectors; }
    QTabBar* tabs() const { return tsTabStrip; }
    styleeditor::SheetSourceView* sourceView() const { return rtbCode; }
    WindowContainer* styleFrame() const { return wcStyle; }
    WindowContainer* selectorsFrame() const { return wcSelectors; }
    QWidget* pane(int index) const { return picFrame[size_t(index)]; }
    QComboBox* previewFileBox() const { return cboFile; }
    // The preview browser, made when the preview is first needed.
    QWebEngineView* browser() const { return m_browser; }
    // The page the preview shows, or is to show once looked at, and the
    // base it resolves against.
    QString previewHtml() const { return composePreview(); }
    QUrl previewBase() const { return m_previewBase; }
    QMenu* editMenu() const { return mnuEdit; }
    QMenu* fileMenu() const { return mnuFile; }
    // The context menu's model, built for the selected node on a right click.
    IconMenu* contextMenu() const { return IconMenuPopup; }
    void BuildContextMenu();

    static constexpr int kClientWidth = 541;
    static constexpr int kClientHeight = 468;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void createMenus();
    QMenu* addMenu(const QString& caption, const QStringList& items);
    void loadSheetMode();
    void loadSingleLineMode();
    void loadPreviewFileBox();
    void layOutSingleLineMode();
    // Places the panes of a whole sheet in a client area of that size: the
    // tree grows in height, the pane on the right in both directions.
    void layOutPanes(QSize client);
    void storeSize();
    void readExchangeFile();
    void loadPropertyTable();
    // The form the source view shows.
    styleeditor::SheetForm sourceForm() const;
    void showSource(const QString& source);
    // The sheet as the tree now holds it into the source view: only what
    // changed since the view last took it from the tree, when it still
    // holds that.
    void writeSource();
    // Shows the sheet as the tree now holds it in the preview.
    void refreshPreview();
    std::optional<styleeditor::TextRange> selectedRuleRange() const;
    void showPanes();
    void updateEditMenu();
    void setSelectorCommands(const styleeditor::SelectorCommands& enabled);
    // Makes the tree from the sheet's text and shows it.
    void loadSheet(const QString& text);
    void loadSheet(styleeditor::ReadSheet read);
    // The sheet that `text` gives read into a model and written as the
    // source view shows it, on a thread of its own: the window stays live.
    // `text` runs there too (it may read a file); what it throws comes here.
    styleeditor::ReadSheet readAside(std::function<platform::DecodedText()> text) const;
    // The sheet's text read into the model, in place of what it held, its
    // hash taken, and shown in the tree with the node that stood for `shown`
    // selected.
    styleeditor::ParseReport readSheet(const QString& text, int shown);
    // Text typed into the source view becomes the sheet (or, in single-line
    // mode, the block) before anything reads the sheet or writes the view
    // from it. The view keeps the text as typed; the node that stood for
    // `keep` is selected. Faults a browser skips are told, at once or, when
    // the focus is on its way elsewhere, once it got there.
    void readBackSource(bool tellLater = false);
    void readBackSource(int keep, bool tellLater);
    // The tree shows the items made for the model, in place of those it held.
    void mirrorTree(std::unique_ptr<QTreeWidgetItem> root);
    QTreeWidgetItem* itemOf(int node);
    void onTreeItemClicked(QTreeWidgetItem* item);
    void onTreeMouseUp(const QPoint& at);
    // The grid's values committed into the block being edited.
    // The block the grid edits: the single-line text or the selected rule's
    // declarations; none when the selected node is no rule.
    QString* gridBlock();
    void onSheetChange();
    QList<styleeditor::GridRow> gridRows() const;
    // Tells the user and shows the block's values again when an edited value
    // would end its declaration or rule; true then.
    bool refuseValueThatEndsDeclaration(const QString& block, const QList<styleeditor::GridRow>& rows);
    // The grid's row of a property, 0 when the table has none.
    int propertyRow(const QString& name) const;
    void onTabClicked(int tab);
    bool handleKey(QKeyEvent& event);
    void newStyleSheet();
    void openStyleSheet();
    // True when the sheet was written.
    bool saveStyleSheet();
    // The sheet's text as Save writes it, in the line ends it was read with.
    QString sheetText() const;
    // Opens a sheet read from `file`, which stood in `fileState` then;
    // `saved` says whether it is what the file holds.
    void openSheet(const QString& file, styleeditor::ReadSheet read, bool saved, const QString& fileState);
    // The sheet as it stands now counts as saved, its file in `fileState`
    // (empty when it has none).
    void markSaved(const QString& fileState);
    // What the user typed into the source view, and a grid value typed
    // without Enter, go into the sheet.
    void takeInPendingEdits();
    void addSelector(const QString& command);
    QString askSelectorName(const QString& command);
    bool refusedSelectorName(const QString& name);
    void removeSelector();
    void openHelpPage(const QString& page);
    // The page the preview is to show: the sheet as the tree now holds it
    // in the built-in page or the user's.
    QString composePreview() const;
    // The preview is to show the page `page` (empty: the built-in page) of
    // text `pageText`, resolved against `base`: shown now if it is in view.
    void previewChanged(const QUrl& base, const QString& page, QString pageText);
    // Shows the preview page in the browser (made now if need be).
    void showPreview();
    QWebEngineView* ensureBrowser();
    void previewFileGotFocus();
    bool previewFileValidate();
    void browsePreviewFile();
    void saveAndExit();
    void exitProgram();

    StyleSheetModel m_model;
    int m_selected = StyleSheetModel::Root;
    styleeditor::PaneState m_panes;
    bool m_exchangeUnreadable = false;
    bool m_singleLineEdited = false;
    // Whether the user changed the source view's text since the sheet was
    // last written into it or read from it.
    bool m_sourceTyped = false;
    // The sheet as last written into the source view, while the view holds
    // just that: none once the user typed into it.
    std::optional<styleeditor::WrittenSheet> m_written;
    QString m_previewFileTag;
    QUrl m_previewBase;
    // The user's page the preview shows, and its text; empty for the built-in page.
    QString m_previewPage;
    QString m_previewPageText;
    // Whether the preview has changed since it was last shown: a hidden
    // preview is composed only when it is looked at.
    bool m_previewStale = false;
    // The tree's images, loaded once.
    styleeditor::SelectorIcons m_icons;
    QWebEngineView* m_browser = nullptr;
    // How the open sheet's file was written, so that Save writes it alike.
    platform::TextEncoding m_encoding = platform::TextEncoding::Utf8;
    bool m_crLfLines = false;
    // The work is kept as a recovery copy: the close asks nothing.
    bool m_workKept = false;
    // The state the sheet's file had when it was read or last written here
    // (for work kept when the program was ended, the state noted with it),
    // so that a save asks before it replaces a file another program changed
    // since. Empty when the sheet has no file.
    QString m_fileState;
    // Work opened from a copy kept when the program was ended: the copy,
    // which stays until the work is saved or given up.
    std::shared_ptr<modMain::KeptCopy> m_keptCopy;
    // The sheet's rules in one form, as a hash: now, and when last saved.
    size_t m_sheetHash = 0;
    size_t m_savedSheetHash = 0;

    Coolbar* cbrMain = nullptr;
    WindowContainer* wcSelectors = nullptr;
    QTreeWidget* tvwSelectors = nullptr;
    WindowContainer* wcStyle = nullptr;
    QTabBar* tsTabStrip = nullptr;
    std::array<QWidget*, 3> picFrame{};
    PropertySheet* psStyle = nullptr;
    styleeditor::SheetSourceView* rtbCode = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cboFile = nullptr;
    QToolButton* cmdBrowse = nullptr;
    QWidget* brwWebBrowser = nullptr; // holds the browser once it is made
    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuHelp = nullptr;
    IconMenu* FormIconMenu = nullptr;
    IconMenu* IconMenuPopup = nullptr;
};
