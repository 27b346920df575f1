#include "controls/WholeCharacterCaret.h"

#include "platform/ApplicationFilter.h"
#include "platform/TextLimit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <optional>

namespace {

// What a key asks of the caret: one character forward or back, moving the
// caret, stretching the selection, or taking the character out.
struct Step {
    bool forward = true;
    bool select = false;
    bool remove = false;
};

std::optional<Step> stepOf(const QKeyEvent& key) {
    if (key.matches(QKeySequence::MoveToNextChar))
        return Step{true, false, false};
    if (key.matches(QKeySequence::MoveToPreviousChar))
        return Step{false, false, false};
    if (key.matches(QKeySequence::SelectNextChar))
        return Step{true, true, false};
    if (key.matches(QKeySequence::SelectPreviousChar))
        return Step{false, true, false};
    if (key.matches(QKeySequence::Delete))
        return Step{true, false, true};
    return std::nullopt;
}

// A step the box takes by its text's direction, right to left, is left to it.
bool leftToRight(const QWidget& box, const QString& text) {
    return box.layoutDirection() == Qt::LeftToRight && !text.isRightToLeft();
}

// Where the step from `at` lands: the toolkit's own step over the text
// around the caret (a layout of the stretch is enough to find it), kept to
// whole characters. -1 for a step of one unit, which the box takes itself.
qsizetype wholeStep(const QString& text, qsizetype at, bool forward) {
    constexpr qsizetype kAround = 64;
    const qsizetype from = std::max<qsizetype>(at - kAround, 0);
    QTextLayout stretch(text.mid(from, std::min(at + kAround, text.size()) - from));
    const int local = int(at - from);
    const qsizetype toolkit =
        from + (forward ? stretch.nextCursorPosition(local) : stretch.previousCursorPosition(local));
    const qsizetype step = platform::TextLimit::CaretStep(text, at, forward, toolkit);
    return std::abs(step - at) > 1 ? step : -1;
}

// Takes the step in a one-line box. A character to take out is selected,
// and the key goes on to the box, which takes the selection out its own way.
bool stepLine(QLineEdit& box, const Step& step) {
    const QString text = box.text();
    const int caret = box.cursorPosition();
    if (!leftToRight(box, text) || box.cursorMoveStyle() != Qt::LogicalMoveStyle ||
        (box.hasSelectedText() && !step.select) || (step.remove && box.isReadOnly()))
        return false;
    const qsizetype to = wholeStep(text, caret, step.forward);
    if (to < 0)
        return false;
    if (!step.select && !step.remove) {
        box.setCursorPosition(int(to));
        return true;
    }
    int anchor = caret;
    if (box.hasSelectedText())
        anchor = caret == box.selectionStart() ? box.selectionEnd() : box.selectionStart();
    box.setSelection(anchor, int(to) - anchor);
    return !step.remove;
}

// Takes the step in a many-line box, inside the caret's paragraph (a step
// across paragraphs goes over no character's parts), as stepLine does.
template <class Box> bool stepText(Box& box, const Step& step) {
    QTextCursor cursor = box.textCursor();
    const QTextBlock block = cursor.block();
    if (!leftToRight(box, block.text()) || block.textDirection() != Qt::LeftToRight ||
        (cursor.hasSelection() && !step.select) || (step.remove && box.isReadOnly()))
        return false;
    const qsizetype to = wholeStep(block.text(), cursor.position() - block.position(), step.forward);
    if (to < 0)
        return false;
    const bool keep = step.select || step.remove;
    cursor.setPosition(block.position() + int(to), keep ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    box.setTextCursor(cursor);
    return !step.remove;
}

} // namespace

void WholeCharacterCaret::Install() {
    platform::InstallApplicationFilterOnce<WholeCharacterCaret>(
        [](QObject* application) { return new WholeCharacterCaret(application); });
}

bool WholeCharacterCaret::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const std::optional<Step> step = stepOf(*static_cast<QKeyEvent*>(event));
    if (!step)
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(watched))
        return stepLine(*line, *step);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(watched))
        return stepText(*plain, *step);
    if (auto* rich = qobject_cast<QTextEdit*>(watched))
        return stepText(*rich, *step);
    return false;
}
