#pragma once

#include "core/RunProgress.h"
#include "editor/CaretContext.h"
#include "editor/ChangeTracking.h"
#include "mainwindow/SourceEditorPort.h"
#include "platform/RtfDocument.h"

#include <QPointer>
#include <QString>
#include <QVariantHash>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class EditorKeys;
class IconListBox;
class QScrollBar;
class CharacterBar;
class TagDatabase;
class clsSpecialCharacter;

namespace platform {
class RichTextBox;
}

// The HTML source editor: one visible rich-text box that serves every open
// document in turn, a hidden one in which coloured pieces are built, the
// place of the special-character bar, and what a plain text box lacks: the
// caret context analysis, colouring while typing and coloured insertion,
// and the text, line and word properties the owner reads. Its events reach
// the owner as Change, KeyDown, MouseUp and SelChange.
class RTFEditor : public QWidget, public SourceEditorPort {
    Q_OBJECT
    // The key handling works on the editor's state and coloured insertion.
    friend class EditorKeys;

public:
    explicit RTFEditor(QWidget* parent = nullptr);
    ~RTFEditor() override;

    // Set by the owner.
    int DocType = editor::DocHtml;
    // Results of the caret analysis.
    QString CurrentTag;
    QString CurrentTagName;
    QString CurrentAttrName;
    bool CurrentTagComplete = false;
    QString OldCurrentAttrName;
    // Switches the owner sets from its settings.
    bool PopupTagList = false;
    bool PopupAttrList = false;
    bool SyntaxHighlighting = true;
    bool ShowSpecialCharacters = false;
    // While true the caret analysis still runs but SelChange is not raised.
    bool SkipSelChangeRaiseEvent = false;

    // The owner's pop-up list, whose events the editor handles; null for none.
    IconListBox* ILB() const { return m_ilb; }
    void setILB(IconListBox* list);
    // The owner's tag and attribute definitions, which fill the lists and
    // tell InsertTag the end tags; null for none (no list opens, no tag gets
    // an end tag). Not owned.
    void setTagDatabase(const TagDatabase* tags);
    // While the completion list is open, the keys it answers to (accepting,
    // moving, closing) belong to the editor before any hot key of the window.
    bool ListTakesKey(int KeyCode, int Shift) const;

    // Stored design-time properties (only "Locked", default false).
    void ReadProperties(const QVariantHash& bag);
    void WriteProperties(QVariantHash& bag) const;

    // Methods.
    void AddSpecialCharacter(const clsSpecialCharacter& itmX);
    void Freeze();
    void Unfreeze();
    void Refresh();
    void RefreshColoring();
    void RefreshEditor();
    int ScrollText(int Lines);

    // Editing commands.
    void Copy() override;
    void Cut() override;
    void Delete() override;
    void Undo() override;
    bool TakeBackSteps(int steps) override;
    void Paste() override;
    void InsertTextBlock(const QString& sStart, const QString& sEnd = QString(),
                         bool OverwriteSelection = false) override;
    // The text is coloured while the run can still be stopped, so that only
    // the insertion holds the window; it goes in as one undo step.
    bool ReplaceSelectionLive(const QString& label, const SelectionWork& work) override;
    PutReplacement ColoredReplacement(const QString& text, const modMain::RunProgress& live) override;
    // Colours a page ahead of its load, live: the next LoadText of this very
    // text, in a document of kind `docType`, takes these colours rather than
    // colouring it then. False once told to stop (nothing is kept).
    bool ColorPageAhead(const QString& text, int docType, const modMain::RunProgress& progress);
    // Whether the next LoadText of this text, in a document of kind
    // `docType`, has its colours made already or needs none.
    bool ColoredAhead(const QString& text, int docType) const;
    void InsertTag(const QString& sTagName);
    // Each replacement takes the look of the text it replaces.
    void ReplaceRanges(const std::vector<std::pair<int, int>>& ranges, const QString& text) override;
    bool ReplaceRangesLive(const std::vector<std::pair<int, int>>& ranges, const QString& text,
                           modMain::LiveRun& run, bool cancelTakesBack) override;
    bool Indent() override;
    void Unindent() override;
    void GotoNextTag() override;
    void GotoPreviousTag() override;
    void SelectTag() override;
    void SelectTagBlock() override;
    // The position found, or -1 when the text is not found or the search fails.
    int Find(const QString& bstrString, int vStart = 0, int vEnd = -1, int vOptions = 0);
    // Load errors (file not found, no access) reach the caller.
    void LoadFile(const QString& bstrFilename, int vFileType = 0);

    // Text and selection.
    QString Text() const override;
    void AppendText(QString& out, qsizetype from, qsizetype length) const override;
    void SetText(const QString& value);
    // What SetText and then RefreshColoring give, with the text taken in
    // once: a large page is not laid into the box twice.
    void LoadText(const QString& value);
    // The same within a live run: a long page goes in over the run's loop
    // turns (see RichTextBox::SetTextRich). False when Cancel stopped it:
    // the text is then as it was.
    bool LoadText(const QString& value, modMain::LiveRun& run);
    QString TextRTF() const;
    std::optional<platform::RtfDocument> TextLooks(const modMain::RunProgress& progress) const override;
    void SetTextRTF(const QString& value);
    int TextLen() const override;
    int SelStart() const override;
    void SetSelStart(int value) override;
    int SelLength() const override;
    void SetSelLength(int value) override;
    void SetSelection(int start, int length) override;
    QString SelText() const override;
    void SetSelText(const QString& value);

    // Lines and words.
    int Col() const;
    int Row() const;
    int FirstVisibleLine() const;
    int LineCount() const;
    int LineFromChar(int Pos) const;
    int LineIndex(int Row) const;
    QString LineText(int Row) const;
    int IndentLevel() const;
    int WordStart(int StartPos) const override;
    int WordEnd(int StartPos) const override;

    // Views on the caret analysis and the change tracking.
    int TagStart() const { return m_caret.tagStart; }
    int TagEnd() const { return m_caret.tagEnd; }
    int Context() const { return m_caret.context; }
    int SubContext() const { return m_caret.subContext; }
    int LastChangeType() const;

    // Settings.
    void SetFontName(const QString& value);
    void SetFontSize(int value);
    // Face and size in one change, so the text is laid out (and a font
    // engine made) once rather than once for each.
    void SetFont(const QString& name, int size);
    bool WordWrap() const;
    void SetWordWrap(bool value);
    bool Locked() const;
    void SetLocked(bool value);
    QWidget* hWnd() { return this; }

    // The constituent boxes, for the owner's focus handling and for tests.
    platform::RichTextBox* textBox() const { return rtbText; }
    platform::RichTextBox* tempBox() const { return rtbTemp; }
    int SpecialCharacterCount() const;
    const CharacterBar& specialCharacterBar() const { return *m_bar; }

signals:
    void Change();
    void KeyDown(int& KeyCode, int& Shift);
    void MouseUp(int& Button, int& Shift, float& X, float& Y);
    void SelChange();
    // A property the container stores changed ("Text", "SelStart", "Locked", ...).
    void PropertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    // The special-character bar on the control's own surface.
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void AnalyseCaretContext();
    void applyCaret(const editor::CaretContext& result);
    QString popupWord() const;
    void InsertColoredText(const QString& text);
    PutReplacement replacementPut(const QString& text, const modMain::RunProgress& live);
    bool changeToldOnceIn(modMain::LiveRun& run, const std::function<bool()>& edit);
    bool replaceRanges(const std::vector<std::pair<int, int>>& ranges, const QString& text,
                       modMain::LiveRun* run, bool cancelTakesBack);
    bool coloursInsertion(const QString& text) const;
    void SetSchemeFormat(int Index, bool OnHidden);
    void ProtectAllText();
    int RecolorCurrentTag(int KeyCode, const QString& TypedText);
    std::optional<platform::RtfDocument> coloredLooks(QString piece, bool showProgress,
                                                      const modMain::RunProgress& live = {},
                                                      int docType = -1) const;
    // Whether the document's text (or a document of that kind's) is coloured.
    bool colored() const;
    bool colored(int docType) const;
    std::optional<platform::RtfDocument> pageLooks(const QString& plain, int docType,
                                                   const modMain::RunProgress& live) const;
    // The whole text put into the box in these looks.
    void takeColoredPage(const platform::RtfDocument& looks);
    bool takeColoredPage(const platform::RtfDocument& looks, modMain::LiveRun* run);
    // Puts text in through `put` within a live run (or at once with none):
    // the caret is analysed once, where it rests, and the change told once
    // all is in.
    bool putLive(const std::function<bool(modMain::LiveRun*)>& put, modMain::LiveRun* run);
    // The page LoadText puts in: the colours made ahead for it, or made now.
    platform::RtfDocument loadLooks(const QString& value);
    // RefreshColoring's looks taken in: laid over the text when `relooks`,
    // else the text set anew in them (as plain text without them) over the
    // run's loop turns. False when Cancel stopped it: all is then as it was.
    bool takeLooks(const QString& plain, const std::optional<platform::RtfDocument>& looks, bool relooks,
                   modMain::LiveRun& run);
    bool sameTextAnew(const std::function<bool()>& put);
    // Where the view stands, given back after a command that moves the caret far.
    struct ViewPlace {
        int vertical = 0;
        int horizontal = 0;
    };
    ViewPlace viewPlace() const;
    void restoreViewPlace(const ViewPlace& place);
    void takeTempFont();

    // Keeping the caret's line in its place in the window around a command.
    int caretRowOffset() const;
    void keepCaretRow(int offset);
    void keepLinesInView(const ViewPlace& place, int row);
    void onChangeNotice(int message, int wParam, long cpMin, long cpMax);
    QString clipboardText() const;
    std::pair<int, int> wordAfterCaret(int caret) const;
    // The selection as other programs take it: lines end in LF, the desktop's way.
    QString selectionForOthers() const;

    bool handleKeyPress(QKeyEvent* event);
    void handleKeyRelease(QKeyEvent* event);
    void handleMouseRelease(QMouseEvent* event);
    void closePopup();
    void layOut();
    void layOutBar();

    // The mouse, dragging and dropping in the text.
    bool textAreaEvent(QEvent* event);
    bool textMousePress(const QMouseEvent& event);
    bool textMouseMove(const QMouseEvent& event);
    void startTextDrag();
    bool dragOver(QDragMoveEvent& event);
    bool dropped(QDropEvent& event);
    void moveOrCopySelection(int dropPosition, bool copy);
    void insertAt(int position, const QString& text);

    // The pop-up list's events.
    void onListCancel(bool Escape);
    void onListClick(const QString& sCaption);
    void onListKeyDown(int& KeyCode, int& Shift);

    platform::RichTextBox* rtbText = nullptr;
    platform::RichTextBox* rtbTemp = nullptr;
    QScrollBar* HScroll = nullptr;
    QPointer<IconListBox> m_ilb;
    const TagDatabase* m_tagDatabase = nullptr;
    std::unique_ptr<EditorKeys> m_keys;

    editor::CaretContext m_caret;
    int m_typingColor = 0;
    std::unique_ptr<CharacterBar> m_bar;
    bool m_dragArmed = false;
    bool m_dragStarted = false;
    bool m_pressOnSelection = false;
    QPoint m_pressPosition;
    bool m_suspendSelChange = false;
    bool m_inSelChange = false;
    // Set while a text goes in over a live run's loop turns: whether it has
    // changed the text yet (the change is told once, see ColoredReplacement).
    std::optional<bool> m_changeHeld;
    bool m_popupVisible = false;
    int m_popupStart = 0;
    int m_popupEnd = 0;
    ChangeTracking m_changes;
    // A page coloured ahead of its load (see ColorPageAhead).
    struct PageAhead {
        QString text;
        int docType = 0;
        platform::RtfDocument looks;
    };
    std::optional<PageAhead> m_pageAhead;
};
