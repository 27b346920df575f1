#include "Dev/TQFtp/MessageLog.h"

#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>

namespace ftp {

namespace {

// Lines added between two turns of the event loop go into the log as one
// edit: each line is in the document at once, but the log lays the run
// out, draws it and scrolls to its end only once, when window messages
// next run. Laid out one at a time, each line cost more than a small
// file's whole transfer.
class LineRun : public QObject {
public:
    explicit LineRun(QPlainTextEdit& log) : QObject(&log), m_log(log) { setObjectName(Name); }

    // Found by its name: the class has no meta-object of its own to be
    // told from the log's other children by. The last one found is kept,
    // as lines mostly go to one log; it goes with its log.
    static LineRun& of(QPlainTextEdit& log) {
        static QPointer<QObject> last;
        if (last && last->parent() == &log)
            return *static_cast<LineRun*>(last.data());
        auto* run = log.findChild<QObject*>(Name, Qt::FindDirectChildrenOnly);
        last = run ? run : new LineRun(log);
        return *static_cast<LineRun*>(last.data());
    }

    void insert(const QString& text, QRgb color) {
        // Lines come in only here: the cursor stays at the end as they go
        // in, and a cleared log leaves it at the start, which is the end.
        if (m_cursor.isNull() || m_cursor.document() != m_log.document()) {
            m_cursor = QTextCursor(m_log.document());
            m_cursor.movePosition(QTextCursor::End);
        }
        if (!m_open) {
            // The edit is the document's: it is closed on the document it
            // was opened on, should the log be given another one meanwhile.
            m_open = m_log.document();
            m_cursor.beginEditBlock();
            QMetaObject::invokeMethod(this, &LineRun::close, Qt::QueuedConnection);
        }
        if (!m_format.hasProperty(QTextFormat::ForegroundBrush) || m_color != color) {
            m_format.setForeground(QColor::fromRgb(color));
            m_color = color;
        }
        m_cursor.insertText(text, m_format);
    }

private:
    void close() {
        if (m_open)
            QTextCursor(m_open).endEditBlock();
        m_open = nullptr;
        m_log.moveCursor(QTextCursor::End);
        m_log.ensureCursorVisible();
    }

    static constexpr char Name[] = "tamvexLogLineRun";
    QPlainTextEdit& m_log;
    QPointer<QTextDocument> m_open; // the document holding the open edit
    QTextCursor m_cursor;
    QTextCharFormat m_format; // the colour of the last line
    QRgb m_color = 0;
};

} // namespace

void AppendMessage(QPlainTextEdit& log, const QString& message, QRgb color) {
    const bool ended = message.endsWith(QLatin1String("\r\n"));
    LineRun::of(log).insert(ended ? message : message + QStringLiteral("\r\n"), color);
}

} // namespace ftp
