// The source editor's handling of change notices, the mouse in the text,
// dragging and dropping text, and the special-character bar.

#include "controls/IconResources.h"
#include "core/SubclassTable.h"
#include "core/modTooltips.h"
#include "editor/CharacterBar.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "platform/RichTextBox.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <algorithm>

using platform::RichTextBox;

namespace {

// Marks text dragged out of an editor's text box, with the box's address,
// so that a drop can tell the box's own text from text of anywhere else.
const QString kEditorDragFormat = QStringLiteral("application/x-tamvex-editor-drag");

QByteArray dragSourceId(const RichTextBox* box) {
    return QByteArray::number(reinterpret_cast<quintptr>(box));
}

// The text a drop offers; none for a list of files, which is no text to
// insert even where the data can give the names as text.
QString droppableText(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    const bool files = !urls.isEmpty() && std::all_of(urls.begin(), urls.end(),
                                                      [](const QUrl& url) { return url.isLocalFile(); });
    return files || !data.hasText() ? QString() : data.text();
}

} // namespace

// ---- change tracking ----

void RTFEditor::onChangeNotice(int message, int wParam, long cpMin, long cpMax) {
    m_changes.notice(message == RichTextBox::MsgSetCharFormat ? -1 : rtbText->LastChangeKind());
    const bool deletion = message == RichTextBox::MsgKeyDown && (wParam == 8 || wParam == 46);
    if (!deletion || !m_popupVisible)
        return;
    PopupWord word{m_popupStart, m_popupEnd};
    const bool open = PopupSurvivesDeletion(word, wParam == 8, SelStart(), static_cast<int>(cpMax - cpMin));
    m_popupEnd = word.end;
    if (!open)
        closePopup();
}

// ---- the mouse in the text ----

bool RTFEditor::textAreaEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return textMousePress(static_cast<QMouseEvent&>(*event));
    case QEvent::MouseMove:
        return textMouseMove(static_cast<QMouseEvent&>(*event));
    case QEvent::MouseButtonRelease:
        // After a drag the box never saw its end: its press is not to place the caret.
        m_dragArmed = false;
        return std::exchange(m_dragStarted, false);
    case QEvent::DragEnter:
    case QEvent::DragMove:
        return dragOver(static_cast<QDragMoveEvent&>(*event));
    case QEvent::Drop:
        return dropped(static_cast<QDropEvent&>(*event));
    default:
        return false;
    }
}

// A left press on the selected text arms a drag of it; a press elsewhere
// selects as usual.
bool RTFEditor::textMousePress(const QMouseEvent& event) {
    closePopup();
    if (event.button() != Qt::LeftButton)
        return false;
    const QTextCursor selection = rtbText->textCursor();
    const int at = rtbText->cursorForPosition(event.position().toPoint()).position();
    m_dragArmed = true;
    m_pressPosition = event.position().toPoint();
    m_pressOnSelection =
        selection.hasSelection() && at >= selection.selectionStart() && at < selection.selectionEnd();
    return false;
}

bool RTFEditor::textMouseMove(const QMouseEvent& event) {
    if (!m_dragArmed || !m_pressOnSelection || !(event.buttons() & Qt::LeftButton))
        return false;
    if ((event.position().toPoint() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance())
        startTextDrag();
    return true;
}

void RTFEditor::startTextDrag() {
    m_dragArmed = false;
    m_dragStarted = true;
    auto* data = new QMimeData;
    data->setText(selectionForOthers());
    data->setData(kEditorDragFormat, dragSourceId(rtbText));
    auto* drag = new QDrag(rtbText);
    drag->setMimeData(data);
    const QPixmap icon = controls::LoadIconResource(QStringLiteral("dragmove"));
    if (!icon.isNull())
        drag->setDragCursor(icon, Qt::MoveAction);
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

// ---- dropping ----

// Data without text cannot be dropped; text takes the box's own drop caret.
bool RTFEditor::dragOver(QDragMoveEvent& event) {
    if (!droppableText(*event.mimeData()).isEmpty() && !Locked())
        return false;
    event.setDropAction(Qt::IgnoreAction);
    event.ignore();
    return true;
}

bool RTFEditor::dropped(QDropEvent& event) {
    const QMimeData* data = event.mimeData();
    const QString text = droppableText(*data);
    if (text.isEmpty() || Locked()) {
        event.ignore();
        return true;
    }
    const int position = static_cast<int>(
        rtbText->ToCrlfPosition(rtbText->cursorForPosition(event.position().toPoint()).position()));
    const bool own = data->data(kEditorDragFormat) == dragSourceId(rtbText);
    const bool copy = !own || (event.modifiers() & Qt::ControlModifier);
    if (own)
        moveOrCopySelection(position, copy);
    else
        insertAt(position, text);
    // A move inside the box is already done here: no source deletes anything.
    event.setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
    event.accept();
    // The box's drop caret goes away with the drag.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(rtbText->viewport(), &leave);
    return true;
}

// The selection moves (or, copied, goes also) to the drop point; a move onto
// itself leaves the text as it is. A move is one edit, of the stretch from
// the selection to the drop point, so that one undo puts the text back where
// it was, never in neither place.
void RTFEditor::moveOrCopySelection(int dropPosition, bool copy) {
    const int start = SelStart();
    const int length = SelLength();
    const QString text = SelText();
    const bool ontoItself = dropPosition >= start && dropPosition <= start + length;
    if (text.isEmpty() || (!copy && ontoItself))
        return;
    if (copy) {
        insertAt(dropPosition, text);
        return;
    }
    const bool backward = dropPosition < start;
    const int from = backward ? dropPosition : start;
    const int to = backward ? start + length : dropPosition;
    const platform::SplitText all = rtbText->TextSplit();
    const std::u16string passed = backward ? all.copy(std::size_t(dropPosition), std::size_t(start))
                                           : all.copy(std::size_t(start + length), std::size_t(dropPosition));
    const QString between = QString::fromStdU16String(passed);
    SetSelection(from, to - from);
    InsertColoredText(backward ? text + between : between + text);
    SetSelStart(backward ? dropPosition + length : dropPosition);
}

void RTFEditor::insertAt(int position, const QString& text) {
    rtbText->SetSelStart(position);
    InsertTextBlock(text, QString(), false);
}

// ---- the special-character bar ----

bool RTFEditor::event(QEvent* event) {
    if (event->type() != modSubclass::MessageEvent::eventType())
        return QWidget::event(event);
    // The shared tooltip window asks for the text of the cell under the pointer.
    auto* message = static_cast<modSubclass::MessageEvent*>(event);
    if (message->msg == modSubclass::WM_NOTIFY)
        if (const clsSpecialCharacter* item = m_bar->Item(m_bar->HotCell()))
            modTooltips::SupplyTooltipText(message->lParam, item->Description);
    return true;
}

void RTFEditor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_bar->Image());
}

void RTFEditor::mouseMoveEvent(QMouseEvent* event) {
    m_bar->MouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void RTFEditor::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (const clsSpecialCharacter* item = m_bar->ButtonDown(event->button(), at.x(), at.y()))
        InsertTextBlock(item->CharacterCode, QString(), false);
}

void RTFEditor::mouseReleaseEvent(QMouseEvent* event) {
    m_bar->ButtonUp(event->position().toPoint().x(), event->position().toPoint().y());
}

void RTFEditor::leaveEvent(QEvent*) {
    m_bar->Leave();
}
