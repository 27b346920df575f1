#pragma once

#include "platform/CrlfText.h"
#include "platform/LookRuns.h"
#include "platform/RtfDocument.h"
#include "platform/TextMarks.h"

#include <QObject>
#include <QTextCharFormat>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QTextBlock;
class QTextCursor;
class QTextDocument;

namespace platform {

// One document of the rich-text box: the Qt text document (with its own undo
// stack) and a copy of its text with CR LF line breaks whose indices are the
// box's positions. The copy is kept exact by applying only the delta of each
// change, at a cost that does not grow with the text (see CrlfText); a change
// of look alone leaves it untouched and raises no TextChanged.
class RichTextBoxDocument : public QObject {
    Q_OBJECT
public:
    explicit RichTextBoxDocument(QObject* parent = nullptr);
    // Its Qt document, which no box may show any more, goes a piece at a
    // time over the loop turns to come when large (see TextDocumentRelease).
    ~RichTextBoxDocument() override;

    QTextDocument* textDocument() const { return m_doc; }

    // Characters a Qt document takes as line breaks (U+2029, U+FDD0, U+FDD1)
    // or lays out as one (U+2028) stay what they are in the text: the Qt
    // document holds each as a noncharacter of its own (Unicode keeps those
    // for a program's internal use), one position each, breaking nothing; the
    // CR-LF copy holds the real ones. ForDisplay makes the Qt document's
    // text, FromDisplay turns its characters back.
    static QString ForDisplay(QString text);
    static char16_t ForDisplay(char16_t c);
    static char16_t FromDisplay(char16_t c);
    static QString FromDisplay(QString text);

    // The text a coming change inserts (line breaks "\n"), as given: what
    // the Qt document reads back for it is ambiguous where the given text
    // holds the noncharacters that stand in for kept characters. The change
    // that reads back as this text takes it; an edit block may hold the
    // change back until its end. An insertion at the Qt position `at` that
    // is the one edit of its step (besides taking out what it replaces) is
    // `alone`: the change notice naming exactly that place and length takes
    // the text as given, without reading a whole page back from the document.
    void expectInsertion(const QString& text, int at, bool alone);
    // An insertion that goes in over several steps is told to end: the
    // copy takes the rest of it (`text`, line breaks "\n", due at the Qt
    // position `at`) now, so that what is kept of the document is whole;
    // the Qt document's insertion of that very text leaves the copy as it is.
    void takeAhead(int at, const QString& text);
    // The same for replacements made over several steps, from the last place
    // back: the copy takes those still to come (`ranges`, CR-LF positions
    // from the first place on, each replaced by `text`, line breaks "\n")
    // now, and the change that then makes them all in one Qt edit block
    // leaves the copy as it is.
    void takeRangesAhead(const std::vector<std::pair<long, long>>& ranges, const QString& text);
    // Room in the CR-LF copy, made before a long text (line breaks "\n")
    // goes in a piece at a time in place of `replaced` of its characters:
    // grown as the pieces come, the copy would be copied whole, each time
    // in one step, as it grows past its room.
    void makeRoomFor(std::size_t replaced, QStringView text);
    const CrlfText& crlfText() const { return m_crlf; }
    // Where the patterns occur in the CR-LF copy, kept in step with it from
    // the first call with these patterns on (a text made aside comes with
    // them).
    const TextMarks& marks(const std::vector<std::u16string>& patterns);

    // Readies the CR-LF copy for an edit at a Qt position: its gap goes
    // there, at a cost that grows with the distance from the last edit.
    void prepareEditAt(int qtPosition) const {
        m_crlf.moveGapTo(static_cast<std::size_t>(toCrlf(qtPosition)));
    }
    // Position conversions; a position on the LF of a line break maps to the line's end.
    qsizetype toCrlf(int qtPosition) const;
    int toQt(qsizetype crlfPosition) const;

    // Replaces the whole text: `fill` writes `text` (line breaks "\n", no
    // other paragraph break) into the emptied document, undo off, in one edit
    // block. The copy is written from `text` over its old self instead of
    // being read back (a large fresh buffer costs more in page faults than
    // the copying). Looks laid over the text are dropped. Emits TextChanged when the
    // characters differ.
    void replaceAll(QStringView text, const std::function<void(QTextCursor&)>& fill);

    // A whole text made ready off the window's thread: a Qt document that
    // belongs to no thread, its undo off, with its layout (see LayOut) and
    // an empty layout object for each block (a view made to show a document
    // lays out every block anew, and would otherwise make those one by one
    // on the window's thread); the CR-LF copy; the runs laid over the text,
    // their looks indexing lookKeys; and the marks of the patterns asked for
    // so far (see MarkedPatterns), which the first reader of a new page asks.
    struct Made {
        std::unique_ptr<QTextDocument> doc;
        CrlfText crlf;
        LookRuns looks;
        std::vector<RtfCharFormat> lookKeys;
        std::vector<std::unique_ptr<TextMarks>> marks;
    };
    // Gives a document the layout the box shows it with. Qt passes over
    // every block as a document takes its layout: a document made off the
    // window's thread takes it there, and keeps it when adopted.
    static void LayOut(QTextDocument& doc);
    // The sets of patterns any document was asked marks of (see marks).
    static const std::vector<std::vector<std::u16string>>& MarkedPatterns();
    // Writes `text` (line breaks "\n") into `crlf` with CR-LF line breaks,
    // over what it held; true when the characters differ.
    static bool WriteCrlf(CrlfText& crlf, QStringView text);
    // Swaps a text made aside in for the whole text, as replaceAll puts one
    // in, in a step whose cost does not grow with the text. Gives back the
    // Qt document it held, which a view may still show: the caller lets it
    // go once none does.
    std::unique_ptr<QTextDocument> adopt(Made made, const QColor& autoColor);

    // Looks laid over the text (see LookRuns) rather than held as Qt
    // character formats: a large page goes in with its commonest look as its
    // format, and its other runs lie over it. Where a run lies it is the
    // character's look, whatever the character's own format; elsewhere that
    // format is. Runs follow every edit: text added has none, and those over
    // removed text come back with the text on undo (see beginStep). A format
    // set on text takes the runs off it (see dropLooks). Dropped when the
    // whole text is replaced.
    // `autoColor` is what the box paints text of the automatic colour in.
    void setLooks(const std::vector<LookRuns::Run>& runs, const std::vector<RtfCharFormat>& looks,
                  const QColor& autoColor);
    // Lays runs over the whole text in place of those there were, leaving
    // the characters and their formats alone, so the undo stack stays as it
    // is: a recolouring. The runs' looks index `looks`. Looks already known
    // keep their places, as the undo stack's records of runs name them so.
    void relook(std::vector<LookRuns::Run> runs, const std::vector<RtfCharFormat>& looks,
                const QColor& autoColor);
    // Within a step, before the edit that inserts text at the Qt position
    // `from`: runs (positions from the inserted text's start, looks indexing
    // `looks`) laid over that text once the change notice has moved the runs
    // there were. The step's undo record keeps them, so a redo lays them on
    // again. A large coloured piece goes in as one insertion in its
    // commonest look with its other runs laid so, in place of an insertion
    // per run.
    void layOverInsertion(int from, std::vector<LookRuns::Run> runs, const std::vector<RtfCharFormat>& looks,
                          const QColor& autoColor);
    // Within an open Qt edit block that sets a format on [from, to): takes
    // the runs off that text, so the format shows; the block's undo lays
    // them on again.
    void dropLooks(int from, int to);
    // A look as a Qt character format (the automatic colour sets none).
    static QTextCharFormat QtFormat(const RtfCharFormat& look);
    bool hasLooks() const { return !m_looks.empty(); }
    // Whether some block shows runs, or has shown them and may still.
    bool laysLooks() const { return !m_looks.empty() || m_looksLaid; }
    // The look over the character at a Qt position, or -1.
    int lookAt(int position) const { return m_looks.lookAt(position); }
    const RtfCharFormat& look(int index) const { return m_lookKeys[static_cast<std::size_t>(index)]; }
    const QTextCharFormat& lookFormat(int index) const {
        return m_lookFormats[static_cast<std::size_t>(index)];
    }
    // Calls f(start, end, look, format) over [from, to), in order, for each
    // stretch of one look: `look` is the run's, or -1 where none lies and
    // the character format (index `format`) is the look.
    void forEachLook(int from, int to, const std::function<void(int, int, int, int)>& f) const;
    // Shows the runs over a block: the block's layout draws them as display
    // ranges, as a syntax highlighter's are drawn. A block is laid once and
    // again after each change; `again` lays it anyway. True when the ranges
    // changed.
    bool layLooks(QTextBlock block, bool again = false);
    // A block on screen keeps its shaped text while it is among the last shown.
    void keepShaped(const QTextBlock& block);

    // Edits that may remove text under runs are made between these two, in
    // one open Qt edit block: the step that the block becomes on the undo
    // stack takes the runs over what it removes, and its undo lays them on
    // again.
    void beginStep(QTextCursor& block);
    void endStep(QTextCursor& block);
    // The same for edits that join the last step on the undo stack: an
    // edit that goes in over several loop turns stays one undo step.
    void continueStep(QTextCursor& block);
    // Within a step, an edit the box makes in several places (in the order
    // made): the runs between them stay where they are.
    void noteEdit(int position, int removed, int added);
    // Edits made over several steps joined as one (see continueStep), from
    // the last place back, record the looks over their whole stretch once:
    // [from, to) before the first step, as it then stands, and grown by
    // `grown` after the last. The steps between record none: each holds
    // runs only where it changed, and those of the text between them would
    // be lost on undo. endStretch is called in a step of its own after the last.
    void beginStretch(int from, int to);
    void endStretch(int grown);
    // Lays on what an undo or redo has brought back, if the document's
    // change notice has not yet done so.
    void settleLooks();

    // Where the box's caret and scroll bars stood when this document was swapped out.
    struct ViewState {
        int anchor = 0;
        int position = 0;
        int vertical = 0;
        int horizontal = 0;
    };
    ViewState viewState;

signals:
    // The characters changed (not only their look).
    void TextChanged();

private:
    class LookStep;
    class LooksLayout;
    struct Replacement {
        int from = 0;
        int length = 0;
        std::vector<LookRuns::Run> runs;
        int moved = 0; // how far the text has moved since the runs were recorded
    };
    using Edit = LookRuns::Edit;

    void onContentsChange(int position, int removed, int added);
    bool takeChange(int position, int& removed, int added);
    bool takeInserted(std::size_t start, std::size_t end, std::u16string_view inserted);
    void moveLooks(int position, int removed, int added);
    bool layInserted();
    void replayNoted();
    void relayChanged(int position, int added);
    void relayout(int from, int length);
    int addLook(const RtfCharFormat& look, const QColor& autoColor);
    void takeLookKeys(const std::vector<RtfCharFormat>& looks, const QColor& autoColor);
    void forgetText();
    void attachDocument();
    std::unique_ptr<QTextDocument> detachDocument();
    static std::vector<std::vector<std::u16string>>& askedPatterns();
    std::u16string buildCrlf() const;

    QTextDocument* m_doc;
    CrlfText m_crlf;
    std::vector<std::unique_ptr<TextMarks>> m_marks; // few sets: found by a walk
    bool m_replacing = false;
    std::u16string m_expected;
    std::u16string m_expectedShown;
    struct KnownInsertion {
        int at = 0;
        int length = 0; // in the Qt document
        std::u16string crlf;
    };
    std::optional<KnownInsertion> m_known; // the text of an insertion made alone in its step
    // Changes the copy already holds (see takeAhead), in the order they are
    // to come: an insertion at a place, or (at -1) the next change, whatever
    // it is.
    std::deque<KnownInsertion> m_ahead;
    LookRuns m_looks;
    std::vector<RtfCharFormat> m_lookKeys;
    std::vector<QTextCharFormat> m_lookFormats; // as character formats
    std::vector<QTextCharFormat> m_lookDisplay; // as display ranges: the automatic colour spelled out
    bool m_looksLaid = false;                   // some block's layout holds display ranges
    bool m_relayingOut = false;                 // a block is laid out anew, its text unchanged
    bool m_inStep = false;
    int m_stepUndoSteps = 0;
    LookStep* m_step = nullptr; // the open step's undo item, until the change notice fills it
    std::vector<Edit> m_noted;
    std::optional<Replacement> m_stretch; // the looks over a stretch edited in steps, before
    struct LayoutChange {
        int from = 0;
        int removed = 0;
        int added = 0;
        bool unlaid = false; // a block not laid out yet: nothing to lay out again
    };
    std::optional<LayoutChange> m_layoutChange; // what the layout is to hear of the change under way
    bool m_inChange = false;
    std::deque<int> m_shaped; // positions of the blocks that keep their shaped text, oldest first
    std::vector<Replacement> m_deferred;
    std::optional<Replacement> m_inserted; // runs waiting for their insertion's change notice
};

} // namespace platform
