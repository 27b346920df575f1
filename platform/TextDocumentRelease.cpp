#include "platform/TextDocumentRelease.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QTimer>

namespace platform {

namespace {

// The blocks one piece takes out: a document of no more goes whole. Its
// cost is in its blocks (each with its layout), not in its characters; and
// a piece of whole blocks has the layout lay out nothing anew, where a
// piece of a long line would have it lay out what is left of that line.
constexpr int kBlocksAPiece = 500;

// The share of a loop turn the pieces take: the window's own work and
// paint keep the rest.
constexpr qint64 kTurnNs = 2'000'000;
constexpr int kNextTurnMs = 1;

bool Small(const QTextDocument& document) {
    return document.blockCount() <= kBlocksAPiece;
}

// Takes the last blocks out, the line break before them with them.
void TakeOutLastPiece(QTextDocument& document) {
    const QTextBlock first = document.findBlockByNumber(document.blockCount() - kBlocksAPiece);
    QTextCursor piece(&document);
    piece.setPosition(first.position() - 1);
    piece.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    piece.removeSelectedText();
}

} // namespace

TextDocumentRelease::TextDocumentRelease(QObject* application) : QObject(application) {}

TextDocumentRelease::~TextDocumentRelease() {
    // The application ends: its process follows.
    m_waiting.clear();
}

// The one on the window's thread, or none elsewhere or without an
// application: a document there goes at once.
TextDocumentRelease* TextDocumentRelease::instance() {
    static QPointer<TextDocumentRelease> release;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return nullptr;
    if (!release)
        release = new TextDocumentRelease(application);
    return release;
}

void TextDocumentRelease::LetGo(std::unique_ptr<QTextDocument> document) {
    if (!document)
        return;
    TextDocumentRelease* release = instance();
    if (!release || Small(*document))
        return; // freed here, at once
    release->take(document.release());
}

void TextDocumentRelease::take(QTextDocument* document) {
    // Pieces taken out are not kept to undo, and what was kept goes now.
    document->setUndoRedoEnabled(false);
    m_waiting.push_back(document);
    turnLater();
}

// On a timer, not posted at once: what the window has to do after the
// close (its new layout, its paint) comes first, in a turn of its own.
void TextDocumentRelease::turnLater() {
    if (!std::exchange(m_turnDue, true))
        QTimer::singleShot(kNextTurnMs, Qt::PreciseTimer, this, &TextDocumentRelease::turn);
}

void TextDocumentRelease::turn() {
    m_turnDue = false;
    QElapsedTimer since;
    since.start();
    while (!m_waiting.empty() && since.nsecsElapsed() < kTurnNs) {
        QTextDocument* document = m_waiting.front();
        if (Small(*document)) {
            m_waiting.pop_front();
            delete document;
        } else {
            TakeOutLastPiece(*document);
        }
    }
    if (!m_waiting.empty())
        turnLater();
}

} // namespace platform
