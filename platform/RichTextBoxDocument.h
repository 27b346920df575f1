#pragma once

#include <QObject>
#include <memory>
#include <string>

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
    const std::u16string& crlfText() const { return m_crlf; }

    // Position conversions; a position on the LF of a line break maps to the line's end.
    qsizetype toCrlf(int qtPosition) const;
    int toQt(qsizetype crlfPosition) const;

    // A replacement of the whole text is built in a blank Qt document with this
    // one's settings but no layout yet: appending runs to a document that has
    // a layout costs twice as much at 10 MB and grows faster than the text.
    std::unique_ptr<QTextDocument> blankTextDocument() const;
    // Takes a document filled from blankTextDocument(), whose text with CR LF
    // breaks is `crlf`, in place of the current one and hands the old one
    // back for the caller to delete once no view shows it. Emits TextChanged
    // when the characters differ.
    std::unique_ptr<QTextDocument> adopt(std::unique_ptr<QTextDocument> filled, std::u16string crlf);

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
    void takeLayout();
    std::u16string buildCrlf() const;

    QTextDocument* m_doc;
    std::u16string m_crlf;
};

} // namespace platform
