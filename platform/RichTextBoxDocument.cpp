#include "platform/RichTextBoxDocument.h"

#include "core/TextHelpers.h"
#include "platform/BlockWidthLayout.h"
#include "platform/TextDocumentRelease.h"

#include <QAbstractUndoItem>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace platform {

namespace {

void AppendCrlf(std::u16string& out, QStringView text) {
    for (QChar c : text) {
        if (c == QChar::ParagraphSeparator) {
            out.push_back(u'\r');
            out.push_back(u'\n');
        } else {
            out.push_back(c.unicode());
        }
    }
}

// The kept characters and what the Qt document holds in their place.
constexpr char16_t kKept[] = {u'\u2028', u'\u2029', u'\uFDD0', u'\uFDD1'};
constexpr char16_t kShownAs[] = {u'\uFDEC', u'\uFDED', u'\uFDEE', u'\uFDEF'};

template <std::size_t N> int IndexIn(const char16_t (&table)[N], char16_t c) {
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i] == c)
            return static_cast<int>(i);
    }
    return -1;
}

template <std::size_t N> QString Mapped(QString text, const char16_t (&from)[N], const char16_t (&to)[N]) {
    const auto hit = [&](QChar c) { return IndexIn(from, c.unicode()) >= 0; };
    if (std::none_of(text.cbegin(), text.cend(), hit))
        return text; // shared, not copied
    for (QChar& c : text) {
        if (const int i = IndexIn(from, c.unicode()); i >= 0)
            c = QChar(to[i]);
    }
    return text;
}

// Blocks a change lays its looks on at once; the rest when they are shown.
constexpr int kBlocksRelaidAtOnce = 32;

// Blocks that keep their shaped text (see keepShaped).
constexpr std::size_t kShapedBlocks = 256;

// A block's state once its looks are laid on its layout.
constexpr int kLaid = 0x4C4B;

} // namespace

// Setting a block's display ranges tells Qt the whole block changed, and
// Qt's plain-text layout takes a change reaching past one block for one that
// may have moved every line: it lays out again and repaints the whole view
// on each keystroke. The layout hears of the change as it was made instead
// (the blocks whose ranges were set lie within it, and are laid out anew
// with them); a block laid on by itself is laid out alone.
//
// A document made off the window's thread takes its layout there, with no
// owner until the box's document adopts it: until then it is laid out as
// Qt's plain layout does it.
class RichTextBoxDocument::LooksLayout : public BlockWidthLayout {
public:
    explicit LooksLayout(QTextDocument* doc) : BlockWidthLayout(doc) {}
    void setOwner(RichTextBoxDocument* owner) { m_owner = owner; }
    void documentChanged(int from, int removed, int added) override {
        if (!m_owner) {
            BlockWidthLayout::documentChanged(from, removed, added);
            return;
        }
        const auto change = std::exchange(m_owner->m_layoutChange, std::nullopt);
        // Only a record of this very change counts: one that lies inside it.
        if (!change || change->from < from || change->from > from + std::max(removed, added))
            BlockWidthLayout::documentChanged(from, removed, added);
        else if (!change->unlaid)
            BlockWidthLayout::documentChanged(change->from, change->removed, change->added);
        // else a block not laid out yet: it will be, with its looks, when it is shown
    }
    // Qt lays a block out when it first asks for its place, to show it or
    // the caret in it: its looks go on first, so that it is not laid out
    // twice, and it keeps its shaped text for the paint that follows.
    QRectF blockBoundingRect(const QTextBlock& block) const override {
        if (m_owner && block.isValid() && block.layout() && block.layout()->lineCount() == 0 &&
            m_owner->laysLooks()) {
            m_owner->layLooks(block);
            m_owner->keepShaped(block);
        }
        return BlockWidthLayout::blockBoundingRect(block);
    }

private:
    RichTextBoxDocument* m_owner = nullptr;
};

// The undo stack's record of a step's runs: those over the text it removed
// (or set a format on), laid on again when it is undone, and those over the
// text it left in place between separate edits, laid on again when it is
// redone. A step that set a format takes the runs off again when redone.
// Qt runs an item's undo before the document's change notice of the same
// undo, so the runs wait for that notice (see settleLooks).
class RichTextBoxDocument::LookStep : public QAbstractUndoItem {
public:
    explicit LookStep(RichTextBoxDocument* owner) : m_owner(owner) {}
    void fill(Replacement before, Replacement after, bool clearsOnRedo = false) {
        m_before = std::move(before);
        m_after = std::move(after);
        m_clearsOnRedo = clearsOnRedo;
    }
    // A step made of several joined edits (a text put in piece by piece) is
    // undone as one: Qt undoes the edits from the last back and tells the
    // change once, at the end. Each edit's runs are recorded where they lay
    // just after that edit was undone; the edits undone after it, all before
    // it in the text, then move them by what each gives back over what it
    // took out.
    void undo() override {
        const int from = m_before.from + m_after.length;
        const int grows = m_before.length - m_after.length;
        for (Replacement& laterEdit : m_owner->m_deferred) {
            if (laterEdit.from >= from) {
                laterEdit.from += grows;
                laterEdit.moved += grows;
            }
        }
        if (!m_before.runs.empty())
            m_owner->m_deferred.push_back(m_before);
    }
    void redo() override {
        if (!m_after.runs.empty() || m_clearsOnRedo)
            m_owner->m_deferred.push_back(m_after);
    }

private:
    RichTextBoxDocument* m_owner;
    Replacement m_before;
    Replacement m_after;
    bool m_clearsOnRedo = false;
};

QString RichTextBoxDocument::ForDisplay(QString text) {
    return Mapped(std::move(text), kKept, kShownAs);
}

char16_t RichTextBoxDocument::ForDisplay(char16_t c) {
    const int i = IndexIn(kKept, c);
    return i < 0 ? c : kShownAs[i];
}

char16_t RichTextBoxDocument::FromDisplay(char16_t c) {
    if (c < kShownAs[0] || c > kShownAs[std::size(kShownAs) - 1])
        return c;
    return kKept[IndexIn(kShownAs, c)];
}

QString RichTextBoxDocument::FromDisplay(QString text) {
    return Mapped(std::move(text), kShownAs, kKept);
}

void RichTextBoxDocument::expectInsertion(const QString& text, int at, bool alone) {
    m_known.reset();
    if (alone)
        m_known = KnownInsertion{at, static_cast<int>(text.size()),
                                 modMain::ReplacedAll(text, u"\n", u"\r\n").toStdU16String()};
    const QString shown = ForDisplay(text);
    if (FromDisplay(shown) == text) { // only text holding the stand-ins reads back ambiguously
        m_expected.clear();
        m_expectedShown.clear();
        return;
    }
    m_expected = modMain::ReplacedAll(text, u"\n", u"\r\n").toStdU16String();
    m_expectedShown = modMain::ReplacedAll(shown, u"\n", u"\r\n").toStdU16String();
}

void RichTextBoxDocument::makeRoomFor(std::size_t replaced, QStringView text) {
    const std::size_t after = m_crlf.size() - std::min(replaced, m_crlf.size()) +
                              static_cast<std::size_t>(text.size() + text.count(u'\n'));
    // With room to type in after it, as a text set whole has.
    m_crlf.reserve(after + std::max<std::size_t>(after / 32, 4096));
}

void RichTextBoxDocument::takeAhead(int at, const QString& text) {
    const auto start = static_cast<std::size_t>(toCrlf(at));
    takeInserted(start, start, modMain::ReplacedAll(text, u"\n", u"\r\n").toStdU16String());
    m_ahead.push_back({at, static_cast<int>(text.size()), {}});
}

void RichTextBoxDocument::takeRangesAhead(const std::vector<std::pair<long, long>>& ranges,
                                          const QString& text) {
    const std::u16string crlf = modMain::ReplacedAll(text, u"\n", u"\r\n").toStdU16String();
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
        const auto start = static_cast<std::size_t>(range->first);
        takeInserted(start, start + static_cast<std::size_t>(range->second), crlf);
    }
    m_ahead.push_back({-1, -1, {}});
}

RichTextBoxDocument::RichTextBoxDocument(QObject* parent) : QObject(parent), m_doc(new QTextDocument(this)) {
    LayOut(*m_doc);
    attachDocument();
}

RichTextBoxDocument::~RichTextBoxDocument() {
    TextDocumentRelease::LetGo(detachDocument());
}

void RichTextBoxDocument::LayOut(QTextDocument& doc) {
    // contentsChange is emitted only while the document has a layout.
    doc.setDocumentLayout(new LooksLayout(&doc));
}

void RichTextBoxDocument::attachDocument() {
    static_cast<LooksLayout*>(m_doc->documentLayout())->setOwner(this);
    connect(m_doc, &QTextDocument::contentsChange, this, &RichTextBoxDocument::onContentsChange);
}

// The Qt document, no longer this one's: its changes from here on reach
// neither the CR-LF copy nor the looks, and its layout lays no looks.
std::unique_ptr<QTextDocument> RichTextBoxDocument::detachDocument() {
    std::unique_ptr<QTextDocument> doc(std::exchange(m_doc, nullptr));
    disconnect(doc.get(), nullptr, this, nullptr);
    static_cast<LooksLayout*>(doc->documentLayout())->setOwner(nullptr);
    doc->setParent(nullptr);
    return doc;
}

qsizetype RichTextBoxDocument::toCrlf(int qtPosition) const {
    const int limit = std::max(0, m_doc->characterCount() - 1);
    const int q = std::clamp(qtPosition, 0, limit);
    return q + m_doc->findBlock(q).blockNumber();
}

int RichTextBoxDocument::toQt(qsizetype crlfPosition) const {
    const qsizetype c = std::clamp<qsizetype>(crlfPosition, 0, static_cast<qsizetype>(m_crlf.size()));
    int lo = 0;
    int hi = m_doc->blockCount() - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        const QTextBlock b = m_doc->findBlockByNumber(mid);
        if (b.position() + mid <= c)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock block = m_doc->findBlockByNumber(lo);
    const qsizetype offset = c - (block.position() + lo);
    return block.position() + static_cast<int>(std::min<qsizetype>(offset, block.length() - 1));
}

// What belongs to the whole text replaced.
void RichTextBoxDocument::forgetText() {
    m_looks.clear();
    m_shaped.clear();
    m_deferred.clear();
    m_noted.clear();
    m_inserted.reset();
    m_ahead.clear();
    m_looksLaid = false;
    m_marks.clear();
}

void RichTextBoxDocument::replaceAll(QStringView text, const std::function<void(QTextCursor&)>& fill) {
    forgetText();
    m_replacing = true;
    m_doc->setUndoRedoEnabled(false);
    m_doc->clear();
    QTextCursor cursor(m_doc);
    cursor.beginEditBlock(); // the layout hears of one change at the end
    fill(cursor);
    cursor.endEditBlock();
    m_doc->setUndoRedoEnabled(true);
    m_replacing = false;
    if (WriteCrlf(m_crlf, text))
        emit TextChanged();
}

std::unique_ptr<QTextDocument> RichTextBoxDocument::adopt(Made made, const QColor& autoColor) {
    forgetText();
    const SplitText before = m_crlf.split();
    const std::u16string_view after = made.crlf.whole();
    const bool changed = before.size() != after.size() ||
                         after.substr(0, before.head.size()) != before.head ||
                         after.substr(before.head.size()) != before.tail;
    std::unique_ptr<QTextDocument> old = detachDocument();
    m_doc = made.doc.release();
    m_doc->moveToThread(thread()); // a document of no thread may be taken in by any
    m_doc->setParent(this);
    m_doc->setUndoRedoEnabled(true);
    attachDocument();
    m_crlf = std::move(made.crlf);
    m_marks = std::move(made.marks);
    m_looks = std::move(made.looks);
    takeLookKeys(made.lookKeys, autoColor);
    if (changed)
        emit TextChanged();
    return old;
}

bool RichTextBoxDocument::WriteCrlf(CrlfText& crlf, QStringView text) {
    const auto size = static_cast<std::size_t>(text.size() + text.count(u'\n'));
    bool changed = size != crlf.size();
    char16_t* to = crlf.rewrite(size);
    const char16_t* from = text.utf16();
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = text.indexOf(u'\n', at);
        if (end < 0)
            end = text.size();
        changed = changed || !std::equal(from + at, from + end, to);
        to = std::copy(from + at, from + end, to);
        if (end < text.size()) {
            *to++ = u'\r';
            *to++ = u'\n';
        }
        at = end + 1;
    }
    return changed;
}

QTextCharFormat RichTextBoxDocument::QtFormat(const RtfCharFormat& look) {
    QTextCharFormat f;
    f.setFontWeight(look.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(look.italic);
    if (look.color != RtfCharFormat::AutoColor) {
        const auto v = static_cast<std::uint32_t>(look.color);
        f.setForeground(QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF));
    }
    return f;
}

void RichTextBoxDocument::setLooks(const std::vector<LookRuns::Run>& runs,
                                   const std::vector<RtfCharFormat>& looks, const QColor& autoColor) {
    m_looks.reset(runs);
    takeLookKeys(looks, autoColor);
}

void RichTextBoxDocument::takeLookKeys(const std::vector<RtfCharFormat>& looks, const QColor& autoColor) {
    m_lookKeys.clear();
    m_lookFormats.clear();
    m_lookDisplay.clear();
    for (const RtfCharFormat& look : looks)
        addLook(look, autoColor);
}

int RichTextBoxDocument::addLook(const RtfCharFormat& look, const QColor& autoColor) {
    const auto known = std::find(m_lookKeys.begin(), m_lookKeys.end(), look);
    if (known != m_lookKeys.end())
        return static_cast<int>(known - m_lookKeys.begin());
    m_lookKeys.push_back(look);
    m_lookFormats.push_back(QtFormat(look));
    // Drawn over the character's own format: an automatic colour must undo that format's colour.
    QTextCharFormat shown = m_lookFormats.back();
    if (look.color == RtfCharFormat::AutoColor)
        shown.setForeground(autoColor);
    m_lookDisplay.push_back(shown);
    return static_cast<int>(m_lookKeys.size()) - 1;
}

void RichTextBoxDocument::relook(std::vector<LookRuns::Run> runs, const std::vector<RtfCharFormat>& looks,
                                 const QColor& autoColor) {
    std::vector<int> index;
    index.reserve(looks.size());
    for (const RtfCharFormat& look : looks)
        index.push_back(addLook(look, autoColor));
    for (LookRuns::Run& run : runs)
        run.look = index[static_cast<std::size_t>(run.look)];
    m_looks.reset(runs);
    // Every block shows its new runs when it is next shown.
    for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next()) {
        if (block.userState() == kLaid)
            block.setUserState(-1);
    }
}

void RichTextBoxDocument::layOverInsertion(int from, std::vector<LookRuns::Run> runs,
                                           const std::vector<RtfCharFormat>& looks, const QColor& autoColor) {
    if (runs.empty())
        return;
    std::vector<int> index;
    index.reserve(looks.size());
    for (const RtfCharFormat& look : looks)
        index.push_back(addLook(look, autoColor));
    for (LookRuns::Run& run : runs) {
        run.start += from;
        run.look = index[static_cast<std::size_t>(run.look)];
    }
    const int start = runs.front().start;
    m_inserted = Replacement{start, runs.back().end() - start, std::move(runs)};
}

void RichTextBoxDocument::dropLooks(int from, int to) {
    std::vector<LookRuns::Run> runs = m_looks.copy(from, to);
    if (runs.empty())
        return;
    m_looks.replace(from, to, {});
    auto* step = new LookStep(this);
    step->fill({from, to - from, std::move(runs)}, {from, to - from, {}}, true);
    m_doc->appendUndoItem(step);
}

void RichTextBoxDocument::forEachLook(int from, int to,
                                      const std::function<void(int, int, int, int)>& f) const {
    for (QTextBlock block = m_doc->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int fs = std::max(from, fragment.position());
            const int fe = std::min(to, fragment.position() + fragment.length());
            if (fs >= fe)
                continue;
            const int format = fragment.charFormatIndex();
            int at = fs;
            m_looks.forEach(fs, fe, [&](int s, int e, int look) {
                if (at < s)
                    f(at, s, -1, format);
                f(s, e, look, format);
                at = e;
            });
            if (at < fe)
                f(at, fe, -1, format);
        }
    }
}

bool RichTextBoxDocument::layLooks(QTextBlock block, bool again) {
    QTextLayout* layout = block.layout();
    // Within an open edit block Qt would take the relayout for part of the edit.
    if (!layout || m_inStep || (m_looks.empty() && !m_looksLaid) || (!again && block.userState() == kLaid))
        return false;
    block.setUserState(kLaid);
    const int start = block.position();
    QList<QTextLayout::FormatRange> ranges;
    if (!m_looks.empty()) {
        forEachLook(start, start + block.length() - 1, [&](int s, int e, int look, int) {
            if (look >= 0)
                ranges.append({s - start, e - s, m_lookDisplay[static_cast<std::size_t>(look)]});
        });
    }
    if (ranges == layout->formats())
        return false;
    const bool laidOut = layout->lineCount() > 0;
    layout->setFormats(ranges);
    if (!m_inChange) // else the change under way lays the block out
        m_layoutChange = LayoutChange{start, 0, 1, !laidOut};
    relayout(start, block.length());
    m_looksLaid = m_looksLaid || !ranges.isEmpty();
    return true;
}

// Qt shapes a block's text again on every paint unless its layout keeps it,
// and a block of many looks is many pieces to shape: a full repaint of a
// coloured view costs several milliseconds. The blocks last shown keep their
// shaped text; older ones let it go, so memory stays in step with the view.
void RichTextBoxDocument::keepShaped(const QTextBlock& block) {
    QTextLayout* layout = block.layout();
    if (!layout || layout->cacheEnabled() || m_inStep)
        return;
    layout->setCacheEnabled(true);
    m_shaped.push_back(block.position());
    if (m_shaped.size() <= kShapedBlocks)
        return;
    const QTextBlock old = m_doc->findBlock(m_shaped.front());
    m_shaped.pop_front();
    QTextLayout* oldLayout = old.layout();
    if (!oldLayout || !oldLayout->cacheEnabled() || old == block)
        return;
    oldLayout->setCacheEnabled(false);
    oldLayout->setFormats(oldLayout->formats()); // drops the shaped text, keeps the lines
    m_layoutChange = LayoutChange{old.position(), 0, 1, true};
    relayout(old.position(), old.length());
}

// The change notice of a block laid out anew holds nothing for the copy:
// not read back, it leaves the copy alone while the copy is ahead of the Qt
// document (see takeAhead).
void RichTextBoxDocument::relayout(int from, int length) {
    m_relayingOut = true;
    m_doc->markContentsDirty(from, length);
    m_relayingOut = false;
}

void RichTextBoxDocument::beginStep(QTextCursor& block) {
    block.beginEditBlock();
    m_inStep = true;
    m_stepUndoSteps = m_doc->availableUndoSteps();
    m_noted.clear();
}

void RichTextBoxDocument::continueStep(QTextCursor& block) {
    block.joinPreviousEditBlock();
    m_inStep = true;
    // The step's runs are recorded whatever the count of undo steps says:
    // a joined edit adds none.
    m_stepUndoSteps = -1;
    m_noted.clear();
}

void RichTextBoxDocument::endStep(QTextCursor& block) {
    // Only a step that changed something gets the record: an empty one
    // would be an undo step that does nothing.
    if ((!m_looks.empty() || m_inserted) && m_doc->isUndoRedoEnabled() && !m_stretch &&
        m_doc->availableUndoSteps() != m_stepUndoSteps) {
        m_step = new LookStep(this);
        m_doc->appendUndoItem(m_step);
    }
    m_inStep = false;
    block.endEditBlock(); // the change notice fills the record
    m_step = nullptr;
    m_known.reset(); // an insertion of nothing brings no notice
    m_noted.clear();
}

void RichTextBoxDocument::noteEdit(int position, int removed, int added) {
    if (m_inStep && !m_looks.empty())
        m_noted.push_back({position, removed, added});
}

void RichTextBoxDocument::beginStretch(int from, int to) {
    m_stretch = Replacement{from, to - from, m_looks.copy(from, to)};
}

void RichTextBoxDocument::endStretch(int grown) {
    if (!m_stretch)
        return;
    Replacement before = *std::exchange(m_stretch, std::nullopt);
    const int from = before.from;
    const int to = from + before.length + grown;
    if (m_looks.empty() || !m_doc->isUndoRedoEnabled())
        return;
    auto* step = new LookStep(this);
    // The runs of a whole page come to megabytes: those before go to the
    // record as they are, not copied once more into fresh memory.
    step->fill(std::move(before), {from, to - from, m_looks.copy(from, to)}, true);
    m_doc->appendUndoItem(step);
}

void RichTextBoxDocument::settleLooks() {
    for (Replacement& r : std::exchange(m_deferred, {})) {
        if (r.moved != 0) {
            for (LookRuns::Run& run : r.runs)
                run.start += r.moved;
        }
        m_looks.replace(r.from, r.from + r.length, r.runs);
        relayChanged(r.from, r.length);
    }
}

void RichTextBoxDocument::moveLooks(int position, int removed, int added) {
    if (m_looks.empty() && !m_inserted)
        return;
    Replacement before{position, removed,
                       m_step ? m_looks.copy(position, position + removed) : std::vector<LookRuns::Run>{}};
    int delta = 0;
    for (const Edit& e : m_noted)
        delta += e.added - e.removed;
    const bool replay = !m_noted.empty() && delta == added - removed;
    if (replay) {
        replayNoted();
    } else {
        m_looks.shift(position, removed, added);
    }
    const bool laid = layInserted();
    if (m_step) {
        Replacement after{position, added,
                          replay || laid ? m_looks.copy(position, position + added)
                                         : std::vector<LookRuns::Run>{}};
        m_step->fill(std::move(before), std::move(after));
        m_step = nullptr;
    }
    m_noted.clear();
}

bool RichTextBoxDocument::layInserted() {
    if (!m_inserted)
        return false;
    const Replacement inserted = *std::exchange(m_inserted, std::nullopt);
    m_looks.replace(inserted.from, inserted.from + inserted.length, inserted.runs);
    return true;
}

// The edits of one step, as their looks follow them. Edits made from the
// last place back (a Replace All) move the looks in one pass; others in turn.
void RichTextBoxDocument::replayNoted() {
    std::vector<LookRuns::Edit> edits(m_noted.rbegin(), m_noted.rend());
    const bool inOrder = std::adjacent_find(edits.begin(), edits.end(), [](const auto& a, const auto& b) {
                             return a.position + a.removed > b.position;
                         }) == edits.end();
    if (inOrder) {
        m_looks.shift(edits);
        return;
    }
    for (const LookRuns::Edit& e : m_noted)
        m_looks.shift(e.position, e.removed, e.added);
}

void RichTextBoxDocument::relayChanged(int position, int added) {
    if (m_looks.empty() && !m_looksLaid)
        return;
    QTextBlock block = m_doc->findBlock(position);
    for (int n = 0; block.isValid() && block.position() <= position + added; ++n, block = block.next()) {
        if (n < kBlocksRelaidAtOnce)
            layLooks(block, true);
        else
            block.setUserState(-1); // laid when shown
    }
}

const TextMarks& RichTextBoxDocument::marks(const std::vector<std::u16string>& patterns) {
    for (const std::unique_ptr<TextMarks>& marks : m_marks) {
        if (marks->patterns() == patterns)
            return *marks;
    }
    m_marks.push_back(std::make_unique<TextMarks>(patterns));
    m_marks.back()->rebuild(m_crlf.whole());
    std::vector<std::vector<std::u16string>>& asked = askedPatterns();
    if (std::find(asked.begin(), asked.end(), patterns) == asked.end())
        asked.push_back(patterns);
    return *m_marks.back();
}

std::vector<std::vector<std::u16string>>& RichTextBoxDocument::askedPatterns() {
    static std::vector<std::vector<std::u16string>> asked;
    return asked;
}

const std::vector<std::vector<std::u16string>>& RichTextBoxDocument::MarkedPatterns() {
    return askedPatterns();
}

std::u16string RichTextBoxDocument::buildCrlf() const {
    std::u16string out;
    const QString raw = m_doc->toRawText();
    out.reserve(static_cast<std::size_t>(raw.size() + m_doc->blockCount()));
    AppendCrlf(out, FromDisplay(raw));
    return out;
}

void RichTextBoxDocument::onContentsChange(int position, int removed, int added) {
    if (m_replacing)
        return;
    m_layoutChange = LayoutChange{position, removed, added, false};
    m_inChange = true;
    for (int& at : m_shaped) {
        if (at > position)
            at = std::max(position, at + added - removed);
    }
    const auto done = qScopeGuard([this] { m_inChange = false; });
    added = std::clamp(added, 0, std::max(0, m_doc->characterCount() - 1 - position));
    const bool changed = !m_relayingOut && takeChange(position, removed, added);
    // An insertion of the very text it replaced still takes its runs.
    if (changed || m_inserted)
        moveLooks(position, removed, added);
    m_step = nullptr;
    settleLooks();
    relayChanged(position, added);
    if (changed)
        emit TextChanged();
}

// Brings the CR-LF copy in step with a change; false when only the look
// changed. `removed` becomes the count of characters that really went.
bool RichTextBoxDocument::takeChange(int position, int& removed, int added) {
    std::optional<KnownInsertion> known = std::exchange(m_known, std::nullopt);
    if (!m_ahead.empty()) {
        const KnownInsertion ahead = m_ahead.front();
        m_ahead.pop_front();
        if (ahead.at < 0 || (ahead.at == position && ahead.length == added)) {
            m_expected.clear();
            m_expectedShown.clear();
            if (ahead.at >= 0)
                removed = 0;
            return true;
        }
    }
    const std::size_t start = static_cast<std::size_t>(position) + m_doc->findBlock(position).blockNumber();
    if (start > m_crlf.size()) {
        m_crlf.assign(buildCrlf());
        m_marks.clear();
        return true;
    }
    std::size_t end = start;
    int went = 0;
    for (; went < removed && end < m_crlf.size(); ++went)
        end += (m_crlf[end] == u'\r' && end + 1 < m_crlf.size() && m_crlf[end + 1] == u'\n') ? 2 : 1;
    const std::u16string_view old = m_crlf.piece(start, end);

    if (known && known->at == position && known->length == added) {
        m_expected.clear();
        m_expectedShown.clear();
        if (old == known->crlf)
            return false;
        removed = went;
        return takeInserted(start, end, known->crlf);
    }
    std::u16string inserted; // as the Qt document shows it
    QTextCursor cursor(m_doc);
    cursor.setPosition(position);
    cursor.setPosition(position + added, QTextCursor::KeepAnchor);
    AppendCrlf(inserted, cursor.selectedText());
    const auto same = [](char16_t kept, char16_t shown) { return ForDisplay(kept) == shown; };
    if (std::equal(old.begin(), old.end(), inserted.begin(), inserted.end(), same))
        return false;
    if (!m_expected.empty() && inserted == m_expectedShown) {
        inserted = std::move(m_expected);
        m_expected.clear();
        m_expectedShown.clear();
    } else {
        std::transform(inserted.begin(), inserted.end(), inserted.begin(),
                       [](char16_t c) { return FromDisplay(c); });
    }
    removed = went;
    return takeInserted(start, end, inserted);
}

// Puts the text a change inserted in place of [start, end) of the CR-LF copy.
bool RichTextBoxDocument::takeInserted(std::size_t start, std::size_t end, std::u16string_view inserted) {
    m_crlf.replace(start, end - start, inserted);
    const std::size_t newEnd = start + inserted.size();
    for (const std::unique_ptr<TextMarks>& marks : m_marks) {
        const std::size_t from = start > marks->reach() ? start - marks->reach() : 0;
        marks->update(m_crlf.piece(from, newEnd + marks->reach()), from, start, end, newEnd);
    }
    return true;
}

} // namespace platform
