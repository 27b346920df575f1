#pragma once

#include <QString>

// The exchange file "~tqstyle.tmp" through which a caller hands the style
// editor one STYLE value and gets it back. The file is UTF-8 text, so that a
// value with characters beyond Windows-1252 (a font family, say) comes back
// as it went.
namespace styleeditor {

// The exchange file of this installation: in ProgramPath, where the callers
// write it.
QString ExchangeFilePath();

// The value as the editor shows it: every "; " becomes ";", then every ";"
// is followed by CR LF.
QString BlockFromExchange(const QString& value);

// The block as one line for the caller: every CR LF pair becomes a blank.
QString ExchangeFromBlock(const QString& block);

// The file's value. Bytes that are no UTF-8 are read as Windows-1252.
// Fails with platform::VbError: 53 for a missing file, 75 for one that is
// no regular file (a FIFO or folder), 70 for one that may not be read.
QString ReadExchangeFile(const QString& path);

// Writes the value to a new file that then replaces the old one (a link
// planted at the name is replaced, never followed), so that a failed write
// leaves the caller's value in place. Fails with
// platform::VbError 75 when the file cannot be written.
void WriteExchangeFile(const QString& path, const QString& value);

} // namespace styleeditor
