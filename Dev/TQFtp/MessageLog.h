#pragma once

#include <QColor>
#include <QString>

class QPlainTextEdit;

// The FTP client's message log: every line in the colour of its kind.
namespace ftp {

// "COMMAND - ..." lines: what the client asks of the server.
inline constexpr QRgb kCommandColor = 0xff008000;
// "STATUS - ..." lines: progress and results.
inline constexpr QRgb kStatusColor = 0xff000080;
// "ERROR - ..." lines and the server's own replies.
inline constexpr QRgb kErrorColor = 0xff800000;

// Appends the message at the end of the log in that colour, followed by a
// line break unless it already ends with CR LF; the log scrolls to its end
// when window messages next run.
void AppendMessage(QPlainTextEdit& log, const QString& message, QRgb color);

} // namespace ftp
