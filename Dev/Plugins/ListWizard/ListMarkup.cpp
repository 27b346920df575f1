/*
 * Turns the list wizard's typed lines into list items and wraps them in the chosen list's tags.
 * ItemLines takes the lines one at a time through the caller's popLine and escapes each one as
 * text. BuildList then adds the UL, OL or DL tags, with TYPE and START attributes only where they
 * are given, or returns the items bare when no start and end tags are wanted.
 */
#include "Dev/Plugins/ListWizard/ListMarkup.h"

#include "Dev/Plugins/common/MarkupEscape.h"
#include "platform/VbConvert.h"

namespace ListMarkup {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// With no style there is no TYPE attribute at all; otherwise the value is escaped for double
// quotes.
QString StylePart(const QString& style) {
    if (style.isEmpty())
        return {};
    return QStringLiteral(" TYPE=\"") + MarkupEscape::QuotedValue(style) + u'"';
}

} // namespace

// Lines that escape to empty are skipped. The loop ends once what is left trims to empty. A
// definition item gives a DT line with the text and an empty DD line after it.
QString ItemLines(const QString& data, Kind kind, const PopLine& popLine) {
    QString rest = platform::VbTrim(data);
    QString lines;
    // At least one line is taken, so an empty box still runs the loop once.
    do {
        const QString line = MarkupEscape::Text(popLine(rest));
        if (line.isEmpty())
            continue;
        if (kind == Kind::Definition)
            lines += QStringLiteral("<DT>") + line + kCrLf + QStringLiteral("<DD>") + kCrLf;
        else
            lines += QStringLiteral("<LI>") + line + kCrLf;
    } while (!platform::VbTrim(rest).isEmpty());
    return lines;
}

QString BuildList(const Choice& choice, const QString& items) {
    // Without start and end tags the items come back exactly as given, whatever the kind.
    if (!choice.startEndTags)
        return items;
    switch (choice.kind) {
    case Kind::Unordered:
        return QStringLiteral("<UL") + StylePart(choice.style) + u'>' + kCrLf + items +
               QStringLiteral("</UL>") + kCrLf;
    case Kind::Ordered: {
        const QString start = platform::VbTrim(choice.start);
        // A start that trims to empty is left out; otherwise it is escaped as an attribute value.
        const QString startPart =
            start.isEmpty() ? QString() : QStringLiteral(" START=") + MarkupEscape::AttributeValue(start);
        return QStringLiteral("<OL") + StylePart(choice.style) + startPart + u'>' + kCrLf + items +
               QStringLiteral("</OL>") + kCrLf;
    }
    case Kind::Definition:
        break;
    }
    // Definition lists take no TYPE or START, so only the plain DL tags wrap the items.
    return QStringLiteral("<DL>") + kCrLf + items + QStringLiteral("</DL>") + kCrLf;
}

} // namespace ListMarkup
