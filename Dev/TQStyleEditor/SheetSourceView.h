#pragma once

#include "Dev/TQStyleEditor/SheetText.h"
#include "Dev/TQStyleEditor/StylePreview.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QTextLayout;
class QTextLine;

namespace styleeditor {

// The style-sheet editor's source view: the sheet's text as the writer
// writes it, the selected rule in bold, open to the user's typing.
//
// A sheet of ten megabytes has half a million lines. The view holds its text
// once and lays out only the lines on screen: lines wrap at the view's
// width, and the scroll bar counts lines of the text, not lines on screen.
// Positions count a line break as two characters (CR LF).
class SheetSourceView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit SheetSourceView(QWidget* parent = nullptr);
    ~SheetSourceView() override;

    // The whole text, line breaks as CR LF.
    QString Text() const { return m_text.text(); }
    QStringView text() const { return m_text.text(); }
    long TextLen() const { return long(m_text.size()); }
    // New text (any line breaks): the caret at the start, nothing bold,
    // nothing to undo, and no change of the user's.
    void SetText(QString text);
    // The same with text whose lines were found already (on another thread).
    void SetText(SheetText text);
    // Replaces a part of the text by the editor's own (CR LF breaks, no
    // break cut in two); otherwise as SetText, but the caret and the bold
    // text stay where they were.
    void ReplaceRange(qsizetype start, qsizetype length, const QString& with);
    // Replaces the whole text by one whose lines were found already, as
    // ReplaceRange would, the caret and the lines shown staying where they
    // were as far as the new text reaches; nothing is bold. Gives back the
    // old text, for the caller to free where it costs the window nothing.
    SheetText TakeText(SheetText text);

    long SelStart() const { return long(std::min(m_anchor, m_caret)); }
    long SelLength() const { return long(std::abs(m_caret - m_anchor)); }
    QString SelText() const;
    // Selects `length` characters from `start`, the caret at their end; when
    // the start is off screen, its line is scrolled to the top.
    void SetSelection(long start, long length);

    // The one stretch shown in bold, or none.
    void SetBoldRange(std::optional<TextRange> range);
    std::optional<TextRange> BoldRange() const { return m_bold; }
    // Whether the selection is all bold.
    bool SelBold() const;

    // Whether the user has changed the text since it was last set or saved.
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    void Undo();
    void Redo();
    void Cut();
    void Copy() const;
    void Paste();
    void SelectAll();

signals:
    // The user changed the text (typing, deleting, pasting, undo, redo).
    void TextEdited();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    enum class EditKind { Other, Typing, Backspace, Delete };
    struct Edit {
        qsizetype at = 0;
        QString removed;
        QString inserted;
        qsizetype anchorBefore = 0;
        qsizetype caretBefore = 0;
        EditKind kind = EditKind::Other;
    };

    // Lines of the text laid out at the view's width, made as they are shown.
    QTextLayout& layoutOf(qsizetype line) const;
    void forgetLayouts();
    qreal lineHeight(qsizetype line) const;
    qreal topMargin() const;
    // The rows of the first line shown that are scrolled past.
    int topRow() const;
    bool moreBelow() const;
    void scrollByRows(int rows);
    qsizetype firstLine() const;
    QPointF lineOrigin(qsizetype line) const;
    qsizetype positionAt(QPointF point) const;
    QRectF caretRect() const;
    qsizetype topShowing(qsizetype line, qreal used, qreal height) const;
    void updateScrollRange();

    void moveCaret(qsizetype position, bool keepAnchor);
    void ensureCaretVisible(bool toTop);
    int stepInLine(qsizetype line, int column, bool forward, bool words) const;
    qsizetype previousPosition(qsizetype position, bool words) const;
    qsizetype nextPosition(qsizetype position, bool words) const;
    qsizetype verticalPosition(qsizetype position, int displayLines);
    qsizetype displayLineStart(qsizetype position, bool end) const;
    QTextLine displayLineOf(qsizetype position) const;
    void selectWordAt(qsizetype position);
    bool moveByKey(QKeyEvent* event);
    bool editByKey(QKeyEvent* event);

    // A change the user made: recorded for undo, the caret after it.
    void edit(qsizetype at, qsizetype length, QString with, EditKind kind);
    void insertTyped(const QString& text, EditKind kind = EditKind::Typing);
    void removeSelectionOr(qsizetype from, qsizetype to, EditKind kind);
    void applyReplace(qsizetype at, qsizetype length, const QString& with);
    void record(Edit edit);
    void markEdited();
    void restartBlink();
    QString clipboardText() const;
    void copyToSelectionClipboard() const;

    SheetText m_text;
    qsizetype m_anchor = 0;
    qsizetype m_caret = 0;
    std::optional<TextRange> m_bold;
    // Text an input method is composing, not yet part of the text.
    QString m_preedit;
    bool m_modified = false;
    std::vector<Edit> m_undo;
    std::vector<Edit> m_redo;
    // The rows of the first line shown scrolled past: the scroll bar counts
    // lines, and a line taller than the view is gone through by its rows.
    int m_topRow = 0;
    // What the wheel turned short of a whole notch.
    int m_wheelAngle = 0;
    // Up and Down keep to the x where a run of them began.
    qreal m_wantedX = -1;
    bool m_caretShown = false;
    bool m_selecting = false;
    QBasicTimer m_blink;
    QBasicTimer m_autoScroll;
    QPointF m_lastMouse;
    mutable std::unordered_map<qsizetype, std::unique_ptr<QTextLayout>> m_layouts;
};

} // namespace styleeditor
