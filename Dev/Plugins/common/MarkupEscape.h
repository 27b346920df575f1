#pragma once

#include <QString>

// How the wizards put what the user typed into the markup they make: typed
// text is text, so "&", "<" and ">" (and the quote that ends a value) are
// written as character references; the page then shows what was typed, and
// nothing typed can end a value or an element early or start a tag, an
// entity or a comment. Each function escapes whole, once: its result is
// never handed to another of them.
namespace MarkupEscape {

// Text between tags: "&" as "&amp;", "<" as "&lt;", ">" as "&gt;".
QString Text(const QString& text);

// A value written between double quotes: as Text, and every `"` as
// "&quot;".
QString QuotedValue(const QString& value);

// A value written after "=" without quotes of its own: as Text, unless it
// holds white space, a quote or apostrophe, "<", ">" or "=" (or is empty),
// in which case it is written between double quotes with QuotedValue.
QString AttributeValue(const QString& value);

// Text inside a script string literal between double or single quotes:
// "\" as "\\", `"` as `\"`, "'" as "\'", each line break (CR LF, CR or LF)
// as "\n", and "</" as "<\/" so that the literal cannot end its SCRIPT block.
QString ScriptLiteral(const QString& text);

} // namespace MarkupEscape
