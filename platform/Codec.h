#pragma once

#include "platform/Charset.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform {

// Windows-1252, byte-exact: every byte decodes to one character and back.
// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the control characters of the same number, so a file that is
// not really Windows-1252 still survives a read and a write unchanged.
QString fromCp1252(QByteArrayView bytes);

// Characters without a Windows-1252 byte become "?"; *lossless (when given)
// tells whether every character had one.
QByteArray toCp1252(QStringView text, bool* lossless = nullptr);

// Windows-1252 bytes in which each character without a byte of its own is
// a numeric character reference ("&#20013;", one for a whole surrogate
// pair): an HTML page keeps its encoding and reads the same in every browser.
QByteArray toCp1252WithReferences(QStringView text);

// Whether every character of the text has a Windows-1252 byte.
bool fitsCp1252(QStringView text);

// The Windows-1252 byte of one character, or -1 when it has none.
int cp1252Byte(char16_t ch);

// The character of one Windows-1252 byte.
char16_t cp1252Char(unsigned char byte);

// Whether the bytes are valid UTF-8 (judged in steps, never decoded whole).
bool isValidUtf8(QByteArrayView bytes);

// How a document's bytes were read, so that saving writes them back alike:
// one value a document holds from its reading to its saving (kept copies
// note it too). Declared: the charset a text's own declaration names (a
// page's META, a style sheet's @charset; other than UTF-8 and Windows-1252),
// read through platform::WebCharset; the text says which, so it is written
// by modMain::EncodeKept, never by encodeText. Read so, it carries the forms
// its characters stood in where that charset has more than one.
class TextEncoding {
public:
    enum Form { Utf8, Utf8Bom, Cp1252, Utf16LeBom, Utf16BeBom, Utf16Le, Utf16Be, Declared };

    TextEncoding(Form form = Utf8) : m_form(form) {}
    // Read in a declared charset, its characters in `forms`.
    static TextEncoding declared(CharsetForms forms);

    operator Form() const { return m_form; }

    // The forms the characters were read in (written back so); none but
    // for Declared.
    const CharsetForms& forms() const { return m_forms; }

private:
    Form m_form;
    CharsetForms m_forms;
};

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Documents: UTF-16 when the bytes start with its byte order mark (either
// byte order) and come in whole pairs, or without a mark when they are
// UTF-16 as text of Latin letters is (every other byte NUL, no NUL
// character, no half of a pair alone); UTF-8 when the bytes are valid UTF-8
// (with or without a byte order mark), otherwise Windows-1252. The first mark
// is not part of the text; a second one is. Every way is exact, so
// encodeText gives the bytes back.
DecodedText decodeText(QByteArrayView bytes);

// The same, taking the bytes and giving their memory back as the text grows,
// so a large text never needs its bytes and itself whole at once.
DecodedText decodeTextConsuming(QByteArray&& bytes);

// The bytes of a text in the given encoding (the Bom encodings put the mark
// first). TextEncoding::Declared is refused (VbError 5): only the page knows
// its charset.
QByteArray encodeText(QStringView text, TextEncoding encoding);

// The text of a file's bytes, read as decodeText reads them. Bytes that
// read as no text (a NUL character in it: UTF-16 cut short, a binary file)
// fail with VbError 321 naming the file, so that nothing is ever edited and
// saved over it as a text it never held.
DecodedText decodeTextFile(QByteArrayView bytes, const QString& path);

// The text a file's bytes were read as by any reading (a page's, a style
// sheet's), refused with VbError 321 as decodeTextFile refuses it.
DecodedText textOfFile(DecodedText read, const QString& path);

} // namespace platform
