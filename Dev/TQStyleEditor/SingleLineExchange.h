#pragma once

#include <QString>

// The editor's side of the exchange file "~tqstyle.tmp" through which a
// caller hands it one STYLE value and gets it back (the file is read and
// written by StyleExchange, which the callers use too).
namespace styleeditor {

// The exchange file of this installation: in ProgramPath, where the callers
// write it.
QString ExchangeFilePath();

// The value as the editor shows it: every "; " becomes ";", then every ";"
// is followed by CR LF.
QString BlockFromExchange(const QString& value);

// The block as one line for the caller: every CR LF pair becomes a blank.
QString ExchangeFromBlock(const QString& block);

} // namespace styleeditor
