#pragma once

#include <QString>

// The editor's side of the exchange file "~tqstyle.tmp" through which a
// caller hands it one STYLE value and gets it back (the file is read and
// written by StyleExchange, which the callers use too).
namespace styleeditor {

// The exchange file of this installation: in ProgramPath, where the callers
// write it.
QString ExchangeFilePath();

// The value as the editor shows it: every ";" that ends a declaration (not
// one inside a string, url(...) or comment) is followed by CR LF in place of
// the one blank after it.
QString BlockFromExchange(const QString& value);

// The block as one line for the caller: every CR LF pair becomes a blank,
// but one that a backslash escapes (in a string), which stays as it is.
QString ExchangeFromBlock(const QString& block);

} // namespace styleeditor
