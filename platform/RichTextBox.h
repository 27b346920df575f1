#pragma once

#include "core/RunProgress.h"
#include "platform/RichTextBoxDocument.h"
#include "platform/RtfDocument.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace modMain {
class LiveRun;
}

namespace platform {

// The rich-text edit box under the source editor.
//
// Built on QPlainTextEdit, not QTextEdit: measured on real 1 MB and 10 MB HTML,
// a keystroke with recolouring costs 0.25 ms and 0.53 ms here against 5 ms and
// 59 ms in QTextEdit, whose relayout walks every block after the caret; and
// QTextEdit owes a full layout (2.2 s at 10 MB) after every load and document
// swap. The price is no fixed-width wrap: "no wrap" is Qt's NoWrap.
//
// Positions and lengths count a line break as two characters (CR LF), as the
// rich-edit control the editor was written against did; lines are display
// lines (a wrapped line is several). Each open document is a
// RichTextBoxDocument with its own undo stack, swapped in with SetDocument.
//
// Notices: Change when the characters change (never for a change of look
// alone), SelChange once per new selection, and, while the text is protected,
// Protected before each change with the message that makes it.
class RichTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    // Messages named by the protection notice.
    enum Message : int {
        MsgSetText = 12,
        MsgReplaceSel = 194,
        MsgUndo = 199,
        MsgKeyDown = 256,
        MsgChar = 258,
        MsgCut = 768,
        MsgPaste = 770,
        MsgDrop = 563,
        MsgSetCharFormat = 1092,
        MsgStreamIn = 1097,
    };
    // Kinds of the last change of the text.
    enum ChangeKind : int {
        ChangeOther = 0,
        ChangeTyping = 1,
        ChangeDelete = 2,
        ChangeBackspace = 3,
        ChangeCut = 5,
        ChangePaste = 6,
    };
    // The character format record: mask, effects and colour.
    struct CharFormat {
        std::uint32_t Mask = 0;
        std::uint32_t Effects = 0;
        std::int32_t Color = 0;
    };
    static constexpr std::uint32_t CFM_BOLD = 1;
    static constexpr std::uint32_t CFM_ITALIC = 2;
    static constexpr std::uint32_t CFM_PROTECTED = 16;
    static constexpr std::uint32_t CFM_COLOR = 0x40000000;
    static constexpr std::uint32_t CFE_BOLD = 1;
    static constexpr std::uint32_t CFE_ITALIC = 2;
    static constexpr std::uint32_t CFE_PROTECTED = 16;
    static constexpr std::uint32_t CFE_AUTOCOLOR = 0x40000000;
    static constexpr int SCF_SELECTION = 1;
    static constexpr int SCF_ALL = 4;
    enum FindOption : int { rtfWholeWord = 2, rtfMatchCase = 4, rtfNoHighlight = 8 };
    enum FileType : int { rtfRTF = 0, rtfText = 1 };

    explicit RichTextBox(QWidget* parent = nullptr);

    // The whole text, line breaks as CR LF. Setting it gives the new text the
    // look of the insertion point, empties the undo stack and ends protection.
    QString Text() const;
    // The same as one string, made when asked for: it moves the text after
    // the last edit, so what runs on every key reads TextSplit instead.
    std::u16string_view TextCrlf() const { return m_document->crlfText().whole(); }
    // The same in two pieces, as it lies: reading it costs nothing.
    platform::SplitText TextSplit() const { return m_document->crlfText().split(); }
    void SetText(const QString& text);
    long TextLen() const { return static_cast<long>(m_document->crlfText().size()); }
    QString TextRTF() const;
    // The whole text in its looks, as TextRTF writes it, read a stretch at
    // a time with `progress` told between them; nothing once told to stop.
    std::optional<RtfDocument> TextLooks(const modMain::RunProgress& progress = {}) const;
    // Text that does not start with "{\rtf" is taken as plain text.
    void SetTextRTF(const QString& rtf);
    // The same, letting go of the RTF once it is read (a large page's is
    // tens of megabytes).
    void SetTextRTF(QString&& rtf);
    // The same with the rich text already read.
    void SetTextRich(const RtfDocument& rich);
    // Within a live run (not null), a long text set anew leaves the undo
    // stack empty as a text set at once does, and holds the window no
    // longer than a loop turn: in place of a short text it is made into a
    // document off the window's thread and swapped in whole (see
    // swapWholeText); in place of a long one it goes in a piece at a time,
    // a loop turn each (see replaceSelection). False when Cancel stopped
    // it: the text, its looks, the undo stack and the selection are then as
    // they were.
    bool SetText(const QString& text, modMain::LiveRun* run);
    bool SetTextRich(const RtfDocument& rich, modMain::LiveRun* run);

    long SelStart() const;
    long SelLength() const;
    // A negative value throws VbError 380; a start past the end goes to the end.
    void SetSelStart(long start);
    void SetSelLength(long length);
    void SetSelection(long start, long length);
    // Replaces each range (start, length; ascending, apart) by the text, in
    // the look of the range's last character, as one undo step.
    void ReplaceRanges(const std::vector<std::pair<long, long>>& ranges, const QString& text);
    // What a live run's Cancel does to ranges partly replaced: takes back
    // those replaced (the text as it was), or replaces the rest at once.
    enum class CancelMidway { TakeBack, Finish };
    // Within a live run (not null) the ranges are replaced a piece at a time
    // from the last back, a loop turn between pieces, as one undo step. An
    // ending meanwhile replaces the rest at once, for the document to be
    // kept whole. False when Cancel took back what was replaced: the text
    // and the selection are then as they were.
    bool ReplaceRanges(const std::vector<std::pair<long, long>>& ranges, const QString& text,
                       modMain::LiveRun* run, CancelMidway cancel);
    QString SelText() const;
    // Replaces the selection in the look of the insertion point; the caret follows it.
    void SetSelText(const QString& text);
    // Within a live run (not null), a long text goes in a piece at a time,
    // a loop turn each, as one undo step (see replaceSelection). False when
    // Cancel stopped it: the text and the selection are then as they were.
    bool SetSelText(const QString& text, modMain::LiveRun* run);
    QString SelRTF() const;
    void SetSelRTF(const QString& rtf);
    // The same with the rich text already read.
    void SetSelRich(const RtfDocument& rich);
    bool SetSelRich(const RtfDocument& rich, modMain::LiveRun* run);

    bool SelBold() const;
    void SetSelBold(bool bold);
    bool SelItalic() const;
    void SetSelItalic(bool italic);
    std::int32_t SelColor() const;
    void SetSelColor(std::int32_t color);
    // Scope SCF_SELECTION: the selection, or the typing format when nothing is
    // selected; SCF_ALL: the whole text.
    bool SetCharFormat(const CharFormat& format, int scope);
    CharFormat GetCharFormat(int scope) const;

    // Display lines, 0-based. LineFromChar(-1) is the line of the selection's
    // start; LineIndex(-1) the start of the caret's line; LineIndex of a line
    // that does not exist is -1.
    long LineCount() const;
    long LineFromChar(long position) const;
    long LineIndex(long line) const;
    long FirstVisibleLine() const;
    // Display lines from the first one shown to the one holding `position`
    // (-1: the selection's start), negative above it. Only the lines between
    // the two are counted, so a large wrapped text above the screen is not
    // laid out as FirstVisibleLine and LineFromChar would need.
    long LinesFromTop(long position) const;
    // Scrolls by display lines (positive towards later lines); returns 1.
    long LineScroll(long lines);

    // Painting off and on; calls do not nest: every Unfreeze switches painting
    // on. Edits made while frozen are drawn where they changed the view.
    void Freeze();
    void Unfreeze();
    void Refresh();

    bool Locked() const { return isReadOnly(); }
    void SetLocked(bool locked);
    bool WordWrap() const;
    void SetWordWrap(bool wrap);
    std::int32_t BackColor() const;
    void SetBackColor(std::int32_t color);
    QString FontName() const { return font().family(); }
    void SetFontName(const QString& name);
    double FontSize() const { return font().pointSizeF(); }
    void SetFontSize(double points);
    void SetFontNameAndSize(const QString& name, double points);

    // Finds text between start and end (-1: the end of the text); selects it
    // unless rtfNoHighlight is given. Returns its position or -1.
    long Find(const QString& text, long start = 0, long end = -1, int options = 0);
    // Replaces the text by a file's: RTF for rtfRTF (error 321 when the file is
    // not RTF), otherwise text (UTF-8 when valid, else Windows-1252). A missing
    // file throws VbError 53, an unreadable one 75.
    void LoadFile(const QString& path, int fileType = rtfRTF);

    void Undo();
    bool CanUndo() const;
    void Cut();
    void Copy();
    void Paste();

    int LastChangeKind() const { return m_lastChangeKind; }
    bool IsProtected() const { return m_protected; }

    // Groups the following edits into one undo step; notices wait for the end.
    void BeginEditBlock();
    void EndEditBlock();

    RichTextBoxDocument* Document() const { return m_document; }
    // Swaps a document in (the box does not take ownership); the caret and
    // scroll position of each document are kept with it.
    void SetDocument(RichTextBoxDocument* document);

    int ToQtPosition(long position) const { return m_document->toQt(position); }
    long ToCrlfPosition(int position) const { return static_cast<long>(m_document->toCrlf(position)); }

    // The document's look of the text between two Qt positions.
    RtfDocument RichRange(int from, int to) const;
    std::optional<RtfDocument> RichRange(int from, int to, const modMain::RunProgress& progress) const;
    // Gives the text the looks of the same text in `looks`, changing no
    // character and no format: the looks lie over the text (see
    // RichTextBoxDocument::relook), so a recolouring, which is no edit of the
    // user's, leaves the undo stack as it is. False, the looks as they were,
    // once `progress` says stop.
    bool Relook(const RtfDocument& looks, const modMain::RunProgress& progress = {});

signals:
    void Change();
    void SelChange();
    void Protected(int message, int wParam, long cpMin, long cpMax);
    // The same notice before every change, whether the text is protected or not.
    void Changing(int message, int wParam, long cpMin, long cpMax);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void attach(RichTextBoxDocument* document);
    void onTextChanged();
    void onCursorMoved();
    void gapToCaret();
    void holdNotices();
    void releaseNotices();
    void notice(int message, int wParam, int kind, long cpMin, long cpMax);
    void noticeForSelection(int message, int wParam, int kind);
    void classifyKey(QKeyEvent* event);
    // Inserts text whose line breaks are "\n" through the cursor.
    void insertPlain(QTextCursor& cursor, const QString& text);
    // Text (line breaks "\n") in place of the selection, in its runs' looks
    // or, with none given, in the look of the insertion point.
    // `whole` runs once all of the text is in.
    bool replaceSelection(const QString& text, const std::vector<RtfRun>* runs, modMain::LiveRun* run,
                          const std::function<void()>& whole = {});
    void inDocument(RichTextBoxDocument* document, const std::function<void()>& edit);
    struct Piece;
    int oldPieceAt(int at, int left) const;
    void putPiece(QTextCursor& cursor, const Piece& piece);
    std::vector<std::pair<int, int>> qtRanges(const std::vector<std::pair<long, long>>& ranges) const;
    void continueEditBlock();
    void replaceWholeText(const RtfDocument& rich);
    bool replaceWholeText(const RtfDocument& rich, modMain::LiveRun* run);
    bool swapWholeText(const RtfDocument& rich, modMain::LiveRun& run);
    void takeMade(RichTextBoxDocument::Made made, const RtfCharFormat& first);
    bool scrollBarFirst(qsizetype lines);
    void caretToStart(const RtfCharFormat& look);
    static RtfDocument plainText(const QString& text, const RtfCharFormat& look);
    RtfCharFormat typingFormat() const;
    QTextCharFormat typedFormat(const QTextCursor& cursor) const;
    void takeTypingLook();
    void mergeFormat(int from, int to, const QTextCharFormat& f);
    void mergeTypingFormat(const QTextCharFormat& f);
    void editByKey(QKeyEvent* event);
    bool mayRemoveLooks(const QKeyEvent* event) const;
    // Looks laid over the text (see RichTextBoxDocument) shown in the blocks on screen.
    void layVisibleLooks();
    void holdPainting();
    void noteDrawnBlocks();
    bool redrawBlocks(const QTextBlock& first, const QTextBlock& last);
    void invalidateLines(int fromBlock = 0) const;
    void layOutAtOwnWidth() const;
    void ensureLines(int uptoBlock) const;
    int blockLines(const QTextBlock& block) const;
    int lineInBlock(const QTextBlock& block, int qtPosition) const;
    bool ensureLineCounted(long line) const;
    long displayLineOf(int qtPosition) const;

    RichTextBoxDocument* m_ownDocument;
    RichTextBoxDocument* m_document;
    int m_lastChangeKind = ChangeOther;
    bool m_protected = false;
    int m_batch = 0;
    int m_editDepth = 0;
    bool m_frozen = false;
    bool m_holdPosted = false;
    bool m_gapPosted = false;
    QMetaObject::Connection m_linesConnection;
    bool m_pendingChange = false;
    bool m_pendingSelChange = false;
    int m_pasteKind = -1;
    int m_lastAnchor = 0;
    int m_lastPosition = 0;
    QTextCursor m_editBlock;
    // Display lines before each block (wrap on), valid for the first m_linesValid blocks.
    mutable std::vector<int> m_lineStarts;
    mutable int m_linesValid = 0;
    // Where the view's blocks were drawn at the last paint (top edges),
    // from the block numbered m_drawnFrom on.
    struct DrawnBlock {
        QTextBlock block;
        int top = 0;
    };
    std::vector<DrawnBlock> m_drawn;
    int m_drawnFrom = 0;
};

} // namespace platform
