#include "editor/InsertedClosers.h"

#include <QTextDocument>
#include <algorithm>

void InsertedClosers::Add(QTextDocument& document, int position) {
    forgetStale(document);
    const QChar character = document.characterAt(position);
    if (character.isNull())
        return;
    QTextCursor at(&document);
    at.setPosition(position);
    m_closers.push_back({at, character});
}

bool InsertedClosers::Take(const QTextDocument& document, int position, QChar typed) {
    forgetStale(document);
    const auto found = std::find_if(m_closers.begin(), m_closers.end(), [&](const Closer& closer) {
        return closer.at.position() == position && closer.character == typed;
    });
    if (found == m_closers.end())
        return false;
    m_closers.erase(found);
    return true;
}

bool InsertedClosers::Holds(const QTextDocument& document, int position) {
    forgetStale(document);
    return std::any_of(m_closers.begin(), m_closers.end(),
                       [position](const Closer& closer) { return closer.at.position() == position; });
}

// A character no longer where it was written (deleted, replaced, or its
// document swapped out of the editor) is no longer one to step over.
void InsertedClosers::forgetStale(const QTextDocument& document) {
    std::erase_if(m_closers, [&document](const Closer& closer) {
        return closer.at.document() != &document ||
               document.characterAt(closer.at.position()) != closer.character;
    });
}
