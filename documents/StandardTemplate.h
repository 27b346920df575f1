#pragma once

#include <QString>

// The page skeleton a new document may start from.
namespace StandardTemplate {

// The text that asks for the standard template in place of a template
// file's path.
QString Marker();

// The skeleton as document text: CR LF line ends (the last line too) and
// tabs where the stored text has ">>".
QString Text();

// Where the caret goes in it: the start of the empty line after "<BODY>".
constexpr int CaretOffset = 107;

} // namespace StandardTemplate
