#include "Dev/TQFtp/MessageLog.h"

#include <QTextCursor>
#include <QTextEdit>

namespace ftp {

void AppendMessage(QTextEdit& log, const QString& message, QRgb color) {
    QTextCursor cursor(log.document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    format.setForeground(QColor::fromRgb(color));
    cursor.setCharFormat(format);
    const bool ended = message.endsWith(QLatin1String("\r\n"));
    cursor.insertText(ended ? message : message + QStringLiteral("\r\n"));
    log.setTextCursor(cursor);
    log.ensureCursorVisible();
}

} // namespace ftp
