#include "platform/RichTextBox.h"

#include "core/HugePages.h"
#include "core/LiveRun.h"
#include "core/TextHelpers.h"
#include "platform/BlockWidthLayout.h"
#include "platform/RegularFile.h"
#include "platform/RtfCodepage.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "platform/TextDocumentRelease.h"
#include "platform/VbError.h"
#include "platform/VirtualKey.h"
#include "projects/shared/PacedEvents.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <atomic>
#include <limits>
#include <unordered_map>

namespace platform {

namespace {

const QString kRtfMime = QStringLiteral("text/rtf");
const QString kRtfMimeAlt = QStringLiteral("application/rtf");

QColor ToQColor(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

std::int32_t FromQColor(const QColor& c) {
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

// CR LF, CR and LF become the one line break the document uses. Unicode's
// line and paragraph separators are characters of the text, kept as they are.
// A text without CR is handed back as it is, shared, not copied.
QString NormalizeBreaks(const QString& text) {
    qsizetype cr = text.indexOf(u'\r');
    if (cr < 0)
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (; cr >= 0; cr = text.indexOf(u'\r', from)) {
        out.append(QStringView(text).mid(from, cr - from));
        out.append(u'\n');
        from = cr + 1;
        if (from < text.size() && text.at(from) == u'\n')
            ++from;
    }
    out.append(QStringView(text).mid(from));
    return out;
}

RtfCharFormat FromQtFormat(const QTextCharFormat& f) {
    RtfCharFormat out;
    out.bold = f.fontWeight() >= QFont::Bold;
    out.italic = f.fontItalic();
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        out.color = FromQColor(f.foreground().color());
    return out;
}

QString DecodeText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    text.clear();
    text.reserve(bytes.size());
    for (char b : bytes)
        text.append(QChar(Cp1252ToUnicode(static_cast<unsigned char>(b))));
    return text;
}

// A CR of rich text becomes "\n", one for one, so that run lengths stay true
// and the CR-LF copy matches.
QString BreaksAsNewlines(QString text) {
    if (!text.contains(u'\r'))
        return text;
    text.replace(u'\r', u'\n');
    return text;
}

// A stretch of the CR-LF text with its line breaks as "\n".
QString WithNewlines(QStringView crlf) {
    return modMain::ReplacedAll(crlf.toString(), u"\r\n", u"\n");
}

// The looks of a text, each once, as Qt formats.
struct LookTable {
    std::vector<RtfCharFormat> keys;
    std::vector<QTextCharFormat> formats;

    int indexOf(const RtfCharFormat& look) {
        const auto it = std::find(keys.begin(), keys.end(), look);
        if (it != keys.end())
            return static_cast<int>(it - keys.begin());
        keys.push_back(look);
        formats.push_back(RichTextBoxDocument::QtFormat(look));
        return static_cast<int>(keys.size()) - 1;
    }
};

// Above this many runs a text goes in with its commonest look as its base
// format and the other runs lie over it (see RichTextBoxDocument::setLooks).
constexpr std::size_t kRunsLaidOnAtOnce = 4096;

// How much of the text its runs cover.
qsizetype CoveredLength(const QString& text, const std::vector<RtfRun>& runs) {
    qsizetype length = 0;
    for (const RtfRun& run : runs)
        length += run.length;
    return std::min(length, text.size());
}

// Writes the first `length` characters of the text through the cursor. A
// text of many runs goes in at once in its commonest look, and `over`
// receives the runs of the other looks.
void FillDocument(QTextCursor& cursor, const QString& text, qsizetype length, const std::vector<RtfRun>& runs,
                  LookTable& looks, std::vector<LookRuns::Run>& over,
                  std::size_t runsLaidOnAtOnce = kRunsLaidOnAtOnce) {
    const auto piece = [&](std::size_t i, qsizetype at) { return std::min(runs[i].length, length - at); };
    if (runs.size() <= runsLaidOnAtOnce) {
        qsizetype at = 0;
        for (std::size_t i = 0; i < runs.size() && at < length; at += piece(i, at), ++i)
            cursor.insertText(QString::fromRawData(text.constData() + at, piece(i, at)),
                              looks.formats[static_cast<std::size_t>(looks.indexOf(runs[i].format))]);
        return;
    }
    std::vector<qsizetype> totals;
    for (const RtfRun& run : runs) {
        const auto look = static_cast<std::size_t>(looks.indexOf(run.format));
        totals.resize(looks.keys.size());
        totals[look] += run.length;
    }
    const int common = static_cast<int>(std::max_element(totals.begin(), totals.end()) - totals.begin());
    cursor.insertText(QString::fromRawData(text.constData(), length),
                      looks.formats[static_cast<std::size_t>(common)]);
    over.reserve(runs.size());
    qsizetype at = 0;
    for (std::size_t i = 0; i < runs.size() && at < length; at += piece(i, at), ++i) {
        const int look = looks.indexOf(runs[i].format);
        if (look != common)
            over.push_back({static_cast<int>(at), static_cast<int>(piece(i, at)), look});
    }
}

// The runs that give the document's text the looks `wanted` (which covers
// it from its start) where its characters' own formats show other looks;
// none once `progress` says stop. A large page has a block a line, and the
// walk over them is `progress`'s to pace.
std::optional<std::vector<LookRuns::Run>> RunsForLooks(const QTextDocument& doc,
                                                       const std::vector<RtfRun>& wanted, LookTable& table,
                                                       const modMain::RunProgress& progress) {
    modMain::ProgressSteps steps(progress, doc.characterCount());
    std::vector<LookRuns::Run> runs;
    const auto lay = [&](int from, int to, int look) {
        if (!runs.empty() && runs.back().end() == from && runs.back().look == look)
            runs.back().length += to - from;
        else
            runs.push_back({from, to - from, look});
    };
    // Looks by format index: a document has few formats and many fragments.
    std::unordered_map<int, RtfCharFormat> own;
    std::size_t next = 0; // the wanted run that ends at wantedEnd
    qsizetype wantedEnd = wanted.empty() ? 0 : wanted.front().length;
    qint64 blockStart = 0;
    for (QTextBlock block = doc.begin(); block.isValid();
         blockStart += block.length(), block = block.next()) {
        if (!steps.At(blockStart))
            return std::nullopt;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            auto look = own.find(fragment.charFormatIndex());
            if (look == own.end())
                look = own.emplace(fragment.charFormatIndex(), FromQtFormat(fragment.charFormat())).first;
            for (int from = fragment.position(), to = from + fragment.length(); from < to;) {
                while (wantedEnd <= from && ++next < wanted.size())
                    wantedEnd += wanted[next].length;
                if (next >= wanted.size())
                    return runs;
                const int end = static_cast<int>(std::min<qsizetype>(to, wantedEnd));
                if (!(wanted[next].format == look->second))
                    lay(from, end, table.indexOf(wanted[next].format));
                from = end;
            }
        }
    }
    return runs;
}

// A long text goes into the box this much at a time (see replaceSelection).
constexpr qsizetype kPieceLength = 64 * 1024;

// Where the piece of the first `length` characters that starts at `from`
// ends: never between the halves of a surrogate pair.
qsizetype PieceEnd(const QString& text, qsizetype from, qsizetype length) {
    qsizetype end = std::min(length, from + kPieceLength);
    if (end < length && text.at(end).isLowSurrogate())
        ++end;
    return end;
}

// The walk through a text's runs piece by piece, in order.
struct RunWalk {
    std::size_t index = 0; // the run that holds `at`
    qsizetype runStart = 0;
    qsizetype at = 0;
};

// The runs of the piece of the text from where the walk stands up to `to`.
std::vector<RtfRun> RunsOf(const std::vector<RtfRun>& runs, qsizetype to, RunWalk& walk) {
    std::vector<RtfRun> out;
    while (walk.index < runs.size() && walk.at < to) {
        const qsizetype runEnd = walk.runStart + runs[walk.index].length;
        const qsizetype end = std::min(runEnd, to);
        if (end > walk.at)
            out.push_back({end - walk.at, runs[walk.index].format});
        walk.at = std::max(walk.at, end);
        if (runEnd <= to) {
            walk.runStart = runEnd;
            ++walk.index;
        }
    }
    return out;
}

// What a document made aside takes from the box's, that the box's view
// finds the same when it takes the new one in.
struct DocumentLook {
    QFont font;
    QTextOption option;
    qreal margin = 0;
};

// The first `length` characters of the text (line breaks "\n") in their
// runs' looks, made into a document of its own off the window's thread (see
// RichTextBoxDocument::Made), a piece at a time: nothing once `stop` is set.
std::optional<RichTextBoxDocument::Made> MakeWhole(const QString& text, qsizetype length,
                                                   const std::vector<RtfRun>& runs, const DocumentLook& look,
                                                   const std::vector<std::vector<std::u16string>>& marked,
                                                   const std::atomic<bool>& stop) {
    RichTextBoxDocument::Made made;
    made.doc = std::make_unique<QTextDocument>();
    QTextDocument& doc = *made.doc;
    doc.setUndoRedoEnabled(false);
    doc.setDefaultFont(look.font);
    doc.setDefaultTextOption(look.option);
    doc.setDocumentMargin(look.margin);
    QTextCursor cursor(&doc);
    LookTable looks;
    std::vector<LookRuns::Run> over;
    RunWalk walk;
    for (qsizetype from = 0; from < length && !stop;) {
        const qsizetype to = PieceEnd(text, from, length);
        const std::vector<RtfRun> pieceRuns = RunsOf(runs, to, walk);
        const QString shown =
            RichTextBoxDocument::ForDisplay(QString::fromRawData(text.constData() + from, to - from));
        std::vector<LookRuns::Run> pieceOver;
        FillDocument(cursor, shown, to - from, pieceRuns, looks, pieceOver);
        for (LookRuns::Run& run : pieceOver) {
            run.start += static_cast<int>(from);
            over.push_back(run);
        }
        from = to;
    }
    for (QTextBlock block = doc.begin(); block.isValid() && !stop; block = block.next())
        block.layout();
    if (stop)
        return std::nullopt; // let go here, on the thread the document belongs to
    // Counts each block not laid out yet as one line.
    RichTextBoxDocument::LayOut(doc);
    RichTextBoxDocument::WriteCrlf(made.crlf, QStringView(text).left(length));
    for (const std::vector<std::u16string>& patterns : marked) {
        made.marks.push_back(std::make_unique<TextMarks>(patterns));
        made.marks.back()->rebuild(made.crlf.whole());
    }
    made.looks.reset(over);
    made.lookKeys = std::move(looks.keys);
    doc.moveToThread(nullptr);
    return made;
}

bool IsWordChar(char16_t c) {
    return QChar(c).isLetterOrNumber() || c == u'_';
}

} // namespace

RichTextBox::RichTextBox(QWidget* parent)
    : QPlainTextEdit(parent), m_ownDocument(new RichTextBoxDocument(this)), m_document(nullptr) {
    // Like the rich-edit control: black text on a white window, whatever the desktop theme.
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    setPalette(p);
    setContextMenuPolicy(Qt::NoContextMenu);
    attach(m_ownDocument);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &RichTextBox::onCursorMoved);
    connect(this, &QPlainTextEdit::selectionChanged, this, &RichTextBox::onCursorMoved);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &RichTextBox::layVisibleLooks);
    // A scroll moves what was drawn: where the blocks were drawn is known again at the next paint.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { m_drawn.clear(); });
}

void RichTextBox::attach(RichTextBoxDocument* document) {
    if (m_document) {
        disconnect(m_document, nullptr, this, nullptr);
        disconnect(m_linesConnection);
        if (auto* layout = qobject_cast<BlockWidthLayout*>(QPlainTextEdit::document()->documentLayout()))
            layout->setBlocksRedraw({});
    }
    m_document = document;
    m_drawn.clear();
    setDocument(document->textDocument());
    if (auto* layout = qobject_cast<BlockWidthLayout*>(document->textDocument()->documentLayout()))
        layout->setBlocksRedraw(
            [box = QPointer<RichTextBox>(this)](const QTextBlock& first, const QTextBlock& last) {
                return box && box->redrawBlocks(first, last); // a document outlives the box that showed it
            });
    connect(document, &RichTextBoxDocument::TextChanged, this, &RichTextBox::onTextChanged);
    m_linesConnection = connect(
        document->textDocument(), &QTextDocument::contentsChange, this, [this](int position, int, int) {
            invalidateLines(m_document->textDocument()->findBlock(position).blockNumber());
        });
    invalidateLines();
}

void RichTextBox::SetDocument(RichTextBoxDocument* document) {
    if (!document || document == m_document)
        return;
    const QTextCursor c = textCursor();
    m_document->viewState = {c.anchor(), c.position(), verticalScrollBar()->value(),
                             horizontalScrollBar()->value()};
    const RichTextBoxDocument::ViewState state = document->viewState;
    attach(document);
    QTextCursor cursor(document->textDocument());
    const int limit = document->textDocument()->characterCount() - 1;
    cursor.setPosition(std::clamp(state.anchor, 0, limit));
    cursor.setPosition(std::clamp(state.position, 0, limit), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    verticalScrollBar()->setValue(state.vertical);
    horizontalScrollBar()->setValue(state.horizontal);
    layVisibleLooks();
    onCursorMoved();
}

// ---- notices ----

void RichTextBox::onTextChanged() {
    if (m_batch > 0) {
        m_pendingChange = true;
        return;
    }
    emit Change();
}

void RichTextBox::onCursorMoved() {
    const QTextCursor c = textCursor();
    if (c.anchor() == m_lastAnchor && c.position() == m_lastPosition)
        return;
    takeTypingLook();
    m_lastAnchor = c.anchor();
    m_lastPosition = c.position();
    // The CR-LF copy's gap follows the caret once the event loop is idle
    // again, rather than on the first key typed at the new place: a click
    // or a jump far into a large page and the key after it cost no more
    // than before in all, and the key alone no more than anywhere else.
    if (!std::exchange(m_gapPosted, true))
        QMetaObject::invokeMethod(this, &RichTextBox::gapToCaret, Qt::QueuedConnection);
    if (m_batch > 0) {
        m_pendingSelChange = true;
        return;
    }
    emit SelChange();
}

void RichTextBox::gapToCaret() {
    m_gapPosted = false;
    m_document->prepareEditAt(textCursor().position());
}

void RichTextBox::notice(int message, int wParam, int kind, long cpMin, long cpMax) {
    if (kind >= 0)
        m_lastChangeKind = kind;
    emit Changing(message, wParam, cpMin, cpMax);
    if (m_protected)
        emit Protected(message, wParam, cpMin, cpMax);
}

void RichTextBox::noticeForSelection(int message, int wParam, int kind) {
    notice(message, wParam, kind, SelStart(), SelStart() + SelLength());
}

void RichTextBox::holdNotices() {
    ++m_batch;
}

void RichTextBox::releaseNotices() {
    if (m_batch == 0 || --m_batch > 0)
        return;
    if (std::exchange(m_pendingChange, false))
        emit Change();
    if (std::exchange(m_pendingSelChange, false))
        emit SelChange();
}

void RichTextBox::BeginEditBlock() {
    if (m_editDepth++ == 0) {
        m_editBlock = textCursor();
        m_document->beginStep(m_editBlock);
    }
    holdNotices();
}

void RichTextBox::continueEditBlock() {
    if (m_editDepth++ == 0) {
        m_editBlock = textCursor();
        m_document->continueStep(m_editBlock);
    }
    holdNotices();
}

void RichTextBox::EndEditBlock() {
    if (m_editDepth == 0)
        return;
    if (--m_editDepth == 0) {
        m_document->endStep(m_editBlock);
        m_editBlock = QTextCursor();
    }
    releaseNotices();
}

// ---- text ----

QString RichTextBox::Text() const {
    const SplitText text = TextSplit();
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    out.append(QStringView(text.head));
    out.append(QStringView(text.tail));
    return out;
}

RtfCharFormat RichTextBox::typingFormat() const {
    return FromQtFormat(typedFormat(textCursor()));
}

// The format text typed at the cursor takes: Qt's (that of the character
// before it, or after it at the start of a line), or the look laid over
// that character.
QTextCharFormat RichTextBox::typedFormat(const QTextCursor& cursor) const {
    if (m_document->hasLooks()) {
        const QTextBlock block = cursor.block();
        const int position = cursor.position();
        const int look =
            m_document->lookAt(position == block.position() && block.length() > 1 ? position : position - 1);
        if (look >= 0)
            return m_document->lookFormat(look);
    }
    return cursor.charFormat();
}

// Qt would type in the character's own format; the look over it is the one to take.
void RichTextBox::takeTypingLook() {
    const QTextCursor c = textCursor();
    if (!m_document->hasLooks() || c.hasSelection())
        return;
    const QTextCharFormat typed = typedFormat(c);
    if (typed != c.charFormat())
        setCurrentCharFormat(typed);
}

RtfDocument RichTextBox::plainText(const QString& text, const RtfCharFormat& look) {
    RtfDocument plain;
    plain.text = NormalizeBreaks(text);
    plain.addRun(plain.text.size(), look);
    return plain;
}

void RichTextBox::SetText(const QString& text) {
    notice(MsgSetText, 0, ChangeOther, 0, TextLen());
    replaceWholeText(plainText(text, typingFormat()));
}

bool RichTextBox::SetText(const QString& text, modMain::LiveRun* run) {
    notice(MsgSetText, 0, ChangeOther, 0, TextLen());
    return replaceWholeText(plainText(text, typingFormat()), run);
}

QString RichTextBox::TextRTF() const {
    return RtfWriter::Write(RichRange(0, document()->characterCount() - 1));
}

std::optional<RtfDocument> RichTextBox::TextLooks(const modMain::RunProgress& progress) const {
    return RichRange(0, document()->characterCount() - 1, progress);
}

void RichTextBox::SetTextRTF(const QString& rtf) {
    SetTextRTF(QString(rtf)); // shared, not copied
}

void RichTextBox::SetTextRTF(QString&& rtf) {
    if (!RtfReader::LooksLikeRtf(rtf)) {
        SetText(rtf);
        return;
    }
    const RtfDocument rich = RtfReader::Read(rtf);
    rtf = QString();
    SetTextRich(rich);
}

void RichTextBox::SetTextRich(const RtfDocument& rich) {
    notice(MsgStreamIn, 0, ChangeOther, 0, TextLen());
    replaceWholeText(rich);
}

bool RichTextBox::SetTextRich(const RtfDocument& rich, modMain::LiveRun* run) {
    notice(MsgStreamIn, 0, ChangeOther, 0, TextLen());
    return replaceWholeText(rich, run);
}

// The text set anew within a live run replaces the whole text as a
// selection is replaced, in pieces, as one undo step, which Cancel takes
// back; once all is in, the undo stack is emptied.
bool RichTextBox::replaceWholeText(const RtfDocument& rich, modMain::LiveRun* run) {
    if (!run) {
        replaceWholeText(rich);
        return true;
    }
    // The old text goes at once with its document: a long one goes out a
    // piece at a time, with the new one.
    if (rich.text.size() > kPieceLength && TextLen() <= kPieceLength && m_editDepth == 0 &&
        (run->Ended() || !run->Stopped()))
        return swapWholeText(rich, *run);
    const bool wasProtected = std::exchange(m_protected, false);
    const QTextCursor before = textCursor();
    const int anchor = before.anchor();
    const int position = before.position();
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    setTextCursor(all);
    // Once the whole text is in, nothing is left to undo, and the caret
    // stands at its start.
    const auto whole = [this, first = rich.runs.empty() ? typingFormat() : rich.runs.front().format] {
        document()->clearUndoRedoStacks();
        caretToStart(first);
    };
    if (replaceSelection(BreaksAsNewlines(rich.text), &rich.runs, run, whole))
        return true;
    m_protected = wasProtected;
    QTextCursor back(document());
    back.setPosition(anchor);
    back.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(back);
    return false;
}

void RichTextBox::replaceWholeText(const RtfDocument& rich) {
    m_protected = false;
    holdNotices();
    const QString text = BreaksAsNewlines(rich.text);
    const qsizetype length = CoveredLength(text, rich.runs);
    const RtfCharFormat first = rich.runs.empty() ? typingFormat() : rich.runs.front().format;
    LookTable looks;
    std::vector<LookRuns::Run> over;
    const QString shown = RichTextBoxDocument::ForDisplay(text);
    const bool barFirst = scrollBarFirst(text.count(u'\n'));
    m_document->replaceAll(QStringView(text).left(length), [&](QTextCursor& cursor) {
        FillDocument(cursor, shown, length, rich.runs, looks, over);
    });
    if (barFirst)
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    invalidateLines();
    if (!over.empty())
        m_document->setLooks(over, looks.keys, palette().color(QPalette::Text));
    caretToStart(first);
    layVisibleLooks();
    releaseNotices();
}

// Qt lays the whole text out anew, making every line's layout, when the
// view narrows for the scroll bar a long text brings: a text with more
// lines than the view shows gets its scroll bar before it goes in, and is
// laid out at the width it is shown at. True when the bar was put on.
bool RichTextBox::scrollBarFirst(qsizetype lines) {
    if (verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded ||
        lines < viewport()->height() / std::max(1, fontMetrics().lineSpacing()))
        return false;
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return true;
}

// The caret at the start of a text set anew, to type in the look of its first run.
void RichTextBox::caretToStart(const RtfCharFormat& look) {
    QTextCursor start(document());
    start.setCharFormat(RichTextBoxDocument::QtFormat(look));
    setTextCursor(start);
}

// A long text set anew within a live run is made into a document of its
// own off the window's thread, which then takes the place of the box's in
// one step: the box shows the old text, whole, until it shows the new one,
// and leaves nothing to undo. An ending meanwhile hands the text to the
// document's copy at once (see LiveRun::PutInPieces), which puts it in the
// box only should the ending be called off; Cancel leaves all as it was.
bool RichTextBox::swapWholeText(const RtfDocument& rich, modMain::LiveRun& run) {
    const bool wasProtected = std::exchange(m_protected, false);
    const QString text = BreaksAsNewlines(rich.text);
    const qsizetype length = CoveredLength(text, rich.runs);
    const RtfCharFormat first = rich.runs.empty() ? typingFormat() : rich.runs.front().format;
    const QPointer<RichTextBoxDocument> into = m_document;
    const long oldLength = TextLen();
    const DocumentLook look{document()->defaultFont(), document()->defaultTextOption(),
                            document()->documentMargin()};
    const std::vector<std::vector<std::u16string>> marked = RichTextBoxDocument::MarkedPatterns();
    std::atomic<bool> stop = false;
    const auto next = [&]() -> qint64 {
        std::optional<std::optional<RichTextBoxDocument::Made>> made =
            modMain::RunAside([&] { return MakeWhole(text, length, rich.runs, look, marked, stop); },
                              [&] {
                                  stop = stop || !run.Waiting();
                                  return !stop;
                              });
        if (!made || !*made)
            return 0;
        inDocument(into, [&] { takeMade(std::move(**made), first); });
        return 1;
    };
    const auto handRest = [&] {
        if (into)
            into->takeRangesAhead({{0, oldLength}}, text.left(length));
    };
    const auto restPut = [&]() -> std::function<void()> {
        return [this, into, rest = std::make_shared<RtfDocument>(rich)] {
            inDocument(into, [&] { replaceWholeText(*rest); });
        };
    };
    const modMain::LiveRun::Pieces end = run.PutInPieces(1, next, handRest, this, restPut);
    // What reads the new text next (the caret's analysis) has a turn of its own.
    if (end == modMain::LiveRun::Pieces::AllIn)
        run.Waiting();
    if (end != modMain::LiveRun::Pieces::Cancelled)
        return true;
    m_protected = wasProtected;
    return false;
}

// Puts a text made aside in place of the shown document's, the caret at its start.
void RichTextBox::takeMade(RichTextBoxDocument::Made made, const RtfCharFormat& first) {
    holdNotices();
    const bool barFirst = scrollBarFirst(made.doc->blockCount() - 1);
    std::unique_ptr<QTextDocument> old = m_document->adopt(std::move(made), palette().color(QPalette::Text));
    attach(m_document);
    TextDocumentRelease::LetGo(std::move(old)); // no longer shown
    if (barFirst)
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    caretToStart(first);
    layVisibleLooks();
    releaseNotices();
}

void RichTextBox::layVisibleLooks() {
    if (!m_document->laysLooks())
        return;
    // Every block takes at least one line, so this many blocks cover the view.
    const int lines = viewport()->height() / std::max(1, fontMetrics().lineSpacing()) + 2;
    QTextBlock block = firstVisibleBlock();
    for (int i = 0; i <= lines && block.isValid(); ++i, block = block.next()) {
        if (m_document->layLooks(block))
            invalidateLines(block.blockNumber());
        m_document->keepShaped(block);
    }
}

void RichTextBox::paintEvent(QPaintEvent* event) {
    layVisibleLooks();
    QPlainTextEdit::paintEvent(event);
    noteDrawnBlocks();
}

void RichTextBox::noteDrawnBlocks() {
    m_drawn.clear();
    const int height = viewport()->height();
    QTextBlock block = firstVisibleBlock();
    m_drawnFrom = block.blockNumber();
    for (qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
         block.isValid() && top < height; block = block.next()) {
        m_drawn.push_back({block, qRound(top)});
        top += blockBoundingRect(block).height();
    }
}

// Blocks a change of whole blocks leaves alone keep their lines: a line
// split or joined moves what follows it on screen by the change in height,
// as pixels already drawn, and only the changed blocks [first, last] are
// drawn anew. It needs where the blocks were drawn at the last paint, less
// any scroll of the view since (Qt moves the pixels by as much, and may
// have scrolled without a word on the way to this change): the shift of the
// first changed block, found the same for the first block drawn. Anything
// else (a change above the view, the blocks not drawn) redraws the whole view.
bool RichTextBox::redrawBlocks(const QTextBlock& first, const QTextBlock& last) {
    const std::vector<DrawnBlock> drawn = std::exchange(m_drawn, {});
    const int top = firstVisibleBlock().blockNumber();
    const int lines = viewport()->height() / std::max(1, fontMetrics().lineSpacing()) + 2;
    const int firstIndex = first.blockNumber() - m_drawnFrom;
    if (!viewport()->updatesEnabled() || first.blockNumber() < top || firstIndex < 0)
        return false;
    if (first.blockNumber() > top + lines)
        return true; // below the view
    if (firstIndex >= static_cast<int>(drawn.size()))
        return false;
    const QPointF offset = contentOffset();
    const auto topNow = [&](const QTextBlock& block) {
        return qRound(blockBoundingGeometry(block).translated(offset).top());
    };
    // The blocks before the change are those drawn, by number; from the
    // change on only a block the change left alone is asked for by itself.
    const int shift = topNow(first) - drawn[static_cast<std::size_t>(firstIndex)].top;
    const int firstTop = drawn[static_cast<std::size_t>(firstIndex)].top + shift;
    if (firstTop < 0 || topNow(document()->findBlockByNumber(m_drawnFrom)) - drawn.front().top != shift)
        return false;
    const int width = viewport()->width();
    const int height = viewport()->height();
    const QTextBlock next = last.next();
    const auto nextDrawn =
        std::find_if(drawn.begin(), drawn.end(), [&](const DrawnBlock& d) { return d.block == next; });
    if (!next.isValid() || nextDrawn == drawn.end() || last.blockNumber() > top + lines) {
        viewport()->update(QRect(0, firstTop, width, height - firstTop));
        return true;
    }
    const int nextTop = nextDrawn->top + shift;
    // Qt's geometry of a block has the height of the view's first block.
    const int bottom = topNow(last) + qRound(blockBoundingRect(last).height());
    if (const int dy = bottom - nextTop; dy != 0) {
        const int from = std::max(0, std::min(nextTop, bottom));
        viewport()->scroll(0, dy, QRect(0, from, width, height - from));
    }
    viewport()->update(QRect(0, firstTop, width, bottom - firstTop));
    return true;
}

RtfDocument RichTextBox::RichRange(int from, int to) const {
    return *RichRange(from, to, {});
}

// Read a stretch at a time, `progress` told between them: the text's
// characters first, then its looks block by block. The text is taken afresh
// for each stretch, since a read elsewhere during the window's turn may move
// the CR-LF text's gap.
std::optional<RtfDocument> RichTextBox::RichRange(int from, int to,
                                                  const modMain::RunProgress& progress) const {
    RtfDocument out;
    out.fontName = font().family();
    out.fontSizeHalfPoints = static_cast<int>(std::lround(font().pointSizeF() * 2));
    const QTextDocument* doc = document();
    from = std::max(0, from);
    to = std::min(to, doc->characterCount() - 1);
    if (from >= to)
        return out;
    const auto crlfFrom = static_cast<std::size_t>(ToCrlfPosition(from));
    const auto crlfTo = static_cast<std::size_t>(ToCrlfPosition(to));
    const qint64 total = static_cast<qint64>(crlfTo - crlfFrom) + (to - from);
    modMain::ProgressSteps steps(progress, total);
    constexpr std::size_t kStretch = std::size_t(1) << 18;
    out.text.reserve(static_cast<qsizetype>(crlfTo - crlfFrom));
    for (std::size_t at = crlfFrom; at < crlfTo;) {
        std::size_t end = std::min(crlfTo, at + kStretch);
        if (end < crlfTo && m_document->crlfText()[end - 1] == u'\r') // a CR LF pair stays whole
            ++end;
        out.text += WithNewlines(QStringView(m_document->crlfText().piece(at, end)));
        at = end;
        if (!steps.At(static_cast<qint64>(at - crlfFrom)))
            return std::nullopt;
    }
    // Looks by format index: a document has few formats and many fragments.
    std::unordered_map<int, RtfCharFormat> looks;
    const auto lookOf = [&](int index) {
        auto it = looks.find(index);
        if (it == looks.end())
            it = looks.emplace(index, FromQtFormat(doc->allFormats().at(index).toCharFormat())).first;
        return it->second;
    };
    for (QTextBlock block = doc->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        if (!steps.At(static_cast<qint64>(crlfTo - crlfFrom) + std::max(0, block.position() - from)))
            return std::nullopt;
        m_document->forEachLook(std::max(from, block.position()),
                                std::min(to, block.position() + block.length() - 1),
                                [&](int s, int e, int look, int format) {
                                    out.addRun(e - s, look >= 0 ? m_document->look(look) : lookOf(format));
                                });
        const int separator = block.position() + block.length() - 1;
        if (separator >= from && separator < to) // the line break takes the look before it
            out.addRun(1, out.runs.empty() ? FromQtFormat(block.charFormat()) : out.runs.back().format);
    }
    return out;
}

bool RichTextBox::Relook(const RtfDocument& looks, const modMain::RunProgress& progress) {
    LookTable table;
    std::optional<std::vector<LookRuns::Run>> runs = RunsForLooks(*document(), looks.runs, table, progress);
    if (!runs)
        return false;
    m_document->relook(std::move(*runs), table.keys, palette().color(QPalette::Text));
    invalidateLines();
    layVisibleLooks();
    takeTypingLook();
    return true;
}

// ---- selection ----

long RichTextBox::SelStart() const {
    return ToCrlfPosition(textCursor().selectionStart());
}

long RichTextBox::SelLength() const {
    const QTextCursor c = textCursor();
    return ToCrlfPosition(c.selectionEnd()) - ToCrlfPosition(c.selectionStart());
}

void RichTextBox::SetSelStart(long start) {
    SetSelection(start, 0);
}

void RichTextBox::SetSelLength(long length) {
    SetSelection(SelStart(), length);
}

void RichTextBox::SetSelection(long start, long length) {
    if (start < 0 || length < 0)
        throw VbError(380, QStringLiteral("Invalid property value"));
    const long end = std::min<long>(start + length, TextLen());
    QTextCursor c = textCursor();
    c.setPosition(ToQtPosition(start));
    c.setPosition(ToQtPosition(end), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void RichTextBox::ReplaceRanges(const std::vector<std::pair<long, long>>& ranges, const QString& text) {
    ReplaceRanges(ranges, text, nullptr, CancelMidway::Finish);
}

// A long list of ranges goes in a piece at a time (see ReplaceRanges): a
// piece ends once it has taken a quarter of the window's interval, so the
// window's turn comes between pieces whatever a range costs on this page and
// this machine. The clock is read every few ranges: a range costs far less.
constexpr qint64 kRangesPieceNs = qint64(modMain::PendingEventsIntervalMs) * 1000 * 1000 / 4;
constexpr std::size_t kRangesBetweenClockReads = 8;

namespace {

// The ranges as the Qt document makes them in the CR-LF copy: an end inside
// a line break stands before it, at the line's end (see qtRanges).
std::vector<std::pair<long, long>> AsMade(const CrlfText& crlf,
                                          const std::vector<std::pair<long, long>>& ranges) {
    const auto made = [&crlf](long position) {
        const auto at = std::min(static_cast<std::size_t>(position), crlf.size());
        const bool insideBreak = at > 0 && at < crlf.size() && crlf[at - 1] == u'\r' && crlf[at] == u'\n';
        return static_cast<long>(at) - (insideBreak ? 1 : 0);
    };
    std::vector<std::pair<long, long>> out;
    out.reserve(ranges.size());
    for (const auto& [start, length] : ranges) {
        const long from = made(start);
        out.emplace_back(from, made(start + length) - from);
    }
    return out;
}

// Whether replacing ranges [from, to) of `ranges` by `text` (line breaks
// "\n") changes the copy: a replacement by the very text there brings the
// Qt document's change notice all the same, which must then tell no change.
bool ChangesText(const CrlfText& crlf, const std::vector<std::pair<long, long>>& ranges, std::size_t from,
                 std::size_t to, const QString& text) {
    const QString written = modMain::ReplacedAll(text, u"\n", u"\r\n");
    const std::u16string_view wanted(reinterpret_cast<const char16_t*>(written.utf16()), written.size());
    for (std::size_t i = from; i < to; ++i) {
        const auto start = static_cast<std::size_t>(ranges[i].first);
        if (crlf.piece(start, start + static_cast<std::size_t>(ranges[i].second)) != wanted)
            return true;
    }
    return false;
}

} // namespace

bool RichTextBox::ReplaceRanges(const std::vector<std::pair<long, long>>& ranges, const QString& text,
                                modMain::LiveRun* run, CancelMidway cancel) {
    if (ranges.empty())
        return true;
    notice(MsgReplaceSel, 0, ChangeTyping, ranges.front().first, ranges.back().first + ranges.back().second);
    const QString piece = NormalizeBreaks(text);
    const std::vector<std::pair<int, int>> qt = qtRanges(ranges);
    const long selStart = SelStart();
    const long selLength = SelLength();
    // From the last range back, so that the positions of those before stay
    // as they are. Each piece is one edit block: the document reports its
    // edits as one change when it ends, reaching from its first range to
    // its last. The copy of the text takes the piece's ranges as they are
    // made, not that change read back: a word replaced all through the page
    // would otherwise cost the whole page a piece. Within another edit block
    // the change joins edits the copy does not know of: it is read back.
    // The first piece begins the undo step, later ones join it.
    auto left = std::make_shared<std::size_t>(qt.size());
    const auto exact =
        m_editDepth == 0
            ? std::make_shared<std::vector<std::pair<long, long>>>(AsMade(m_document->crlfText(), ranges))
            : nullptr;
    const QString shown = RichTextBoxDocument::ForDisplay(piece);
    // A piece with a share of time ends once it has taken it (the clock
    // looked at every few ranges); the copy takes the ranges made before the
    // block ends (its change notice comes then).
    const auto put = [this, qt, piece, shown, left, exact](std::size_t count, bool first,
                                                           bool handedOver = false, qint64 shareNs = 0) {
        const std::size_t last = *left;
        const std::size_t end = *left - std::min(count, *left);
        QElapsedTimer clock;
        clock.start();
        if (first)
            BeginEditBlock();
        else
            continueEditBlock();
        QTextCursor c(document());
        for (std::size_t made = 1; *left > end; ++made) {
            const auto& [from, to] = qt[--*left];
            c.setPosition(from);
            c.setPosition(to, QTextCursor::KeepAnchor);
            m_document->noteEdit(from, to - from, static_cast<int>(piece.size()));
            c.insertText(shown, typedFormat(c));
            if (shareNs > 0 && made % kRangesBetweenClockReads == 0 && clock.nsecsElapsed() >= shareNs)
                break;
        }
        if (exact && !handedOver && ChangesText(m_document->crlfText(), *exact, *left, last, piece))
            m_document->takeRangesAhead({exact->begin() + qsizetype(*left), exact->begin() + qsizetype(last)},
                                        piece);
        EndEditBlock();
    };
    // Once an ending has stopped the run, the ranges go to the document's
    // copy alone.
    const bool inPieces = run && (run->Ended() || !run->Stopped()) && m_editDepth == 0;
    if (!inPieces) {
        put(qt.size(), true);
        return true;
    }
    bool first = true;
    // The looks over the whole stretch are copied for undo before the first
    // piece: that copy takes its share of the first piece's time. A piece
    // also ends when the window's turn is due: the first follows whatever
    // the caller did since the last turn (the text searched, the ranges
    // worked out), which would otherwise add a whole piece to that wait.
    const auto next = [&] {
        QElapsedTimer stretch;
        stretch.start();
        if (first)
            m_document->beginStretch(qt.front().first, qt.back().second);
        const qint64 share = std::min(kRangesPieceNs - stretch.nsecsElapsed(), run->NsBeforeTurnDue());
        put(qt.size(), std::exchange(first, false), false, std::max<qint64>(1, share));
        return qint64(qt.size() - *left);
    };
    // An ending hands the ranges still to go (the first ones: they go from
    // the last back) to the document's copy; the box takes them only should
    // the ending be called off.
    const auto handRest = [&] {
        if (*left > 0)
            m_document->takeRangesAhead({ranges.begin(), ranges.begin() + qsizetype(*left)}, piece);
    };
    // The looks over the stretch are recorded for undo once the last range
    // is in: should an ending leave some out, once the box takes them.
    const auto endStretch = [this, qt, piece, left] {
        qsizetype grown = 0;
        for (std::size_t i = *left; i < qt.size(); ++i)
            grown += piece.size() - (qt[i].second - qt[i].first);
        continueEditBlock();
        m_document->endStretch(int(grown));
        EndEditBlock();
    };
    const auto restPut = [&]() -> std::function<void()> {
        return [this, document = QPointer(m_document), put, left, begun = !first, endStretch] {
            inDocument(document, [&] {
                put(*left, !begun, true);
                if (begun)
                    endStretch();
            });
        };
    };
    const BuffersGrowInPlace inPlace;
    const auto end = run->PutInPieces(qint64(qt.size()), next, handRest, this, restPut);
    if (first || end == modMain::LiveRun::Pieces::Ended)
        return true;
    // The looks after are copied over the whole stretch too: the window's
    // turn comes first when it is due. Every range is in by then, so Cancel
    // there stops only what the caller would do next, and an ending finds
    // the document whole.
    if (end == modMain::LiveRun::Pieces::AllIn)
        run->Live(qint64(qt.size()), qint64(qt.size()));
    const bool takeBack = end == modMain::LiveRun::Pieces::Cancelled && cancel == CancelMidway::TakeBack;
    if (*left > 0 && !takeBack)
        put(*left, false);
    endStretch();
    if (!takeBack)
        return true;
    Undo();
    SetSelection(selStart, selLength);
    return false;
}

// The ranges' ends in the document's positions, counted in one pass over
// the text (a line break is one character there, a position inside one
// stands at the line's end).
std::vector<std::pair<int, int>>
RichTextBox::qtRanges(const std::vector<std::pair<long, long>>& ranges) const {
    const SplitText crlf = m_document->crlfText().split();
    std::vector<std::pair<int, int>> qt;
    qt.reserve(ranges.size());
    std::size_t at = 0;
    std::size_t breaks = 0;
    const auto toQt = [&](long position) {
        const auto end = std::min(static_cast<std::size_t>(position), crlf.size());
        if (end > at) {
            breaks += crlf.breaksIn(at, end);
            at = end;
        }
        const bool insideBreak = end > 0 && end < crlf.size() && crlf[end - 1] == u'\r' && crlf[end] == u'\n';
        return static_cast<int>(end - breaks - (insideBreak ? 1 : 0));
    };
    for (const auto& [start, length] : ranges) {
        const int from = toQt(start);
        qt.emplace_back(from, toQt(start + length));
    }
    return qt;
}

QString RichTextBox::SelText() const {
    const auto start = static_cast<std::size_t>(SelStart());
    return QStringView(m_document->crlfText().piece(start, start + static_cast<std::size_t>(SelLength())))
        .toString();
}

void RichTextBox::SetSelText(const QString& text) {
    SetSelText(text, nullptr);
}

bool RichTextBox::SetSelText(const QString& text, modMain::LiveRun* run) {
    noticeForSelection(MsgReplaceSel, 0, ChangeTyping);
    return replaceSelection(NormalizeBreaks(text), nullptr, run);
}

QString RichTextBox::SelRTF() const {
    const QTextCursor c = textCursor();
    return RtfWriter::Write(RichRange(c.selectionStart(), c.selectionEnd()));
}

void RichTextBox::SetSelRTF(const QString& rtf) {
    if (!RtfReader::LooksLikeRtf(rtf)) {
        SetSelText(rtf);
        return;
    }
    SetSelRich(RtfReader::Read(rtf));
}

void RichTextBox::SetSelRich(const RtfDocument& rich) {
    SetSelRich(rich, nullptr);
}

bool RichTextBox::SetSelRich(const RtfDocument& rich, modMain::LiveRun* run) {
    noticeForSelection(MsgStreamIn, 0, m_pasteKind >= 0 ? m_pasteKind : ChangeOther);
    return replaceSelection(BreaksAsNewlines(rich.text), &rich.runs, run);
}

void RichTextBox::insertPlain(QTextCursor& cursor, const QString& text) {
    m_document->expectInsertion(text, cursor.selectionStart(), m_editDepth == 1);
    cursor.insertText(RichTextBoxDocument::ForDisplay(text), typedFormat(cursor));
}

// One piece of a text going in (see replaceSelection).
struct RichTextBox::Piece {
    const QString& text;
    qsizetype from = 0;
    qsizetype to = 0;
    const std::vector<RtfRun>* runs = nullptr; // those of this piece; none: plain text
    const QTextCharFormat& plainLook;
    LookTable& looks;
    bool first = true;
    bool mayLay = true;
    int removes = 0; // characters of the old text after the cursor that go first
};

// A long text goes in a piece at a time, a loop turn each: Qt makes the
// blocks of each piece and lays them out as the piece goes in, so the
// window is drawn and an ending heard meanwhile, at no more cost in all.
// The text it replaces goes out the same way, a piece before each piece
// that goes in: taking out a whole large page holds the window as long as
// putting one in would. The pieces make one undo step: the first begins it, each later one joins
// it. Cancel takes out again what went in and selects what was selected;
// an ending has the document's copy take the rest at once (see
// RichTextBoxDocument::takeAhead), for it to be kept, and the box takes it
// only should the ending be called off. A piece of many runs goes in as one
// insertion with its other runs laid over it, as a whole text does; within
// another edit block (a drop), where further edits may move it before the
// change notice, the text goes in at once, one insertion a run. `whole`
// runs once the whole text is in the box.
bool RichTextBox::replaceSelection(const QString& text, const std::vector<RtfRun>* runs,
                                   modMain::LiveRun* run, const std::function<void()>& whole) {
    const bool mayLay = m_editDepth == 0;
    // Once an ending has stopped the run, the text goes to the document's
    // copy alone.
    const bool inPieces = run && (run->Ended() || !run->Stopped()) && mayLay;
    const qsizetype length = runs ? CoveredLength(text, *runs) : text.size();
    QTextCursor c = textCursor();
    const QTextCharFormat plainLook = typedFormat(c);
    const long selStart = SelStart();
    const long selLength = SelLength();
    const int selAnchor = c.anchor();
    const int selPosition = c.position();
    // In pieces, the old text lies after the cursor until taken out.
    int oldLeft = 0;
    if (inPieces) {
        m_document->makeRoomFor(static_cast<std::size_t>(selLength), QStringView(text).left(length));
        oldLeft = c.selectionEnd() - c.selectionStart();
        c.setPosition(c.selectionStart());
    }
    const int oldLength = oldLeft;
    LookTable looks;
    RunWalk walk;
    qsizetype done = 0;
    bool first = true;
    const auto next = [&] {
        const qsizetype to = inPieces ? PieceEnd(text, done, length) : length;
        const int removes = oldPieceAt(c.position(), oldLeft);
        const std::vector<RtfRun> pieceRuns = runs ? RunsOf(*runs, to, walk) : std::vector<RtfRun>{};
        putPiece(c, {text, done, to, runs ? &pieceRuns : nullptr, plainLook, looks,
                     std::exchange(first, false), mayLay, removes});
        oldLeft -= removes;
        done = to;
        return qint64(done + oldLength - oldLeft);
    };
    const auto settle = [&](QTextCursor& at) {
        setTextCursor(at);
        if (whole)
            whole();
    };
    if (!inPieces) {
        next();
        settle(c);
        return true;
    }
    // Nothing in yet (the run had ended before), the text takes the
    // selection's place in the copy; midway, the rest takes that of the old
    // text still after the cursor.
    const auto handRest = [&] {
        if (first) {
            m_document->takeRangesAhead({{selStart, selLength}}, text.left(length));
        } else if (oldLeft > 0) {
            const long from = ToCrlfPosition(c.position());
            m_document->takeRangesAhead({{from, ToCrlfPosition(c.position() + oldLeft) - from}},
                                        text.sliced(done, length - done));
        } else if (done < length) {
            m_document->takeAhead(c.position(), text.sliced(done, length - done));
        }
    };
    // The rest goes in as one last piece, its runs taken now: those the
    // caller gave are gone by the time the ending is called off.
    const auto restPut = [&]() -> std::function<void()> {
        auto rest =
            std::make_shared<std::vector<RtfRun>>(runs ? RunsOf(*runs, length, walk) : std::vector<RtfRun>{});
        // Begun, the rest replaces the old text still after the cursor.
        const int anchor = first ? selAnchor : c.position();
        const int at = first ? selPosition : c.position() + oldLeft;
        return [this, document = QPointer(m_document), text, from = done, length, anchor, at, begun = !first,
                rest, plain = !runs, plainLook, whole] {
            inDocument(document, [&] {
                QTextCursor cursor(this->document());
                cursor.setPosition(anchor);
                cursor.setPosition(at, QTextCursor::KeepAnchor);
                LookTable restLooks;
                putPiece(cursor, {text, from, length, plain ? nullptr : rest.get(), plainLook, restLooks,
                                  !begun, true});
                setTextCursor(cursor);
                if (whole)
                    whole();
            });
        };
    };
    switch (run->PutInPieces(length + oldLength, next, handRest, this, restPut)) {
    case modMain::LiveRun::Pieces::AllIn:
        settle(c);
        return true;
    case modMain::LiveRun::Pieces::Ended:
        if (!first)
            setTextCursor(c);
        return true;
    case modMain::LiveRun::Pieces::Cancelled:
        break;
    }
    Undo();
    // What Cancel took out is no step to redo: the redo stack is as the
    // command found it (a new edit had emptied it).
    document()->clearUndoRedoStacks(QTextDocument::RedoStack);
    SetSelection(selStart, selLength);
    return false;
}

// How much of the old text after `at` (`left` characters) the next piece
// takes out: a piece's length, never ending between the halves of a
// surrogate pair.
int RichTextBox::oldPieceAt(int at, int left) const {
    int end = at + static_cast<int>(std::min<qsizetype>(left, kPieceLength));
    if (end < at + left && document()->characterAt(end).isLowSurrogate())
        ++end;
    return end - at;
}

// Runs `edit` on `document`, swapped into the box for it when another is
// shown; nothing when the document is gone.
void RichTextBox::inDocument(RichTextBoxDocument* document, const std::function<void()>& edit) {
    if (!document)
        return;
    RichTextBoxDocument* shown = m_document;
    SetDocument(document);
    edit();
    SetDocument(shown);
}

void RichTextBox::putPiece(QTextCursor& cursor, const Piece& piece) {
    if (piece.first)
        BeginEditBlock();
    else
        continueEditBlock();
    // What the piece replaces: the selection, or the next piece of the old text.
    if (piece.removes > 0)
        cursor.setPosition(cursor.position() + piece.removes, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    const int at = cursor.position();
    const qsizetype length = piece.to - piece.from;
    m_document->expectInsertion(piece.text.sliced(piece.from, length), at, m_editDepth == 1);
    // Shown a piece at a time: a pass over a whole long text would hold the
    // window before the first piece went in.
    const QString shown =
        RichTextBoxDocument::ForDisplay(QString::fromRawData(piece.text.constData() + piece.from, length));
    if (!piece.runs) {
        cursor.insertText(shown, piece.plainLook);
    } else {
        std::vector<LookRuns::Run> over;
        FillDocument(cursor, shown, length, *piece.runs, piece.looks, over,
                     piece.mayLay ? kRunsLaidOnAtOnce : std::numeric_limits<std::size_t>::max());
        m_document->layOverInsertion(at, std::move(over), piece.looks.keys, palette().color(QPalette::Text));
    }
    EndEditBlock();
}

// ---- character formats ----

bool RichTextBox::SetCharFormat(const CharFormat& format, int scope) {
    notice(MsgSetCharFormat, scope, -1, SelStart(), SelStart() + SelLength());
    if (format.Mask & CFM_PROTECTED)
        m_protected = (format.Effects & CFE_PROTECTED) != 0;
    QTextCharFormat f;
    if (format.Mask & CFM_BOLD)
        f.setFontWeight((format.Effects & CFE_BOLD) ? QFont::Bold : QFont::Normal);
    if (format.Mask & CFM_ITALIC)
        f.setFontItalic((format.Effects & CFE_ITALIC) != 0);
    if (format.Mask & CFM_COLOR)
        f.setForeground((format.Effects & CFE_AUTOCOLOR) ? palette().color(QPalette::Text)
                                                         : ToQColor(format.Color));
    if (f.properties().isEmpty())
        return true; // protection alone touches no look
    if (scope == SCF_ALL) {
        mergeFormat(0, document()->characterCount() - 1, f);
        mergeTypingFormat(f);
    } else if (textCursor().hasSelection()) {
        mergeFormat(textCursor().selectionStart(), textCursor().selectionEnd(), f);
    } else {
        mergeTypingFormat(f);
    }
    return true;
}

// Merges a format into the text's: where a look lies over the text, into
// that look, which the text then holds as its own format in place of the look.
void RichTextBox::mergeFormat(int from, int to, const QTextCharFormat& f) {
    QTextCursor c(document());
    if (!m_document->hasLooks()) {
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        c.mergeCharFormat(f);
        return;
    }
    struct Piece {
        int start;
        int end;
        int look;
    };
    std::vector<Piece> pieces;
    m_document->forEachLook(from, to, [&](int s, int e, int look, int) { pieces.push_back({s, e, look}); });
    c.beginEditBlock();
    for (const Piece& piece : pieces) {
        c.setPosition(piece.start);
        c.setPosition(piece.end, QTextCursor::KeepAnchor);
        if (piece.look < 0) {
            c.mergeCharFormat(f);
            continue;
        }
        QTextCharFormat own = m_document->lookFormat(piece.look);
        own.merge(f);
        c.setCharFormat(own);
    }
    m_document->dropLooks(from, to);
    c.endEditBlock();
}

void RichTextBox::mergeTypingFormat(const QTextCharFormat& f) {
    if (!m_document->hasLooks()) {
        mergeCurrentCharFormat(f);
        return;
    }
    QTextCharFormat typed = typedFormat(textCursor());
    typed.merge(f);
    setCurrentCharFormat(typed);
}

RichTextBox::CharFormat RichTextBox::GetCharFormat(int scope) const {
    QTextCursor c = textCursor();
    if (scope == SCF_ALL)
        c.select(QTextCursor::Document);
    std::vector<RtfCharFormat> looks;
    if (c.hasSelection()) {
        for (const RtfRun& run : RichRange(c.selectionStart(), c.selectionEnd()).runs)
            looks.push_back(run.format);
    }
    if (looks.empty())
        looks.push_back(FromQtFormat(typedFormat(c)));
    const RtfCharFormat& first = looks.front();
    CharFormat out;
    out.Mask = CFM_BOLD | CFM_ITALIC | CFM_COLOR | CFM_PROTECTED;
    for (const RtfCharFormat& look : looks) {
        if (look.bold != first.bold)
            out.Mask &= ~CFM_BOLD;
        if (look.italic != first.italic)
            out.Mask &= ~CFM_ITALIC;
        if (look.color != first.color)
            out.Mask &= ~CFM_COLOR;
    }
    out.Effects =
        (first.bold ? CFE_BOLD : 0) | (first.italic ? CFE_ITALIC : 0) | (m_protected ? CFE_PROTECTED : 0);
    if (first.color == RtfCharFormat::AutoColor) {
        out.Effects |= CFE_AUTOCOLOR;
        out.Color = FromQColor(palette().color(QPalette::Text));
    } else {
        out.Color = first.color;
    }
    return out;
}

bool RichTextBox::SelBold() const {
    return GetCharFormat(SCF_SELECTION).Effects & CFE_BOLD;
}

void RichTextBox::SetSelBold(bool bold) {
    SetCharFormat({CFM_BOLD, bold ? CFE_BOLD : 0u, 0}, SCF_SELECTION);
}

bool RichTextBox::SelItalic() const {
    return GetCharFormat(SCF_SELECTION).Effects & CFE_ITALIC;
}

void RichTextBox::SetSelItalic(bool italic) {
    SetCharFormat({CFM_ITALIC, italic ? CFE_ITALIC : 0u, 0}, SCF_SELECTION);
}

std::int32_t RichTextBox::SelColor() const {
    return GetCharFormat(SCF_SELECTION).Color;
}

void RichTextBox::SetSelColor(std::int32_t color) {
    SetCharFormat({CFM_COLOR, 0, color}, SCF_SELECTION);
}

// ---- lines ----

void RichTextBox::invalidateLines(int fromBlock) const {
    m_linesValid = std::min(m_linesValid, std::max(0, fromBlock));
}

void RichTextBox::layOutAtOwnWidth() const {
    // A box that was never shown has not had its viewport's resize event,
    // so its text is still laid out at Qt's default width and wrapped lines
    // would be counted for a width the box does not have.
    QWidget* view = viewport();
    if (!view->testAttribute(Qt::WA_PendingResizeEvent))
        return;
    view->setAttribute(Qt::WA_PendingResizeEvent, false);
    QResizeEvent resized(view->size(), QSize());
    QCoreApplication::sendEvent(view, &resized);
    m_linesValid = 0;
}

void RichTextBox::ensureLines(int uptoBlock) const {
    layOutAtOwnWidth();
    const QTextDocument* doc = document();
    const int blocks = doc->blockCount();
    uptoBlock = std::min(uptoBlock, blocks);
    m_lineStarts.resize(static_cast<std::size_t>(blocks) + 1);
    if (m_linesValid >= uptoBlock + 1)
        return;
    int i = m_linesValid == 0 ? 0 : m_linesValid - 1;
    if (i == 0)
        m_lineStarts[0] = 0;
    for (QTextBlock b = doc->findBlockByNumber(i); b.isValid() && i < uptoBlock; b = b.next(), ++i)
        m_lineStarts[static_cast<std::size_t>(i) + 1] =
            m_lineStarts[static_cast<std::size_t>(i)] + blockLines(b);
    m_linesValid = i + 1;
}

// The display lines of a block, laid out at the box's width.
int RichTextBox::blockLines(const QTextBlock& block) const {
    auto* layout = qobject_cast<BlockWidthLayout*>(document()->documentLayout());
    if (!layout || !block.isVisible())
        return 1;
    m_document->layLooks(block); // bold text wraps sooner: count with the looks on
    layout->ensureLaidOut(block);
    return std::max(1, block.layout()->lineCount());
}

// The display line within its block of a position in it.
int RichTextBox::lineInBlock(const QTextBlock& block, int qtPosition) const {
    blockLines(block);
    const QTextLayout* layout = block.layout();
    const QTextLine line = layout ? layout->lineForTextPosition(qtPosition - block.position()) : QTextLine();
    return line.isValid() ? line.lineNumber() : 0;
}

// Counts display lines only as far as `line`: after an edit, the lines of
// the rest of a large text need not be laid out again to find one line.
bool RichTextBox::ensureLineCounted(long line) const {
    const int blocks = document()->blockCount();
    for (int upto = std::max(1, m_linesValid);; upto = std::min(blocks, 2 * upto + 64)) {
        ensureLines(upto);
        if (m_lineStarts[static_cast<std::size_t>(m_linesValid) - 1] > line)
            return true;
        if (m_linesValid - 1 >= blocks)
            return false;
    }
}

long RichTextBox::displayLineOf(int qtPosition) const {
    const QTextBlock block = document()->findBlock(qtPosition);
    if (!WordWrap())
        return block.blockNumber();
    ensureLines(block.blockNumber() + 1); // the block's own lines too
    return m_lineStarts[static_cast<std::size_t>(block.blockNumber())] + lineInBlock(block, qtPosition);
}

long RichTextBox::LineCount() const {
    if (!WordWrap())
        return document()->blockCount();
    ensureLines(document()->blockCount());
    return m_lineStarts[static_cast<std::size_t>(document()->blockCount())];
}

long RichTextBox::LineFromChar(long position) const {
    const int q = position < 0 ? textCursor().selectionStart() : ToQtPosition(position);
    return displayLineOf(q);
}

long RichTextBox::LineIndex(long line) const {
    if (line < 0)
        line = displayLineOf(textCursor().position());
    if (!WordWrap()) {
        if (line >= document()->blockCount())
            return -1;
        return ToCrlfPosition(document()->findBlockByNumber(static_cast<int>(line)).position());
    }
    if (!ensureLineCounted(line))
        return -1;
    const auto it = std::upper_bound(m_lineStarts.begin(), m_lineStarts.begin() + m_linesValid, line);
    const int blockNumber = static_cast<int>(it - m_lineStarts.begin()) - 1;
    const QTextBlock block = document()->findBlockByNumber(blockNumber);
    const int inBlock = static_cast<int>(line) - m_lineStarts[static_cast<std::size_t>(blockNumber)];
    const QTextLine textLine = block.layout() ? block.layout()->lineAt(inBlock) : QTextLine();
    return ToCrlfPosition(block.position() + (textLine.isValid() ? textLine.textStart() : 0));
}

long RichTextBox::FirstVisibleLine() const {
    const QTextCursor top = cursorForPosition(QPoint(1, 1));
    return displayLineOf(top.position());
}

long RichTextBox::LinesFromTop(long position) const {
    const int top = cursorForPosition(QPoint(1, 1)).position();
    const int q = position < 0 ? textCursor().selectionStart() : ToQtPosition(position);
    const QTextDocument* doc = document();
    if (!WordWrap())
        return doc->findBlock(q).blockNumber() - doc->findBlock(top).blockNumber();
    layOutAtOwnWidth();
    const int from = std::min(top, q);
    const int to = std::max(top, q);
    const QTextBlock last = doc->findBlock(to);
    QTextBlock block = doc->findBlock(from);
    long lines = lineInBlock(last, to) - lineInBlock(block, from);
    for (; block.isValid() && block != last; block = block.next())
        lines += blockLines(block);
    return q < top ? -lines : lines;
}

long RichTextBox::LineScroll(long lines) {
    QScrollBar* bar = verticalScrollBar();
    if (WordWrap())
        ensureLines(document()->blockCount());
    bar->setValue(static_cast<int>(std::clamp<long>(bar->value() + lines, bar->minimum(), bar->maximum())));
    return 1;
}

void RichTextBox::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    m_drawn.clear();
    invalidateLines();
    layVisibleLooks();
}

void RichTextBox::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        invalidateLines();
        m_drawn.clear();
    }
}

// ---- painting and settings ----

// Qt paints only once control is back in the event loop, and then only what
// the edits marked: work frozen and thawed before then is drawn once, where
// it changed, as a key's recolouring of its tag is. Turning updates off at
// once would drop those marks and repaint the whole view on the way out. So
// painting goes off only if the event loop runs while frozen (a dialog,
// events processed by hand); a queued call gets there before any paint Qt
// asks for, which waits at a lower priority.
void RichTextBox::Freeze() {
    m_frozen = true;
    if (!std::exchange(m_holdPosted, true))
        QMetaObject::invokeMethod(this, &RichTextBox::holdPainting, Qt::QueuedConnection);
}

void RichTextBox::holdPainting() {
    m_holdPosted = false;
    if (m_frozen)
        viewport()->setUpdatesEnabled(false);
}

void RichTextBox::Unfreeze() {
    m_frozen = false;
    if (!viewport()->updatesEnabled())
        viewport()->setUpdatesEnabled(true); // what was held back: the whole view
}

void RichTextBox::Refresh() {
    viewport()->update();
}

void RichTextBox::SetLocked(bool locked) {
    setReadOnly(locked);
    if (locked)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

bool RichTextBox::WordWrap() const {
    return lineWrapMode() != QPlainTextEdit::NoWrap;
}

void RichTextBox::SetWordWrap(bool wrap) {
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    invalidateLines();
}

std::int32_t RichTextBox::BackColor() const {
    return FromQColor(palette().color(QPalette::Base));
}

void RichTextBox::SetBackColor(std::int32_t color) {
    QPalette p = palette();
    p.setColor(QPalette::Base, ToQColor(color));
    setPalette(p);
}

void RichTextBox::SetFontName(const QString& name) {
    SetFontNameAndSize(name, 0);
}

void RichTextBox::SetFontSize(double points) {
    if (points <= 0)
        return;
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

// A size of 0 or less keeps the current size.
void RichTextBox::SetFontNameAndSize(const QString& name, double points) {
    QFont f = font();
    f.setFamily(name);
    if (points > 0)
        f.setPointSizeF(points);
    setFont(f);
}

// ---- find and load ----

long RichTextBox::Find(const QString& text, long start, long end, int options) {
    const std::u16string_view all = TextCrlf();
    const long length = static_cast<long>(all.size());
    if (end < 0 || end > length)
        end = length;
    if (text.isEmpty() || start < 0 || start >= end)
        return -1;
    const QStringView haystack(all.data(), end);
    const Qt::CaseSensitivity cs = (options & rtfMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (qsizetype at = haystack.indexOf(text, start, cs); at >= 0; at = haystack.indexOf(text, at + 1, cs)) {
        const qsizetype after = at + text.size();
        if ((options & rtfWholeWord) &&
            ((at > 0 && IsWordChar(all[at - 1])) ||
             (after < length && IsWordChar(all[static_cast<std::size_t>(after)]))))
            continue;
        if (!(options & rtfNoHighlight))
            SetSelection(static_cast<long>(at), static_cast<long>(text.size()));
        return static_cast<long>(at);
    }
    return -1;
}

void RichTextBox::LoadFile(const QString& path, int fileType) {
    QFile file;
    if (!QFileInfo::exists(path))
        throw VbError(53, QStringLiteral("File not found"), path);
    if (!OpenRegularFile(file, path))
        throw VbError(75, QStringLiteral("Path/File access error"), path);
    const QByteArray bytes = file.readAll();
    if (fileType == rtfRTF) {
        const QString rtf = QString::fromLatin1(bytes);
        if (!RtfReader::LooksLikeRtf(rtf))
            throw VbError(321, QStringLiteral("Invalid file format"));
        SetTextRTF(rtf);
        return;
    }
    SetText(DecodeText(bytes));
}

// ---- editing commands ----

void RichTextBox::Undo() {
    notice(MsgUndo, 0, ChangeOther, SelStart(), SelStart() + SelLength());
    holdNotices();
    undo();
    m_document->settleLooks();
    releaseNotices();
}

bool RichTextBox::CanUndo() const {
    return document()->isUndoAvailable();
}

void RichTextBox::Cut() {
    if (!textCursor().hasSelection() || isReadOnly())
        return;
    noticeForSelection(MsgCut, 0, ChangeCut);
    BeginEditBlock();
    cut();
    EndEditBlock();
}

void RichTextBox::Copy() {
    copy();
}

void RichTextBox::Paste() {
    if (isReadOnly() || !canPaste())
        return;
    noticeForSelection(MsgPaste, 0, ChangePaste);
    m_pasteKind = ChangePaste;
    paste();
    m_pasteKind = -1;
}

QMimeData* RichTextBox::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    const QTextCursor c = textCursor();
    if (c.hasSelection()) {
        data->setText(WithNewlines(SelText()));
        data->setData(kRtfMime, SelRTF().toLatin1());
    }
    return data;
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText() || source->hasFormat(kRtfMime) || source->hasFormat(kRtfMimeAlt);
}

void RichTextBox::insertFromMimeData(const QMimeData* source) {
    if (m_pasteKind < 0)
        noticeForSelection(MsgDrop, 0, ChangeOther);
    const QString format = source->hasFormat(kRtfMime) ? kRtfMime : kRtfMimeAlt;
    if (source->hasFormat(format)) {
        const QString rtf = QString::fromLatin1(source->data(format));
        if (RtfReader::LooksLikeRtf(rtf)) {
            const RtfDocument rich = RtfReader::Read(rtf);
            replaceSelection(BreaksAsNewlines(rich.text), &rich.runs, nullptr);
            return;
        }
    }
    if (!source->hasText())
        return;
    BeginEditBlock();
    QTextCursor c = textCursor();
    insertPlain(c, NormalizeBreaks(source->text()));
    setTextCursor(c);
    EndEditBlock();
}

// ---- keys ----

void RichTextBox::classifyKey(QKeyEvent* event) {
    if (isReadOnly())
        return;
    const QTextCursor c = textCursor();
    const bool selection = c.hasSelection();
    const long start = SelStart();
    const long end = start + SelLength();
    if (event->matches(QKeySequence::Undo)) {
        notice(MsgUndo, 0, ChangeOther, start, end);
    } else if (event->key() == Qt::Key_Backspace || event->matches(QKeySequence::DeleteStartOfWord)) {
        if (selection)
            notice(MsgKeyDown, 8, ChangeBackspace, start, end);
        else if (c.position() > 0)
            notice(MsgKeyDown, 8, ChangeBackspace, ToCrlfPosition(c.position() - 1), start);
    } else if (event->key() == Qt::Key_Delete || event->matches(QKeySequence::DeleteEndOfWord)) {
        if (selection)
            notice(MsgKeyDown, 46, ChangeDelete, start, end);
        else if (c.position() < document()->characterCount() - 1)
            notice(MsgKeyDown, 46, ChangeDelete, start, ToCrlfPosition(c.position() + 1));
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        notice(MsgChar, 13, ChangeTyping, start, end);
    } else if (TypesPrintable(event->text()) &&
               !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        notice(MsgChar, int(event->text().toUcs4().value(0)), ChangeTyping, start, end);
    } else if (event->key() == Qt::Key_Tab) {
        notice(MsgChar, 9, ChangeTyping, start, end);
    }
}

void RichTextBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cut)) {
        Cut();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Undo)) {
        if (!isReadOnly())
            Undo();
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & Qt::ShiftModifier)) {
        // A soft line break would be a break inside a line; every break is a real one here.
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier, event->text());
        classifyKey(&plain);
        editByKey(&plain);
        return;
    }
    classifyKey(event);
    editByKey(event);
}

namespace {

bool RemovesText(const QKeyEvent* event) {
    return event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
           event->matches(QKeySequence::DeleteStartOfWord) || event->matches(QKeySequence::DeleteEndOfWord) ||
           event->matches(QKeySequence::DeleteEndOfLine) || event->matches(QKeySequence::DeleteCompleteLine);
}

bool TypesText(const QKeyEvent* event) {
    const int key = event->key();
    return !RemovesText(event) && !event->text().isEmpty() &&
           (TypesPrintable(event->text()) || key == Qt::Key_Return || key == Qt::Key_Enter ||
            key == Qt::Key_Tab);
}

} // namespace

// Lets Qt handle a key. A key that may remove text under looks laid over
// it is one undo step of its own, whose undo lays those looks on again.
void RichTextBox::editByKey(QKeyEvent* event) {
    if (!mayRemoveLooks(event)) {
        QPlainTextEdit::keyPressEvent(event);
    } else {
        BeginEditBlock();
        const QTextCursor c = textCursor();
        if (c.hasSelection() && TypesText(event)) {
            // What replaces a selection takes the look Qt gives it, which
            // the selection's own format no longer tells once removed.
            const QTextCharFormat typed = typedFormat(c);
            QTextCursor removing = c;
            removing.removeSelectedText();
            setTextCursor(removing);
            setCurrentCharFormat(typed);
        }
        QPlainTextEdit::keyPressEvent(event);
        EndEditBlock();
    }
    m_document->settleLooks(); // after a redo
    takeTypingLook();
}

bool RichTextBox::mayRemoveLooks(const QKeyEvent* event) const {
    if (!m_document->hasLooks() || isReadOnly())
        return false;
    const QTextCursor c = textCursor();
    if (!RemovesText(event) && !(c.hasSelection() && !event->text().isEmpty()))
        return false;
    // The lines around the selection: a key removes at most a word or a line beyond it.
    QTextBlock first = document()->findBlock(c.selectionStart());
    if (first.previous().isValid())
        first = first.previous();
    QTextBlock last = document()->findBlock(c.selectionEnd());
    if (last.next().isValid())
        last = last.next();
    bool near = false;
    m_document->forEachLook(first.position(), last.position() + last.length() - 1,
                            [&](int, int, int look, int) { near = near || look >= 0; });
    return near;
}

void RichTextBox::inputMethodEvent(QInputMethodEvent* event) {
    const bool commits = !event->commitString().isEmpty() && !isReadOnly();
    if (commits)
        noticeForSelection(MsgChar, event->commitString().at(0).unicode(), ChangeTyping);
    const bool step = commits && textCursor().hasSelection() && m_document->hasLooks();
    if (step)
        BeginEditBlock();
    QPlainTextEdit::inputMethodEvent(event);
    if (step)
        EndEditBlock();
    takeTypingLook();
}

void RichTextBox::dropEvent(QDropEvent* event) {
    BeginEditBlock(); // a move removes the dragged text in the same undo step
    QPlainTextEdit::dropEvent(event);
    EndEditBlock();
}

} // namespace platform
