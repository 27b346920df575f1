#include "Dev/TQFtp/MessageLog.h"

#include <QMetaObject>
#include <QTextCursor>
#include <QTextEdit>

namespace ftp {

namespace {

// Marks a log that has a scroll to its end waiting for the next turn of
// the event loop.
constexpr char ScrollPending[] = "tamvexScrollPending";

// Moving the log's own cursor and scrolling to it lay the document out up
// to its end, which costs more than a line of a small file's transfer: a
// run of lines added between two turns of the event loop scrolls once,
// when the window is next drawn. The text itself is in the log at once.
void scrollToEndLater(QTextEdit& log) {
    if (log.property(ScrollPending).toBool())
        return;
    log.setProperty(ScrollPending, true);
    QMetaObject::invokeMethod(
        &log,
        [&log] {
            log.setProperty(ScrollPending, false);
            log.moveCursor(QTextCursor::End);
            log.ensureCursorVisible();
        },
        Qt::QueuedConnection);
}

} // namespace

void AppendMessage(QTextEdit& log, const QString& message, QRgb color) {
    QTextCursor cursor(log.document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    format.setForeground(QColor::fromRgb(color));
    cursor.setCharFormat(format);
    const bool ended = message.endsWith(QLatin1String("\r\n"));
    cursor.insertText(ended ? message : message + QStringLiteral("\r\n"));
    scrollToEndLater(log);
}

} // namespace ftp
