#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace modMain {

// One attribute of a tag's text: where its name stands, where its value
// stands between its quotes (or bare; valueBegin -1 for a name written
// without "="), its quote (null for none) and the end of the attribute, past
// a closing quote.
struct TagAttributeSpan {
    qsizetype nameBegin = 0;
    qsizetype nameEnd = 0;
    qsizetype valueBegin = -1;
    qsizetype valueEnd = -1;
    QChar quote;
    qsizetype end = 0;
};

// The attributes of a tag text from its "<" to its ">" in the order written,
// as a browser reads them: the tag's name is stepped over; a name ends at a
// blank, "/", "=" or ">"; blanks may stand around "="; a value in double or
// single quotes runs to the same quote (one never closed, to the end of the
// text) and may hold ">"; an unquoted value ends at a blank or ">". The first
// ">" outside a value ends the attributes.
std::vector<TagAttributeSpan> TagAttributeSpans(QStringView tag);

} // namespace modMain
