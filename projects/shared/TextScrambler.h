#pragma once

#include <QString>
#include <cstdint>

// A keyed, reversible scrambling of short texts (the stored passwords of the
// remote servers), shared by the main program, the FTP client and the
// publishing plug-ins. It keeps the length (four more characters when
// salted) and works on the Windows-1252 codes of the characters; it hides a
// text from a glance, nothing more.
namespace modMain {

// Scrambles sText under Key (0 or more). Salted puts two salt characters
// before and two after the text, drawn afresh on each call. Every call
// replaces CipherSalt with four characters of its result. A negative key
// throws VbError 5 (invalid procedure call).
QString EncryptText(const QString& sText, std::int32_t Key, bool Salted);

// Restores what EncryptText made with the same Key and Salted. A negative
// key, or a salted text shorter than four characters, throws VbError 5.
QString DecryptText(const QString& sText, std::int32_t Key, bool Salted);

// The salt state: four characters, renewed by every EncryptText.
QString& CipherSalt();

} // namespace modMain
