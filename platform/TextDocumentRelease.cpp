#include "platform/TextDocumentRelease.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace platform {

namespace {

// What one piece takes out: a document this small goes whole. Freeing a
// block costs more than its characters do, so a piece is bounded by both.
constexpr int kBlocksAPiece = 500;
constexpr int kCharactersAPiece = 64 * 1024;

// The share of a loop turn the pieces take: the window's own work and
// paint keep the rest.
constexpr qint64 kTurnNs = 2'000'000;
constexpr int kNextTurnMs = 1;

bool Small(const QTextDocument& document) {
    return document.blockCount() <= kBlocksAPiece && document.characterCount() <= kCharactersAPiece;
}

// Takes the last piece of the text out, the line break before it with it.
void TakeOutLastPiece(QTextDocument& document) {
    const int end = document.characterCount() - 1;
    const QTextBlock first = document.findBlockByNumber(std::max(0, document.blockCount() - kBlocksAPiece));
    const int from = std::max({0, first.position() - 1, end - kCharactersAPiece});
    QTextCursor piece(&document);
    piece.setPosition(from);
    piece.setPosition(end, QTextCursor::KeepAnchor);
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
