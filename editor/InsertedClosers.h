#pragma once

#include <QChar>
#include <QString>
#include <QTextCursor>
#include <vector>

class QTextDocument;

// What a completion wrote ahead of the caret to close what the user begins:
// a tag's ">", a value's closing double quote, an element's end tag. The
// user, typing on, types them too: typed right before its written twin, such
// a closer is stepped over instead of doubled. Each is kept in step with the
// edits of its text and forgotten once used, deleted or changed.
class InsertedClosers {
public:
    // The `length` characters at `position` (a position of the document)
    // were written ahead of the caret.
    void Add(QTextDocument& document, int position, int length = 1);
    // Whether `typed`, about to be typed at `position`, meets a one-character
    // closer written there; that closer is then forgotten.
    bool Take(const QTextDocument& document, int position, QChar typed);
    // The length of the end tag written at `position` when the text before
    // `position` and `typed` after it make that end tag again ("</b" typed
    // before "</B>", ">" about to be); letters compare without regard to
    // case. The end tag is then forgotten. 0 when there is none.
    int TakeEndTag(const QTextDocument& document, int position, QChar typed);
    // Whether a closer starts at `position`.
    bool Holds(const QTextDocument& document, int position);
    void Clear() { m_closers.clear(); }

private:
    struct Closer {
        QTextCursor at;
        QString text;
    };
    void forgetStale(const QTextDocument& document);

    std::vector<Closer> m_closers;
};
