/*
 * Records what a completion wrote ahead of the caret as closers, each a QTextCursor at its first
 * character plus its text, so the position follows edits made before it. Every public call first
 * runs forgetStale, which drops closers that sit in another document or whose text no longer
 * stands where their cursor is. Take and TakeEndTag erase the matching closer when the user types
 * it again; Holds only tests for one.
 */
#include "editor/InsertedClosers.h"

#include <QTextDocument>
#include <algorithm>

namespace {

// Whether `text` stands at `position` of the document, letters compared
// without regard to case when `anyCase`.
bool standsAt(const QTextDocument& document, int position, QStringView text, bool anyCase = false) {
    // A start before the document, as when more was typed before an end tag than the document
    // holds, never matches.
    if (position < 0)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar found = document.characterAt(position + int(i));
        if (found != text[i] && !(anyCase && found.toCaseFolded() == text[i].toCaseFolded()))
            return false;
    }
    return true;
}

} // namespace

void InsertedClosers::Add(QTextDocument& document, int position, int length) {
    forgetStale(document);
    QString text;
    for (int i = 0; i < length; ++i)
        text += document.characterAt(position + i);
    // An empty text, or one with a null character (read past the document's end), records nothing.
    if (text.isEmpty() || text.contains(QChar()))
        return;
    QTextCursor at(&document);
    at.setPosition(position);
    m_closers.push_back({at, text});
}

bool InsertedClosers::Take(const QTextDocument& document, int position, QChar typed) {
    forgetStale(document);
    const auto found = std::find_if(m_closers.begin(), m_closers.end(), [&](const Closer& closer) {
        // A QString equals a single QChar only when it is that one character, so only
        // one-character closers match here.
        return closer.at.position() == position && closer.text == typed;
    });
    if (found == m_closers.end())
        return false;
    m_closers.erase(found);
    return true;
}

int InsertedClosers::TakeEndTag(const QTextDocument& document, int position, QChar typed) {
    forgetStale(document);
    const auto found = std::find_if(m_closers.begin(), m_closers.end(), [&](const Closer& closer) {
        // The end tag without its last character: "</B>" gives "</B".
        const QStringView typedPart = QStringView(closer.text).chopped(1);
        return closer.text.size() > 1 && closer.at.position() == position && closer.text.back() == typed &&
               standsAt(document, position - int(typedPart.size()), typedPart, true);
    });
    if (found == m_closers.end())
        return 0;
    const int length = int(found->text.size());
    m_closers.erase(found);
    return length;
}

bool InsertedClosers::Holds(const QTextDocument& document, int position) {
    forgetStale(document);
    return std::any_of(m_closers.begin(), m_closers.end(),
                       [position](const Closer& closer) { return closer.at.position() == position; });
}

// A closer no longer where it was written (deleted, changed, or its document
// swapped out of the editor) is no longer one to step over.
void InsertedClosers::forgetStale(const QTextDocument& document) {
    std::erase_if(m_closers, [&document](const Closer& closer) {
        // Unlike TakeEndTag, this check compares case exactly, so a closer whose letters were
        // retyped in another case is dropped.
        return closer.at.document() != &document || !standsAt(document, closer.at.position(), closer.text);
    });
}
