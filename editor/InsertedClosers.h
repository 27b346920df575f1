#pragma once

#include <QChar>
#include <QTextCursor>
#include <vector>

class QTextDocument;

// The closing characters (a tag's ">", a value's closing double quote) that
// a completion wrote ahead of the caret. The user, typing on, types them too:
// typed right before its written twin, such a character steps over it
// instead of doubling it. Each is kept in step with the edits of its text
// and forgotten once used, deleted or replaced.
class InsertedClosers {
public:
    // The character at `position` (a position of the document) was written
    // ahead of the caret.
    void Add(QTextDocument& document, int position);
    // Whether `typed`, about to be typed at `position`, meets a character
    // written ahead there; that character is then forgotten.
    bool Take(const QTextDocument& document, int position, QChar typed);
    // Whether the character at `position` was written ahead.
    bool Holds(const QTextDocument& document, int position);
    void Clear() { m_closers.clear(); }

private:
    struct Closer {
        QTextCursor at;
        QChar character;
    };
    void forgetStale(const QTextDocument& document);

    std::vector<Closer> m_closers;
};
