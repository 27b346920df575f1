#pragma once

#include <QString>
#include <QStringView>

// Character references (&amp; &#22259; &#x56F3;) as a browser reads them in
// text and in attribute values, and attribute values written so that they
// read back as the same characters.
namespace modMain {

// The character reference at text[at] == '&': its length and the one or two
// characters it stands for, or 0 when the "&" stands for itself. In an
// attribute value a name without ";" before a letter, digit or "=" is plain
// text (a query string's "&copy=1" stays as written).
int CharacterReferenceAt(QStringView text, qsizetype at, bool inAttribute, char32_t& first, char32_t& second);

// The text with every character reference replaced by what it stands for.
QString DecodeCharacterReferences(QStringView text, bool inAttribute);

// A value as it goes between `quote`s (double or single): "&", "<" and the
// quote written as "&amp;", "&lt;" and "&quot;" or "&#39;", so that
// DecodeCharacterReferences gives the value back and nothing in it can end
// the value or start a tag.
QString EscapeAttributeValue(QStringView value, QChar quote = u'"');

} // namespace modMain
