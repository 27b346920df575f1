#pragma once

#include <QObject>
#include <deque>
#include <memory>

class QTextDocument;

namespace platform {

// Lets go of Qt text documents that nothing shows or edits any more.
//
// A large page's document freed at once (its blocks, each with its layout,
// and its undo steps) holds the window's thread for tens of milliseconds,
// and for far longer on a loaded machine. No other thread may free it:
// cursors and guarded pointers of the window's objects, Qt's own among them,
// may still name it, and are read and let go on the window's thread. So a
// document of few lines goes at once; one of many loses its lines a piece
// at a time from the end, a couple of milliseconds of each loop turn, and
// goes once few are left.
// A cursor still on it meanwhile keeps a place in what is left, and finds
// its document gone at the end, as with a document freed at once.
//
// Documents still waiting when the application ends are left to the end of
// the process, as the ending leaves the open ones.
class TextDocumentRelease : public QObject {
    Q_OBJECT
public:
    // Takes a document with no parent: its undo steps go at once, the rest
    // as said above.
    static void LetGo(std::unique_ptr<QTextDocument> document);

    ~TextDocumentRelease() override;

private:
    explicit TextDocumentRelease(QObject* application);
    static TextDocumentRelease* instance();
    void take(QTextDocument* document);
    void turnLater();
    void turn();

    std::deque<QTextDocument*> m_waiting; // owned, oldest first
    bool m_turnDue = false;
};

} // namespace platform
