/*
 * Turns the wizard's answers into text: an XML channel file for one kind of channel, and a
 * NetCaster subscription script with its link for the other. It also builds the help texts of the
 * wizard's pages. XmlText and XmlAttribute guard every typed text that goes into the channel file,
 * while script texts pass through MarkupEscape::ScriptLiteral. Finding where the script goes rests
 * on findTag, which matches a tag name only when no name character follows it, and on
 * modMain::TagCloseAt for the end of an opening tag. SubscriptionInsertion states both places as
 * one PageEdit against the unchanged page, and InsertSubscription applies that edit.
 */
#include "Dev/Plugins/ChannelWizard/ChannelMarkup.h"

#include "Dev/Plugins/common/MarkupEscape.h"
#include "core/TagText.h"

#include <QRegularExpression>
#include <limits>

namespace ChannelMarkup {

namespace {

// Every line the functions here write ends in CR LF, in the channel file and the script alike, and
// StandardPage converts the stored line ends to it.
const QString kLineEnd = QStringLiteral("\r\n");

QString number(std::int64_t value) {
    return QString::number(value);
}

// A value between the double quotes of a script's string literal.
QString literal(const QString& text) {
    return u'"' + MarkupEscape::ScriptLiteral(text) + u'"';
}

// The lines joined, each ending in CR LF.
QString lines(const QStringList& all) {
    // Example: {"a", "", "b"} gives "a\r\n\r\nb\r\n"; an empty string in the list becomes a blank
    // line, and the last line is ended too.
    QString text;
    for (const QString& line : all)
        text += line + kLineEnd;
    return text;
}

// Whether a character may continue a tag name, so that "<HEAD" is not found
// in "<HEADER".
bool continuesName(const QString& text, qsizetype at) {
    // Past the end counts as no continuation, so a tag name at the very end of the page still
    // matches.
    if (at >= text.size())
        return false;
    const QChar c = text[at];
    return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.' || c == u':';
}

// The first tag of that name (with its "<" or "</"), in any case; -1 when
// there is none.
qsizetype findTag(const QString& page, const QString& opening) {
    // The search resumes one character after each rejected hit. Example: in "<HEADER><HEAD>" the
    // hit at 0 is followed by "E" and rejected, and the hit at 8 is followed by ">" and returned.
    for (qsizetype at = page.indexOf(opening, 0, Qt::CaseInsensitive); at >= 0;
         at = page.indexOf(opening, at + 1, Qt::CaseInsensitive))
        if (!continuesName(page, at + opening.size()))
            return at;
    return -1;
}

// Where the script goes: before the closing head tag, else after the
// opening one (the start of the page when that tag never closes); -1 when
// the page has neither.
qsizetype headPosition(const QString& page) {
    // The closing tag is used even when an opening one comes earlier, so the script lands at the
    // end of the head's content.
    if (const qsizetype closing = findTag(page, QStringLiteral("</HEAD")); closing >= 0)
        return closing;
    const qsizetype opening = findTag(page, QStringLiteral("<HEAD"));
    if (opening < 0)
        return -1;
    // The script goes after the character TagCloseAt reports; when that result is negative, 0 puts
    // the script at the very start of the page.
    const qsizetype end = modMain::TagCloseAt(QStringView(page), opening);
    return end < 0 ? 0 : end + 1;
}

// Just after the whole opening body tag; -1 when there is none.
qsizetype bodyPosition(const QString& page) {
    const qsizetype opening = findTag(page, QStringLiteral("<BODY"));
    if (opening < 0)
        return -1;
    const qsizetype end = modMain::TagCloseAt(QStringView(page), opening);
    // Unlike the head, a body tag whose end is not found gives -1, so SubscriptionInsertion
    // reports NoBody.
    return end < 0 ? -1 : end + 1;
}

// Whether a character XML 1.0 allows in a document.
bool xmlCharacter(char32_t c) {
    // Surrogate code units D800 to DFFF, as well as FFFE and FFFF, fall in no range, so a lone
    // surrogate is refused; the range above FFFF is reached only through a character reference.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the reference that starts at `at` and that an XML reader
// takes without a document type: a character reference ("&#" and decimal
// digits, or "&#x" with a small x and hexadecimal digits) to an allowed
// character, or one of the five predefined entities ("&amp;", "&lt;",
// "&gt;", "&quot;", "&apos;"); 0 for anything else, which the "&" then
// shows as typed.
qsizetype referenceLength(const QString& text, qsizetype at) {
    // At most eight digits keep the value within what toUInt reads, since eight hexadecimal digits
    // reach FFFFFFFF at most. The entity names are matched with case, so "&AMP;" is not one.
    static const QRegularExpression reference(
        QStringLiteral("&(?:#([0-9]{1,8})|#x([0-9A-Fa-f]{1,8})|(amp|lt|gt|quot|apos));"));
    const QRegularExpressionMatch match = reference.match(text, at, QRegularExpression::NormalMatch,
                                                          QRegularExpression::AnchorAtOffsetMatchOption);
    if (!match.hasMatch())
        return 0;
    // A named entity needs no check of its code.
    if (match.hasCaptured(3))
        return match.capturedLength();
    const bool decimal = match.hasCaptured(1);
    // Example: "&#65;" reads 65 and keeps its length of 5; "&#0;" reads 0, which xmlCharacter
    // refuses, so 0 is returned and the "&" gets escaped.
    const std::uint32_t code =
        (decimal ? match.captured(1) : match.captured(2)).toUInt(nullptr, decimal ? 10 : 16);
    return xmlCharacter(code) ? match.capturedLength() : 0;
}

} // namespace

std::optional<std::int64_t> WholeNumber(const QString& text) {
    // [0-9] admits only ASCII digits. The sign and digits are joined again below because the
    // blanks around them lie outside the groups.
    static const QRegularExpression whole(QStringLiteral("^\\s*([+-]?)([0-9]+)\\s*$"));
    const QRegularExpressionMatch match = whole.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    // toLongLong fails on a value beyond 64 bits, which then gives nothing. Example: " +0012 "
    // joins to "+0012" and reads 12.
    const qlonglong value = (match.captured(1) + match.captured(2)).toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(value) : std::nullopt;
}

std::optional<std::int64_t> CacheBytes(const QString& kilobytes) {
    const std::optional<std::int64_t> kb = WholeNumber(kilobytes);
    // Bounding the KB count by max/1000 keeps the multiplication from overflowing. Example: "512"
    // gives 512000; negative counts down to -limit pass here too.
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 1000;
    if (!kb || *kb > limit || *kb < -limit)
        return std::nullopt;
    return *kb * 1000;
}

QString XmlText(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A valid pair is copied whole, both units, before xmlCharacter sees either half; only a
        // surrogate without its partner reaches the next test and is dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (!xmlCharacter(c.unicode())) {
            // No XML reader takes it, not even as a reference: it is left out.
            continue;
        } else if (c == u'<') {
            out += QStringLiteral("&lt;");
        } else if (c == u'&') {
            // A reference an XML reader knows is copied as typed; any other "&" becomes "&amp;".
            const qsizetype length = referenceLength(text, i);
            out += length ? text.mid(i, length) : QStringLiteral("&amp;");
            // Advancing by length - 1 lets the loop's ++i land just past the reference; for an
            // escaped "&" the length is 0 and nothing extra is skipped.
            i += std::max<qsizetype>(length - 1, 0);
        } else if (c == u'>' && out.endsWith(u"]]")) {
            // What is written counts: a character left out between the two
            // "]" would otherwise let them meet.
            out += QStringLiteral("&gt;");
        } else {
            out += c;
        }
    }
    return out;
}

QString XmlAttribute(const QString& value) {
    // XmlText has escaped the rest: only the quote that would end the value is left.
    return XmlText(value).replace(u'"', QStringLiteral("&quot;"));
}

QString ChannelFile(const Channel& channel, const QDate& startDate) {
    const auto logo = [](const QString& url, const char* style) {
        return QStringLiteral("\t<LOGO HREF=\"") + XmlAttribute(url) + QStringLiteral("\" STYLE=\"") +
               QLatin1String(style) + QStringLiteral("\" />");
    };
    // The list ends with an empty string, so a blank line separates the schedule from the items.
    QString text = lines({
        QStringLiteral("<?xml version=\"1.0\"?>"),
        QString(),
        QStringLiteral("<CHANNEL HREF=\"") + XmlAttribute(channel.url) + QStringLiteral("\" LEVEL=\"") +
            XmlAttribute(channel.level) + QStringLiteral("\">"),
        QString(),
        QStringLiteral("\t<TITLE>") + XmlText(channel.title) + QStringLiteral("</TITLE>"),
        QStringLiteral("\t<ABSTRACT>") + XmlText(channel.abstract) + QStringLiteral("</ABSTRACT>"),
        QString(),
        logo(channel.iconUrl, "icon"),
        logo(channel.imageUrl, "image"),
        logo(channel.wideImageUrl, "image-wide"),
        QString(),
        QStringLiteral("\t<SCHEDULE STARTDATE=\"") + startDate.toString(QStringLiteral("yyyy-MM-dd")) +
            QStringLiteral("\">"),
        QStringLiteral("\t\t<INTERVALTIME DAY=\"") + number(channel.intervalDays) + QStringLiteral("\" />"),
        QStringLiteral("\t\t<EARLIESTTIME HOUR=\"") + number(channel.earliestHour) + QStringLiteral("\" />"),
        QStringLiteral("\t\t<LATESTTIME HOUR=\"") + number(channel.latestHour) + QStringLiteral("\" />"),
        QStringLiteral("\t</SCHEDULE>"),
        QString(),
    });
    // Items are written in list order; an empty list leaves only the closing tag after the
    // schedule.
    for (const Item& item : channel.items)
        text += lines({
            QStringLiteral("\t<ITEM HREF=\"") + XmlAttribute(item.url) + QStringLiteral("\">"),
            QStringLiteral("\t\t<TITLE>") + XmlText(item.title) + QStringLiteral("</TITLE>"),
            QStringLiteral("\t\t<ABSTRACT>") + XmlText(item.abstract) + QStringLiteral("</ABSTRACT>"),
            QStringLiteral("\t</ITEM>"),
            QString(),
        });
    // The closing tag gets no CR LF, as the header states.
    return text + QStringLiteral("</CHANNEL>");
}

QString SubscriptionScript(const Subscription& s) {
    // Numbers are written with QString::number, so negative values keep their sign; the typed
    // texts pass through literal.
    return lines({
        QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript1.2\"><!-- Hide from old browsers"),
        QStringLiteral("function subscribe() {"),
        QStringLiteral("\tvar nc = components['netcaster'];"),
        QStringLiteral("\tvar chan = nc.getChannelObject();"),
        QString(),
        QStringLiteral("\t// Channel Description"),
        QStringLiteral("\tchan.url = ") + literal(s.url) + u';',
        QStringLiteral("\tchan.name = ") + literal(s.title) + u';',
        QStringLiteral("\tchan.desc = ") + literal(s.abstract) + u';',
        QString(),
        QStringLiteral("\t// Crawling and Scheduling"),
        QStringLiteral("\tchan.depth = ") + number(s.depth) + u';',
        QStringLiteral("\tchan.maxCacheSize = ") + number(s.cacheBytes) + u';',
        QStringLiteral("\tchan.intervalTime = ") + number(s.intervalMinutes) + u';',
        QString(),
        QStringLiteral("\t// Define Channel Window"),
        QStringLiteral("\tchan.leftHint = ") + number(s.left) + u';',
        QStringLiteral("\tchan.topHint = ") + number(s.top) + u';',
        QStringLiteral("\tchan.widthHint = ") + number(s.width) + u';',
        QStringLiteral("\tchan.heightHint = ") + number(s.height) + u';',
        QStringLiteral("\tchan.mode = ") + literal(s.mode) + u';',
        QString(),
        QStringLiteral("\t// Define Channel Window"),
        QStringLiteral("\tnc.addChannel(chan);"),
        QStringLiteral("}"),
        QStringLiteral("// --></SCRIPT>"),
    });
}

QString SubscribeLink() {
    return QStringLiteral("<A HREF=\"#\" onClick=\"subscribe();\">Add MyChannel Channel to NetCaster</A>");
}

QString StandardPage(const QString& stored) {
    // Line ends are replaced before the tab markers. Example: "<P> \n>>x" becomes "<P>\r\n\tx".
    return QString(stored)
        .replace(QStringLiteral(" \n"), kLineEnd)
        .replace(QStringLiteral(">>"), QStringLiteral("\t"));
}

SubscriptionEdit SubscriptionInsertion(const QString& page, const QString& script) {
    // The head is looked for first, so a page with neither tag reports NoHead.
    const qsizetype head = headPosition(page);
    if (head < 0)
        return {Insertion::NoHead, {}};
    const qsizetype body = bodyPosition(page);
    if (body < 0)
        return {Insertion::NoBody, {}};
    // Both places are those of the page as it stands, whichever comes first.
    return {Insertion::Done, PageEdit::Spanning(page, {{head, 0, script}, {body, 0, SubscribeLink()}})};
}

Inserted InsertSubscription(const QString& page, const QString& script) {
    const SubscriptionEdit inserted = SubscriptionInsertion(page, script);
    // On NoHead or NoBody the page comes back unchanged along with the outcome.
    return {inserted.outcome, inserted.outcome == Insertion::Done ? inserted.edit.AppliedTo(page) : page};
}

QString CrawlText(Kind kind) {
    // Each kind names its own level values: 0 and 1 for Internet Explorer, 1 and 2 for NetCaster.
    const bool ie = kind == Kind::InternetExplorer;
    return QStringLiteral("Browsers can crawl your site and cache child pages.  You can control how deep the "
                          "crawl is by the Level attribute.  A value of \"") +
           (ie ? u'0' : u'1') +
           QStringLiteral("\" (default) means that the browser should only cache the page specified by the "
                          "HRef attribute.  A value of \"") +
           (ie ? u'1' : u'2') +
           QStringLiteral("\" means that any page the top-level document links to will be cached as well.");
}

QString FinishedText(Kind kind) {
    const QString paragraph = kLineEnd + kLineEnd;
    const QString guide = QStringLiteral(
        "When a user clicks on the link, the channel will be added to their channel guide.  Generally, web "
        "developers use standard 'Add Channel' images within the anchor.  These images can be found on ");
    // Both kinds end with the shared guide sentence followed by their own site. Only the NetCaster
    // text embeds SubscribeLink, so it shows the same link that Finish inserts.
    if (kind == Kind::InternetExplorer)
        return QStringLiteral(
                   "Congratulations!  Your Internet Explorer channel is complete and ready to go.") +
               paragraph +
               QStringLiteral(
                   "When you press the Finish button, a new document will be created with all the "
                   "tags necessary to define your channel.  All you need to do is save that "
                   "document as a .CDF file and place it on the web.  Then, link to it from a page "
                   "on your web site:") +
               paragraph +
               QStringLiteral(
                   "<A HREF=\"http://www.example.com/mychannel.cdf\">Add MyChannel Channel to IE</A>") +
               paragraph + guide + QStringLiteral("Microsoft's web site (http://www.microsoft.com/).");
    return QStringLiteral("Congratulations!  Your NetCaster channel is complete and ready to go.") +
           paragraph +
           QStringLiteral("When you press the Finish button, JavaScript will be inserted into the current "
                          "document, which will create the channel when activated.  This script will be "
                          "called when the user clicks on a link:") +
           paragraph + SubscribeLink() + paragraph + guide +
           QStringLiteral("Netscape's web site (http://home.netscape.com/).");
}

} // namespace ChannelMarkup
