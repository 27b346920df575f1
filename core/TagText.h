#pragma once

#include "core/TextHelpers.h"

#include <QString>

// Taking tag texts apart: the value of one attribute, the name and attribute
// part of a tag. The program's own data files are written as tags and are read
// with the same routines.
namespace modMain {

// The attribute style that marks a flag attribute (written as a bare name).
constexpr int AttrStyleFlag = 3;

// The value of AttrName in TagText: empty when it is not there, "[Specify]"
// for a flag attribute that is there. TagText comes back in normal form
// (blanks trimmed, line breaks and tabs as blanks, one blank in front) and,
// with Remove and the attribute found, without the attribute. A name matches
// only where it ends at a blank, "=", ">", "/" or the end of the text; a
// value in double or single quotes runs to the next quote of its kind, and an
// unquoted value stops before the ">" (or "/>") that closes the tag text.
QString GetAttributeValue(const QString& AttrName, QString& TagText, int AttrStyle, bool Remove = false);

// Splits the first tag of TagText: TagText becomes the inside of the tag,
// TagName its name in upper case, TagAttributes the text after the name, and
// IsContainer false for a tag closed by "/>". Without a "<" nothing changes.
void SplitTag(QString& TagText, QString& TagName, QString& TagAttributes, bool& IsContainer);

// The attribute part of a tag text, without the closing ">" or "/>".
QString GetTagAttributes(const QString& TagText);

// TrimBlanks (blanks only, both ends) comes from core/TextHelpers.h.

} // namespace modMain
