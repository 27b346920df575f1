#pragma once

#include <QString>
#include <functional>

// The list wizard's markup: one item a line of the data text, wrapped in the
// start and end tags of an unordered, ordered or definition list.
namespace ListMarkup {

enum class Kind { Unordered, Ordered, Definition };

struct Choice {
    Kind kind = Kind::Unordered;
    // The TYPE value ("Disc", "I", ...); empty for the browser's own style.
    QString style;
    // The ordered list's start text as typed.
    QString start;
    bool startEndTags = true;
};

// Cuts the first item off the rest text (the text before the first CR LF,
// trimmed of blanks) and shortens the rest; the host's Plugin_PopItem.
using PopLine = std::function<QString(QString& rest)>;

// The item lines: "<LI>" and the line, or for a definition list "<DT>", the
// line and an empty "<DD>", each line ending in CR LF. Only CR LF separates
// items; empty lines are left out. A line is text, shown as typed.
QString ItemLines(const QString& data, Kind kind, const PopLine& popLine);

// The whole list: the item lines inside the list's start and end tags, or
// the item lines alone when startEndTags is off. The style and the start
// text cannot end their attribute early.
QString BuildList(const Choice& choice, const QString& items);

} // namespace ListMarkup
