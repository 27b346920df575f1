#pragma once

#include <QString>

// How the wizards put what the user typed into the markup they make, so
// that a quote or line break in a field never cuts the output short. Text
// between tags is not escaped: it keeps the markup the user typed.
namespace MarkupEscape {

// A value written between double quotes: every `"` becomes "&quot;".
QString QuotedValue(const QString& value);

// A value written after "=" without quotes of its own: left as it is
// unless it holds white space, a quote or apostrophe, "<", ">" or "=" (or
// is empty), in which case it is written between double quotes with
// QuotedValue.
QString AttributeValue(const QString& value);

// Text inside a script string literal between double or single quotes:
// "\" as "\\", `"` as `\"`, "'" as "\'", each line break (CR LF, CR or LF)
// as "\n", and "</" as "<\/" so that the literal cannot end its SCRIPT block.
QString ScriptLiteral(const QString& text);

} // namespace MarkupEscape
