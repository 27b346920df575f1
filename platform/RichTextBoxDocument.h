#pragma once

#include "platform/PendingLooks.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

class QTextCursor;
class QTextDocument;

namespace platform {

// One document of the rich-text box: the Qt text document (with its own undo
// stack) and a copy of its text with CR LF line breaks whose indices are the
// box's positions. The copy is kept exact by applying only the delta of each
// change, so reading the whole text costs nothing; a change of look alone
// leaves it untouched and raises no TextChanged.
class RichTextBoxDocument : public QObject {
    Q_OBJECT
public:
    explicit RichTextBoxDocument(QObject* parent = nullptr);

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
    // change back until its end.
    void expectInsertion(const QString& text);
    const std::u16string& crlfText() const { return m_crlf; }

    // Position conversions; a position on the LF of a line break maps to the line's end.
    qsizetype toCrlf(int qtPosition) const;
    int toQt(qsizetype crlfPosition) const;

    // Replaces the whole text: `fill` writes `text` (line breaks "\n", no
    // other paragraph break) into the emptied document, undo off, in one edit
    // block. The copy is written from `text` over its old self instead of
    // being read back (a large fresh buffer costs more in page faults than
    // the copying). Pending looks are dropped. Emits TextChanged when the
    // characters differ.
    void replaceAll(QStringView text, const std::function<void(QTextCursor&)>& fill);

    // Runs whose looks are laid on later: the range asked for at once, the
    // rest in idle chunks. Dropped when the whole text is replaced.
    void setPendingLooks(std::vector<PendingLooks::Run> runs, std::vector<QTextCharFormat> looks);
    bool hasPendingLooks() const { return !m_pending.empty(); }
    // Lays on the pending looks that touch [from, to) (Qt positions).
    void applyPendingLooks(int from, int to);
    void applyAllPendingLooks();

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
    void onContentsChange(int position, int removed, int added);
    void applyIdleChunk();
    template <class F> void withoutUndoSteps(F apply);
    bool takeCrlf(QStringView text);
    std::u16string buildCrlf() const;
    void reserveFor(std::size_t size);

    QTextDocument* m_doc;
    std::u16string m_crlf;
    bool m_replacing = false;
    bool m_layingLooks = false;
    std::u16string m_expected;
    std::u16string m_expectedShown;
    PendingLooks m_pending;
    QTimer m_idle;
};

} // namespace platform
