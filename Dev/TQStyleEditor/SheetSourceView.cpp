/*
 * Edits a SheetText as wrapped plain text in a QAbstractScrollArea. Each logical line gets its own
 * QTextLayout, cached in m_layouts by line number. The bar's value is the first line shown, and
 * m_topRow is how many of that line's wrapped rows are scrolled past. Edits go through
 * applyReplace, which moves the anchor, caret and bold range and drops stale layouts; the user's
 * edits also pass through edit, which records undo steps that record merges by kind. Keys are
 * tried first by moveByKey and then by editByKey, while two timers drive caret blinking and
 * scrolling during a drag selection.
 */
#include "Dev/TQStyleEditor/SheetSourceView.h"

#include "platform/TextLimit.h"
#include "platform/VirtualKey.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>
#include <functional>

namespace styleeditor {

namespace {

// Pixels of blank space at the left and top of the text: rows wrap at the viewport width less
// twice this, and mouse x is taken less this.
constexpr qreal kMargin = 4;
// Laid-out lines kept between paints: a few screens' worth.
constexpr size_t kKeptLayouts = 400;

// Where a position goes when the text from `at` over `removed` characters
// becomes `inserted` characters: text typed at either end of a stretch joins it.
qsizetype Moved(qsizetype position, qsizetype at, qsizetype removed, qsizetype inserted) {
    // Example: replacing from 5 over 3 characters with 1 keeps position 4 at 4, moves position 8
    // to 8 + 1 - 3 = 6, and puts position 6, inside the removed stretch, at 5 + 1 = 6. A position
    // equal to `at` with nothing removed moves past the inserted text.
    if (position < at)
        return position;
    if (position >= at + removed)
        return position + inserted - removed;
    return at + inserted;
}

// Hyphens and underscores count as word characters, so a double click on "font-size" selects all
// of it.
bool IsWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'-' || c == u'_';
}

// A key that types its text: printable, without Ctrl or Meta.
bool TypesText(const QKeyEvent* key) {
    // Alt is not in the mask, so an Alt combination that carries printable text is typed.
    return platform::TypesPrintable(key->text()) &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
}

} // namespace

SheetSourceView::SheetSourceView(QWidget* parent) : QAbstractScrollArea(parent) {
    // Black text on a white window, whatever the desktop theme.
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    setPalette(p);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Rows wrap at the viewport width, so nothing ever needs horizontal scrolling.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Sets the bar's range for the initial text before any SetText call.
    updateScrollRange();
}

SheetSourceView::~SheetSourceView() = default;

// --- Text -------------------------------------------------------------------

void SheetSourceView::SetText(QString text) {
    SetText(SheetText(std::move(text)));
}

// Caret and anchor are zeroed first so that TakeText's clamping keeps them at 0. m_topRow is reset
// by hand because setValue(0) on a bar already at 0 does not reach scrollContentsBy.
void SheetSourceView::SetText(SheetText text) {
    m_anchor = m_caret = 0;
    TakeText(std::move(text));
    verticalScrollBar()->setValue(0);
    m_topRow = 0;
}

// A change made by the program rather than the user: the undo and redo stacks are emptied and the
// text counts as unmodified, and no TextEdited is emitted.
void SheetSourceView::ReplaceRange(qsizetype start, qsizetype length, const QString& with) {
    applyReplace(start, length, with);
    m_undo.clear();
    m_redo.clear();
    m_modified = false;
}

// Swaps in the new text and returns the old one. The caret and anchor keep their offsets, cut to
// the new size, while the bold range, history, cached layouts and remembered column are all
// dropped.
SheetText SheetSourceView::TakeText(SheetText text) {
    std::swap(m_text, text);
    m_anchor = m_text.clamp(std::min(m_anchor, m_text.size()));
    m_caret = m_text.clamp(std::min(m_caret, m_text.size()));
    m_bold.reset();
    m_undo.clear();
    m_redo.clear();
    m_modified = false;
    m_wantedX = -1;
    forgetLayouts();
    updateScrollRange();
    viewport()->update();
    return text;
}

// Every change of the text, the user's or the editor's, goes through here.
void SheetSourceView::applyReplace(qsizetype at, qsizetype length, const QString& with) {
    // Out-of-range requests are cut to the text. Example: with 10 characters, at 12 and length 5
    // become at 10 and length 0, a pure append.
    at = std::clamp<qsizetype>(at, 0, m_text.size());
    length = std::clamp<qsizetype>(length, 0, m_text.size() - at);
    const qsizetype linesBefore = m_text.lineCount();
    // The lines from firstChanged to lastChanged bracket the layouts made stale when the line
    // count stays the same.
    const qsizetype firstChanged = m_text.lineOf(at);
    m_text.replace(at, length, with);
    const qsizetype inserted = with.size();
    const qsizetype lastChanged = m_text.lineOf(at + inserted);
    m_anchor = Moved(m_anchor, at, length, inserted);
    m_caret = Moved(m_caret, at, length, inserted);
    if (m_bold) {
        // A bold range wholly inside the replaced stretch collapses and is dropped. Example: bold
        // at 4 over 3, replacing at 3 over 5 with one character, moves both ends to 4.
        const qsizetype end = Moved(m_bold->start + m_bold->length, at, length, inserted);
        const qsizetype start = Moved(m_bold->start, at, length, inserted);
        m_bold = end > start ? std::optional<TextRange>(TextRange{start, end - start}) : std::nullopt;
    }
    // A key typed changes one line: the others keep their layout, and the end of
    // the scroll bar moves only when the lines count or the last screen changed.
    const bool linesMoved = m_text.lineCount() != linesBefore;
    // Layouts are keyed by line number, so once lines are added or removed every key after the
    // change points at the wrong line.
    if (linesMoved) {
        forgetLayouts();
    } else {
        for (qsizetype line = firstChanged; line <= lastChanged; ++line)
            m_layouts.erase(line);
    }
    if (linesMoved || lastChanged >= verticalScrollBar()->maximum())
        updateScrollRange();
    viewport()->update();
}

QString SheetSourceView::SelText() const {
    return m_text.text().mid(SelStart(), SelLength());
}

// Negative start and length count as 0; the anchor goes at the start and the caret at the end.
// toTop puts an off-screen caret's line at the top of the view.
void SheetSourceView::SetSelection(long start, long length) {
    const qsizetype from = m_text.clamp(std::max<qsizetype>(start, 0));
    m_anchor = from;
    m_caret = m_text.clamp(from + std::max<qsizetype>(length, 0));
    m_wantedX = -1;
    ensureCaretVisible(true);
    viewport()->update();
}

// The bold format is baked into each cached layout, so every layout is rebuilt. A range that is
// empty once clamped means no bold at all.
void SheetSourceView::SetBoldRange(std::optional<TextRange> range) {
    if (range) {
        range->start = std::clamp<qsizetype>(range->start, 0, m_text.size());
        range->length = std::clamp<qsizetype>(range->length, 0, m_text.size() - range->start);
        if (range->length == 0)
            range.reset();
    }
    m_bold = range;
    forgetLayouts();
    viewport()->update();
}

// True only for a non-empty selection lying wholly inside the bold range.
bool SheetSourceView::SelBold() const {
    return m_bold && SelLength() > 0 && SelStart() >= m_bold->start &&
           SelStart() + SelLength() <= m_bold->start + m_bold->length;
}

// --- Layout -----------------------------------------------------------------

QTextLayout& SheetSourceView::layoutOf(qsizetype line) const {
    // Builds a missing layout on first use from the line's text in the widget's font. It applies
    // the part of the bold range on this line and any input-method preedit at the caret, then
    // breaks the text into rows stacked by their heights. Example of bold clipping: a line from 20
    // to 30 with bold from 25 to 40 gets a format from 5 over 5.
    std::unique_ptr<QTextLayout>& slot = m_layouts[line];
    if (slot)
        return *slot;
    const qsizetype start = m_text.lineStart(line);
    slot = std::make_unique<QTextLayout>(m_text.lineText(line).toString(), font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    slot->setTextOption(option);
    if (m_bold) {
        const qsizetype from = std::max(m_bold->start, start) - start;
        const qsizetype to = std::min(m_bold->start + m_bold->length, m_text.lineEnd(line)) - start;
        if (to > from) {
            QTextLayout::FormatRange bold;
            bold.start = int(from);
            bold.length = int(to - from);
            bold.format.setFontWeight(QFont::Bold);
            slot->setFormats({bold});
        }
    }
    if (!m_preedit.isEmpty() && line == m_text.lineOf(m_caret))
        slot->setPreeditArea(int(m_caret - start), m_preedit);
    slot->setCacheEnabled(true);
    // At least one pixel wide, so a collapsed viewport still lays out.
    const qreal width = std::max<qreal>(viewport()->width() - 2 * kMargin, 1);
    qreal y = 0;
    slot->beginLayout();
    for (QTextLine row = slot->createLine(); row.isValid(); row = slot->createLine()) {
        row.setLineWidth(width);
        row.setPosition(QPointF(0, y));
        y += row.height();
    }
    slot->endLayout();
    return *slot;
}

void SheetSourceView::forgetLayouts() {
    m_layouts.clear();
}

qreal SheetSourceView::lineHeight(qsizetype line) const {
    const QTextLayout& layout = layoutOf(line);
    // The last row's bottom is the height of the whole wrapped line.
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    return last.y() + last.height();
}

// Where the first line shown starts: below the text's own margin above its
// first line, as a plain-text edit has, or above the view by the rows of it
// scrolled past.
qreal SheetSourceView::topMargin() const {
    const int row = topRow();
    if (row == 0)
        return firstLine() == 0 ? kMargin : 0;
    return -layoutOf(firstLine()).lineAt(row).y();
}

int SheetSourceView::topRow() const {
    // An edit or a resize can leave the first line with fewer rows than m_topRow counts.
    return std::clamp(m_topRow, 0, layoutOf(firstLine()).lineCount() - 1);
}

// Whether text stands below the bottom of the view.
bool SheetSourceView::moreBelow() const {
    // Stops at the first line whose bottom passes the view, so only the lines on screen get laid
    // out.
    qreal y = topMargin();
    for (qsizetype line = firstLine(); line < m_text.lineCount(); ++line) {
        y += lineHeight(line);
        if (y > viewport()->height())
            return true;
    }
    return false;
}

// Scrolls by rows on screen (down when positive): a line taller than the
// view is gone through row by row, never jumped.
void SheetSourceView::scrollByRows(int rows) {
    QScrollBar* bar = verticalScrollBar();
    // Steps a row inside the first line while it has more rows below, and otherwise moves the bar
    // to the next line, which resets m_topRow to 0 through scrollContentsBy.
    for (; rows > 0 && moreBelow(); --rows) {
        const qsizetype first = firstLine();
        if (topRow() + 1 < layoutOf(first).lineCount())
            m_topRow = topRow() + 1;
        else
            bar->setValue(int(first + 1));
    }
    // Going up past a line's first row moves the bar first, which zeroes m_topRow, and only then
    // sets it to the previous line's last row; the other order would lose that row.
    for (; rows < 0 && (topRow() > 0 || firstLine() > 0); ++rows) {
        if (topRow() > 0) {
            m_topRow = topRow() - 1;
            continue;
        }
        const qsizetype previous = firstLine() - 1;
        bar->setValue(int(previous));
        m_topRow = layoutOf(previous).lineCount() - 1;
    }
    viewport()->update();
}

qsizetype SheetSourceView::firstLine() const {
    // The bar's value clamped to an existing line.
    return std::clamp<qsizetype>(verticalScrollBar()->value(), 0, m_text.lineCount() - 1);
}

// Where a line on screen (or below it) is drawn; lines above the first one
// shown are given the top.
QPointF SheetSourceView::lineOrigin(qsizetype line) const {
    qreal y = topMargin();
    for (qsizetype i = firstLine(); i < line; ++i)
        y += lineHeight(i);
    return QPointF(kMargin, y);
}

// Walks down from the first line shown until a line's bottom is below the point; the last line
// takes any point under the text. Within that line the row is the last one whose top is at or
// above the point, so a point above the view lands in row 0 of the first line shown.
qsizetype SheetSourceView::positionAt(QPointF point) const {
    qreal y = topMargin();
    const qsizetype last = m_text.lineCount() - 1;
    qsizetype line = firstLine();
    for (; line < last; ++line) {
        const qreal height = lineHeight(line);
        if (point.y() < y + height)
            break;
        y += height;
    }
    const QTextLayout& layout = layoutOf(line);
    QTextLine row = layout.lineAt(0);
    for (int i = 1; i < layout.lineCount() && point.y() - y >= layout.lineAt(i).y(); ++i)
        row = layout.lineAt(i);
    return m_text.lineStart(line) + row.xToCursor(point.x() - kMargin);
}

QTextLine SheetSourceView::displayLineOf(qsizetype position) const {
    const qsizetype line = m_text.lineOf(position);
    const QTextLayout& layout = layoutOf(line);
    const int column = int(position - m_text.lineStart(line));
    QTextLine row = layout.lineForTextPosition(column);
    // An invalid row from lineForTextPosition falls back to the line's last row.
    return row.isValid() ? row : layout.lineAt(layout.lineCount() - 1);
}

// A one-pixel-wide box at the caret, reported to input methods as the cursor rectangle.
QRectF SheetSourceView::caretRect() const {
    const qsizetype line = m_text.lineOf(m_caret);
    const QTextLine row = displayLineOf(m_caret);
    const qreal x = row.cursorToX(int(m_caret - m_text.lineStart(line)));
    const QPointF origin = lineOrigin(line);
    return QRectF(origin.x() + x, origin.y() + row.y(), 1, row.height());
}

// The first line of a screen `height` high whose bottom `used` pixels are
// taken by `line`, down to the row that must show.
qsizetype SheetSourceView::topShowing(qsizetype line, qreal used, qreal height) const {
    while (line > 0 && used + lineHeight(line - 1) <= height)
        used += lineHeight(--line);
    return line;
}

// The bar ends where the last lines fill the view.
void SheetSourceView::updateScrollRange() {
    QScrollBar* bar = verticalScrollBar();
    // The bar's maximum is the first line of the last full screen. The page step is the number of
    // font-height lines that fit, at least 1, and a single step is one line.
    const int spacing = std::max(fontMetrics().lineSpacing(), 1);
    const qreal height = viewport()->height();
    const qsizetype last = m_text.lineCount() - 1;
    bar->setRange(0, int(topShowing(last, lineHeight(last), height)));
    bar->setPageStep(std::max(viewport()->height() / spacing, 1));
    bar->setSingleStep(1);
}

// --- Painting ---------------------------------------------------------------

void SheetSourceView::paintEvent(QPaintEvent*) {
    // Draws lines from the first one shown until one starts past the bottom, passing the selection
    // to each layout as a format range. The caret is drawn only with focus and while the blink is
    // on.
    QPainter painter(viewport());
    const qsizetype selFrom = SelStart();
    const qsizetype selTo = selFrom + SelLength();
    const qreal bottom = viewport()->height();
    const bool caretDrawn = m_caretShown && hasFocus();
    const qsizetype caretLine = m_text.lineOf(m_caret);
    qreal y = topMargin();
    for (qsizetype line = firstLine(); line < m_text.lineCount() && y < bottom; ++line) {
        QTextLayout& layout = layoutOf(line);
        const qsizetype start = m_text.lineStart(line);
        const qsizetype end = m_text.lineEnd(line);
        QList<QTextLayout::FormatRange> selections;
        // A selection that starts exactly at a line's end selects only its break: the format is
        // then empty and the block below marks the break.
        if (selTo > start && selFrom <= end) {
            QTextLayout::FormatRange selected;
            selected.start = int(std::max(selFrom, start) - start);
            // Example: for a line from 10 to 20 and a selection from 15 to 30, the format starts
            // at 5 with length (20 - 10) - 5 = 5.
            selected.length = int(std::min(selTo, end) - start) - selected.start;
            selected.format.setBackground(palette().brush(QPalette::Highlight));
            selected.format.setForeground(palette().brush(QPalette::HighlightedText));
            selections.append(selected);
        }
        const QPointF origin(kMargin, y);
        layout.draw(&painter, origin, selections);
        // The last line has no break to mark.
        if (selTo > end && selFrom <= end && line + 1 < m_text.lineCount()) {
            // The selected line break, as a blank's width after the line.
            const QTextLine row = layout.lineAt(layout.lineCount() - 1);
            painter.fillRect(QRectF(origin.x() + row.naturalTextWidth(), y + row.y(),
                                    fontMetrics().horizontalAdvance(u' '), row.height()),
                             palette().brush(QPalette::Highlight));
        }
        if (caretDrawn && line == caretLine)
            layout.drawCursor(&painter, origin, int(m_caret - start), 1);
        y += lineHeight(line);
    }
    // Painting is where the cache grows, so it is capped after each paint rather than line by
    // line.
    if (m_layouts.size() > kKeptLayouts)
        forgetLayouts();
}

void SheetSourceView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new width rewraps every line, so all rows and heights change.
    forgetLayouts();
    updateScrollRange();
}

void SheetSourceView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        forgetLayouts();
        updateScrollRange();
        viewport()->update();
    }
}

// The pixel deltas are unused; the next paint works from the bar's value and m_topRow.
void SheetSourceView::scrollContentsBy(int, int) {
    // The bar counts lines: a line reached through it shows from its top.
    m_topRow = 0;
    viewport()->update();
}

void SheetSourceView::wheelEvent(QWheelEvent* event) {
    // The angle is kept between events so that small high-resolution deltas add up to whole
    // 120-unit notches. Example: 40, 40 and 50 make 130, which is one notch with 10 left over.
    // Division truncates toward zero, so -130 gives one notch up with -10 left.
    m_wheelAngle += event->angleDelta().y();
    const int notches = m_wheelAngle / 120;
    m_wheelAngle -= notches * 120;
    // A positive angle, the wheel turned away from the user, scrolls up by wheelScrollLines rows
    // per notch.
    scrollByRows(-notches * QApplication::wheelScrollLines());
    event->accept();
}

// --- Caret ------------------------------------------------------------------

void SheetSourceView::moveCaret(qsizetype position, bool keepAnchor) {
    // keepAnchor extends the selection. Restarting the blink shows the caret straight after each
    // move.
    m_caret = m_text.clamp(position);
    if (!keepAnchor)
        m_anchor = m_caret;
    ensureCaretVisible(false);
    restartBlink();
    viewport()->update();
}

// Scrolls the least that shows the caret's row on screen; `toTop` puts a
// caret that is off screen on the top line instead.
void SheetSourceView::ensureCaretVisible(bool toTop) {
    QScrollBar* bar = verticalScrollBar();
    const qsizetype line = m_text.lineOf(m_caret);
    const qsizetype first = firstLine();
    const qreal height = viewport()->height();
    const QTextLine row = displayLineOf(m_caret);
    // Every line is at least a row high: a caret this far down is off screen.
    const qsizetype reach = qsizetype(height / std::max(fontMetrics().lineSpacing(), 1)) + 1;
    if (line >= first && line - first <= reach) {
        const qreal top = lineOrigin(line).y() + row.y();
        if (top >= 0 && top + row.height() <= height)
            return;
    }
    // A caret on the first line but in a row scrolled past counts as above.
    const bool above = line < first || (line == first && lineOrigin(line).y() + row.y() < 0);
    if (above || toTop) {
        bar->setValue(int(line));
        // A row beyond the line's first screen is the top one.
        m_topRow = row.y() + row.height() <= height ? 0 : row.lineNumber();
        viewport()->update();
        return;
    }
    // Below the screen: the caret's row becomes the bottom one, rows of its
    // own line scrolled past when the line is taller than the view.
    const qsizetype top = topShowing(line, row.y() + row.height(), height);
    bar->setValue(int(top));
    const QTextLayout& layout = layoutOf(line);
    int hidden = 0;
    // Only when the caret's own line ends up at the top and is still too tall, rows are hidden
    // from its top until the caret's row fits. Example: with a view 100 high and rows 20 high, a
    // caret row from 150 to 170 fits once 170 minus the top row's y is at most 100, that is with 4
    // rows hidden.
    while (top == line && hidden < row.lineNumber() &&
           row.y() + row.height() - layout.lineAt(hidden).y() > height)
        ++hidden;
    m_topRow = hidden;
    viewport()->update();
}

// The column a step by characters or words from `column` reaches, over the
// line's own text: what an input method is composing at the caret (laid out
// with the line) is no part of it.
int SheetSourceView::stepInLine(qsizetype line, int column, bool forward, bool words) const {
    // While the caret's line holds preedit text its cached layout includes it, so a fresh layout
    // of the line alone is used for the step.
    const QTextLayout::CursorMode mode = words ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
    const QStringView text = m_text.lineText(line);
    std::optional<QTextLayout> own;
    if (!m_preedit.isEmpty() && line == m_text.lineOf(m_caret))
        own.emplace(text.toString(), font());
    const QTextLayout& layout = own ? *own : layoutOf(line);
    const int step =
        forward ? layout.nextCursorPosition(column, mode) : layout.previousCursorPosition(column, mode);
    // The layout's own character steps may stop inside a character (between
    // the halves of a pair after Thai letters, for one).
    return words ? step : int(platform::TextLimit::CaretStep(text, column, forward, step));
}

qsizetype SheetSourceView::previousPosition(qsizetype position, bool words) const {
    const qsizetype line = m_text.lineOf(position);
    const qsizetype start = m_text.lineStart(line);
    // From a line's start the step back crosses the line break to the previous line's end; at the
    // start of the text it stays at 0.
    if (position == start)
        return line > 0 ? m_text.lineEnd(line - 1) : 0;
    return start + stepInLine(line, int(position - start), false, words);
}

qsizetype SheetSourceView::nextPosition(qsizetype position, bool words) const {
    const qsizetype line = m_text.lineOf(position);
    const qsizetype start = m_text.lineStart(line);
    // From a line's end the step goes to the next line's start; at the end of the text the
    // position comes back unchanged, so Delete there removes nothing.
    if (position >= m_text.lineEnd(line))
        return line + 1 < m_text.lineCount() ? m_text.lineStart(line + 1) : position;
    return start + stepInLine(line, int(position - start), true, words);
}

// The position `displayLines` rows up (negative) or down, at the x where the
// run of Up and Down keys began.
qsizetype SheetSourceView::verticalPosition(qsizetype position, int displayLines) {
    qsizetype line = m_text.lineOf(position);
    int row = displayLineOf(position).lineNumber();
    // m_wantedX stays set across a run of vertical moves and is reset to -1 by other moves, by
    // edits and by new selections, so Up and Down through short lines return to the starting
    // column.
    if (m_wantedX < 0)
        m_wantedX = displayLineOf(position).cursorToX(int(position - m_text.lineStart(line)));
    for (int step = displayLines; step != 0; step += step < 0 ? 1 : -1) {
        if (step < 0 && row > 0) {
            --row;
        } else if (step < 0 && line > 0) {
            row = layoutOf(--line).lineCount() - 1;
        } else if (step > 0 && row + 1 < layoutOf(line).lineCount()) {
            ++row;
        } else if (step > 0 && line + 1 < m_text.lineCount()) {
            ++line;
            row = 0;
        } else {
            return step < 0 ? 0 : m_text.size();
        }
    }
    return m_text.lineStart(line) + layoutOf(line).lineAt(row).xToCursor(m_wantedX);
}

// The start or end of the row on screen that holds the position.
qsizetype SheetSourceView::displayLineStart(qsizetype position, bool end) const {
    const qsizetype start = m_text.lineStart(m_text.lineOf(position));
    const QTextLine row = displayLineOf(position);
    if (!end)
        return start + row.textStart();
    const QTextLayout& layout = layoutOf(m_text.lineOf(position));
    const bool lastRow = row.lineNumber() == layout.lineCount() - 1;
    // A wrapped row's end is before the blank it broke at.
    return start + row.textStart() + row.textLength() - (lastRow ? 0 : 1);
}

// Grows both ways over word characters without leaving the line. Example: a click at 1 in "a-b c"
// selects "a-b". On any other character it selects that one character, and at the end of a line
// after one it selects nothing.
void SheetSourceView::selectWordAt(qsizetype position) {
    const qsizetype line = m_text.lineOf(position);
    const qsizetype start = m_text.lineStart(line);
    const QStringView text = m_text.lineText(line);
    qsizetype from = position - start;
    qsizetype to = from;
    while (from > 0 && IsWordCharacter(text[from - 1]))
        --from;
    while (to < text.size() && IsWordCharacter(text[to]))
        ++to;
    if (from == to && to < text.size())
        ++to;
    m_anchor = start + from;
    m_caret = start + to;
    viewport()->update();
}

// Each toggle takes half the platform's flash time. With a flash time of 0 or no focus the blink
// stops with the caret left shown, and painting still draws it only with focus.
void SheetSourceView::restartBlink() {
    m_caretShown = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (flash > 0 && hasFocus())
        m_blink.start(flash / 2, this);
    else
        m_blink.stop();
}

// --- Editing ----------------------------------------------------------------

void SheetSourceView::edit(qsizetype at, qsizetype length, QString with, EditKind kind) {
    // The removed text is read before the change so the step can put it back. The caret then
    // collapses to the end of the inserted text, and any new edit empties the redo stack.
    Edit done;
    done.at = at;
    done.removed = m_text.text().mid(at, length);
    done.inserted = with;
    done.anchorBefore = m_anchor;
    done.caretBefore = m_caret;
    done.kind = kind;
    applyReplace(at, length, with);
    m_anchor = m_caret = at + with.size();
    record(std::move(done));
    m_redo.clear();
    markEdited();
    m_wantedX = -1;
    ensureCaretVisible(false);
    restartBlink();
}

void SheetSourceView::markEdited() {
    m_modified = true;
    emit TextEdited();
}

// Typing, and deleting by characters, extend the last step of their kind.
void SheetSourceView::record(Edit done) {
    // Edits of kind Other never merge. Typing merges when it removes nothing, begins right after
    // the last step's inserted text and holds no line break; a Backspace merges when it ends where
    // the last began, and a Delete when it starts at the same place. Example: "a" typed at 10 and
    // then "b" at 11 become one step inserting "ab".
    if (!m_undo.empty() && done.kind != EditKind::Other && m_undo.back().kind == done.kind) {
        Edit& last = m_undo.back();
        if (done.kind == EditKind::Typing && done.removed.isEmpty() &&
            last.at + last.inserted.size() == done.at && !done.inserted.contains(u'\n')) {
            last.inserted += done.inserted;
            return;
        }
        if (done.kind == EditKind::Backspace && done.at + done.removed.size() == last.at) {
            last.at = done.at;
            last.removed.prepend(done.removed);
            return;
        }
        if (done.kind == EditKind::Delete && done.at == last.at) {
            last.removed += done.removed;
            return;
        }
    }
    m_undo.push_back(std::move(done));
}

void SheetSourceView::insertTyped(const QString& text, EditKind kind) {
    const QString normal = SheetText::NormalBreaks(text);
    // What replaces a selection is its own undo step.
    if (SelLength() > 0)
        kind = EditKind::Other;
    edit(SelStart(), SelLength(), normal, kind);
}

// Deletes the selection, or else the text between the two positions.
void SheetSourceView::removeSelectionOr(qsizetype from, qsizetype to, EditKind kind) {
    // An empty range does nothing, so no undo step is recorded.
    if (SelLength() > 0) {
        edit(SelStart(), SelLength(), QString(), EditKind::Other);
        return;
    }
    if (to > from)
        edit(from, to - from, QString(), kind);
}

void SheetSourceView::Undo() {
    if (m_undo.empty())
        return;
    Edit last = std::move(m_undo.back());
    m_undo.pop_back();
    // Puts the removed text back where the inserted text was and restores the caret and anchor
    // from before the step. The text is marked modified even when undone back to how it was
    // loaded.
    applyReplace(last.at, last.inserted.size(), last.removed);
    m_anchor = last.anchorBefore;
    m_caret = last.caretBefore;
    m_redo.push_back(std::move(last));
    markEdited();
    ensureCaretVisible(false);
}

void SheetSourceView::Redo() {
    if (m_redo.empty())
        return;
    Edit next = std::move(m_redo.back());
    m_redo.pop_back();
    applyReplace(next.at, next.removed.size(), next.inserted);
    // After a redo the caret sits at the end of the reinserted text, as after the edit itself.
    m_anchor = m_caret = next.at + next.inserted.size();
    next.kind = EditKind::Other; // a redone step takes no typing after it
    m_undo.push_back(std::move(next));
    markEdited();
    ensureCaretVisible(false);
}

// The desktop's text ends its lines with LF alone.
QString SheetSourceView::clipboardText() const {
    // Return inserts CR LF, so line breaks in the view are turned into LF for the clipboard.
    return SelText().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void SheetSourceView::Copy() const {
    if (SelLength() > 0)
        QGuiApplication::clipboard()->setText(clipboardText());
}

void SheetSourceView::Cut() {
    if (SelLength() == 0)
        return;
    Copy();
    edit(SelStart(), SelLength(), QString(), EditKind::Other);
}

void SheetSourceView::Paste() {
    const QString text = QGuiApplication::clipboard()->text();
    if (!text.isEmpty())
        insertTyped(text, EditKind::Other);
}

// Also offers the whole text to the selection clipboard where the platform has one.
void SheetSourceView::SelectAll() {
    m_anchor = 0;
    m_caret = m_text.size();
    copyToSelectionClipboard();
    viewport()->update();
}

void SheetSourceView::copyToSelectionClipboard() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // supportsSelection is true only on systems with a separate selection clipboard, filled by
    // selecting and pasted by the middle button.
    if (clipboard->supportsSelection() && SelLength() > 0)
        clipboard->setText(clipboardText(), QClipboard::Selection);
}

// --- Keys -------------------------------------------------------------------

bool SheetSourceView::event(QEvent* event) {
    // Editing keys are the view's own, before any shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting a ShortcutOverride makes Qt deliver the key as a key press instead of firing a
        // window shortcut. Printable keys are claimed as well, so a shortcut on a bare letter
        // cannot swallow typing.
        auto* key = static_cast<QKeyEvent*>(event);
        for (QKeySequence::StandardKey own :
             {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo,
              QKeySequence::Redo, QKeySequence::SelectAll, QKeySequence::Delete, QKeySequence::Backspace,
              QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
              QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument,
              QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord}) {
            if (key->matches(own))
                return event->accept(), true;
        }
        if (TypesText(key))
            return event->accept(), true;
    }
    return QAbstractScrollArea::event(event);
}

// The table pairs each plain move with its Shift form, and the first entry that matches wins. Page
// moves go as many rows as the bar's page step; only vertical moves keep m_wantedX.
bool SheetSourceView::moveByKey(QKeyEvent* event) {
    struct Move {
        QKeySequence::StandardKey plain;
        QKeySequence::StandardKey extending;
        std::function<qsizetype()> to;
        bool vertical;
    };
    const int page = std::max(verticalScrollBar()->pageStep(), 1);
    const Move moves[] = {
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar,
         [&] { return previousPosition(m_caret, false); }, false},
        {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar,
         [&] { return nextPosition(m_caret, false); }, false},
        {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord,
         [&] { return previousPosition(m_caret, true); }, false},
        {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord,
         [&] { return nextPosition(m_caret, true); }, false},
        {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine,
         [&] { return verticalPosition(m_caret, -1); }, true},
        {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine,
         [&] { return verticalPosition(m_caret, 1); }, true},
        {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage,
         [&] { return verticalPosition(m_caret, -page); }, true},
        {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage,
         [&] { return verticalPosition(m_caret, page); }, true},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine,
         [&] { return displayLineStart(m_caret, false); }, false},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine,
         [&] { return displayLineStart(m_caret, true); }, false},
        {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument,
         [] { return qsizetype(0); }, false},
        {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, [&] { return m_text.size(); },
         false},
    };
    for (const Move& move : moves) {
        const bool extend = event->matches(move.extending);
        if (!extend && !event->matches(move.plain))
            continue;
        if (!move.vertical)
            m_wantedX = -1;
        // Left and Right without Shift first close a selection at its end.
        if (!extend && SelLength() > 0 &&
            (move.plain == QKeySequence::MoveToPreviousChar || move.plain == QKeySequence::MoveToNextChar)) {
            moveCaret(move.plain == QKeySequence::MoveToPreviousChar ? SelStart() : SelStart() + SelLength(),
                      false);
            return true;
        }
        // A move that extends the selection also offers it to the selection clipboard.
        moveCaret(move.to(), extend);
        if (extend)
            copyToSelectionClipboard();
        return true;
    }
    return false;
}

bool SheetSourceView::editByKey(QKeyEvent* event) {
    // The standard key sequences are tried before the raw Backspace, Return and Tab checks, and
    // printable text comes last. A Ctrl+Backspace that no standard sequence claims is therefore
    // not taken for a plain backspace.
    if (event->matches(QKeySequence::Undo))
        Undo();
    else if (event->matches(QKeySequence::Redo))
        Redo();
    else if (event->matches(QKeySequence::Copy))
        Copy();
    else if (event->matches(QKeySequence::Cut))
        Cut();
    else if (event->matches(QKeySequence::Paste))
        Paste();
    else if (event->matches(QKeySequence::SelectAll))
        SelectAll();
    else if (event->matches(QKeySequence::DeleteStartOfWord))
        removeSelectionOr(previousPosition(m_caret, true), m_caret, EditKind::Other);
    else if (event->matches(QKeySequence::DeleteEndOfWord))
        removeSelectionOr(m_caret, nextPosition(m_caret, true), EditKind::Other);
    else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & Qt::ControlModifier)) {
        // One character back, so that a letter's accent typed apart goes alone.
        qsizetype from = m_caret == m_text.lineStart(m_text.lineOf(m_caret))
                             ? previousPosition(m_caret, false)
                             : m_caret - 1;
        // A surrogate pair goes whole; a lone low surrogate goes alone.
        if (from > 0 && QChar::isLowSurrogate(m_text.text()[from].unicode()) &&
            QChar::isHighSurrogate(m_text.text()[from - 1].unicode()))
            --from;
        // At the start of the text from and the caret are both 0, so nothing is removed.
        removeSelectionOr(std::max<qsizetype>(from, 0), m_caret, EditKind::Backspace);
    } else if (event->matches(QKeySequence::Delete))
        removeSelectionOr(m_caret, nextPosition(m_caret, false), EditKind::Delete);
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        insertTyped(QStringLiteral("\r\n"), EditKind::Other);
    else if (event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ControlModifier))
        insertTyped(QStringLiteral("\t"));
    else if (TypesText(event))
        insertTyped(event->text());
    else
        return false;
    return true;
}

void SheetSourceView::keyPressEvent(QKeyEvent* event) {
    // Ignored keys go on to the parent widget.
    if (moveByKey(event) || editByKey(event))
        event->accept();
    else
        event->ignore();
}

void SheetSourceView::inputMethodEvent(QInputMethodEvent* event) {
    // Committed text is inserted first, moving the caret, so the new preedit is placed after it.
    if (!event->commitString().isEmpty())
        insertTyped(event->commitString());
    // What is being composed shows at the caret until it is committed.
    if (event->preeditString() != m_preedit) {
        m_preedit = event->preeditString();
        // The preedit is built into the cached layout of the caret's line, so every layout is
        // dropped.
        forgetLayouts();
        viewport()->update();
    }
    event->accept();
}

QVariant SheetSourceView::inputMethodQuery(Qt::InputMethodQuery query) const {
    // Input methods see only the caret's line as surrounding text, so positions are counted from
    // its start. An anchor on another line is reported at this line's nearer edge.
    const qsizetype line = m_text.lineOf(m_caret);
    const qsizetype start = m_text.lineStart(line);
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        // The caret box is in viewport coordinates and is shifted by the viewport's offset into
        // the widget's own coordinates.
        return caretRect().translated(viewport()->pos()).toRect();
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return int(m_caret - start);
    case Qt::ImAnchorPosition:
        return int(std::clamp(m_anchor, start, m_text.lineEnd(line)) - start);
    case Qt::ImSurroundingText:
        return m_text.lineText(line).toString();
    case Qt::ImCurrentSelection:
        return SelText();
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// --- Mouse ------------------------------------------------------------------

void SheetSourceView::mousePressEvent(QMouseEvent* event) {
    const qsizetype at = positionAt(event->position());
    // A middle click moves the caret to the click point, dropping any selection, and pastes the
    // selection clipboard there.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        const QString text = QGuiApplication::clipboard()->text(QClipboard::Selection);
        m_anchor = m_caret = at;
        if (!text.isEmpty())
            insertTyped(text, EditKind::Other);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_wantedX = -1;
    // m_selecting lets later mouse moves extend the selection until the button is released; Shift
    // on the press extends from the current anchor.
    m_selecting = true;
    m_lastMouse = event->position();
    moveCaret(at, event->modifiers() & Qt::ShiftModifier);
}

void SheetSourceView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_selecting || !(event->buttons() & Qt::LeftButton))
        return;
    m_lastMouse = event->position();
    // Dragging above or below the view starts a 50 ms timer that keeps scrolling while the mouse
    // stays still; coming back inside stops it.
    const bool outside = m_lastMouse.y() < 0 || m_lastMouse.y() > viewport()->height();
    if (outside && !m_autoScroll.isActive())
        m_autoScroll.start(50, this);
    else if (!outside)
        m_autoScroll.stop();
    moveCaret(positionAt(m_lastMouse), true);
}

void SheetSourceView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_selecting = false;
    m_autoScroll.stop();
    // The selection made by dragging goes to the selection clipboard once the drag ends.
    copyToSelectionClipboard();
}

void SheetSourceView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    selectWordAt(positionAt(event->position()));
    copyToSelectionClipboard();
}

void SheetSourceView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    restartBlink();
    viewport()->update();
}

void SheetSourceView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    m_blink.stop();
    m_caretShown = false;
    viewport()->update();
}

void SheetSourceView::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_blink.timerId()) {
        m_caretShown = !m_caretShown;
        viewport()->update();
    } else if (event->timerId() == m_autoScroll.timerId()) {
        // Each tick scrolls one row toward the mouse and then puts the caret under the last mouse
        // point, keeping the anchor. The caret is set directly instead of through moveCaret, whose
        // scrolling would work against this.
        scrollByRows(m_lastMouse.y() < 0 ? -1 : 1);
        m_caret = m_text.clamp(positionAt(m_lastMouse));
        viewport()->update();
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

} // namespace styleeditor
