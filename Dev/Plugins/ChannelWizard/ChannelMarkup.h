#pragma once

#include "Dev/Plugins/common/PageEdit.h"

#include <QDate>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

// What the channel wizard makes without its window: the channel file of
// the one kind of channel, the subscription script and its link for the
// other, where they go into a page, and the texts the wizard shows.
namespace ChannelMarkup {

enum class Kind { InternetExplorer, NetCaster };

// One additional page of a channel file, its texts trimmed.
struct Item {
    QString url;
    QString title;
    QString abstract;
};

// The answers a channel file is made of: texts trimmed, the level as typed
// (trimmed), the schedule's numbers read.
struct Channel {
    QString url;
    QString title;
    QString abstract;
    QString level;
    std::int64_t intervalDays = 1;
    std::int64_t earliestHour = 0;
    std::int64_t latestHour = 12;
    QString iconUrl;
    QString imageUrl;
    QString wideImageUrl;
    QList<Item> items;
};

// The answers a subscription script is made of: texts trimmed, numbers read,
// the cache size already in bytes.
struct Subscription {
    QString url;
    QString title;
    QString abstract;
    std::int64_t depth = 1;
    std::int64_t cacheBytes = 512000;
    std::int64_t intervalMinutes = 1440;
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t width = 640;
    std::int64_t height = 480;
    QString mode;
};

// A whole number as typed: blanks around it, an optional sign, ASCII digits
// (leading zeros read as nothing: "007" is 7). Nothing for any other text,
// an empty one included, or a number beyond 64 bits.
std::optional<std::int64_t> WholeNumber(const QString& text);
// A cache size typed in KB as bytes (1000 to the KB); nothing when the text
// is no whole number or the bytes do not fit in 64 bits.
std::optional<std::int64_t> CacheBytes(const QString& kilobytes);

// Text between the channel file's tags, as an XML reader takes it: "<",
// the ">" of "]]>" and every "&" that starts no reference such a reader
// knows without a document type (a character reference, "&amp;", "&lt;",
// "&gt;", "&quot;", "&apos;") escaped; characters XML does not allow at all
// (control characters other than tab and line breaks, lone surrogates)
// left out.
QString XmlText(const QString& text);
// The same for a value between double quotes, with `"` escaped too.
QString XmlAttribute(const QString& value);

// The channel file: the declaration, the CHANNEL element with title,
// abstract, logos and schedule (starting on `startDate`), one ITEM per
// additional page and the closing tag without a line end; CR LF line ends.
QString ChannelFile(const Channel& channel, const QDate& startDate);

// The script that subscribes a browser to the channel: 26 lines, each
// ending in CR LF; the typed texts stand in string literals.
QString SubscriptionScript(const Subscription& subscription);
// The link that calls the script.
QString SubscribeLink();

// The host's standard page as it is stored (a blank and a line feed for a
// line end, ">>" for a tab) as a page with CR LF line ends and tabs.
QString StandardPage(const QString& stored);

enum class Insertion { Done, NoHead, NoBody };
struct SubscriptionEdit {
    Insertion outcome = Insertion::Done;
    PageEdit edit; // nothing to change when not Done
};
// The script at the end of the page's head (before "</HEAD", or after the
// opening head tag when there is no closing one) and the link right after
// the opening body tag, as one edit of the page; tag names in any case.
// Without a head tag or a whole opening body tag, the reason.
SubscriptionEdit SubscriptionInsertion(const QString& page, const QString& script);

struct Inserted {
    Insertion outcome = Insertion::Done;
    QString text; // the page with script and link; the page itself when not Done
};
// The page with that edit made.
Inserted InsertSubscription(const QString& page, const QString& script);

// The crawl help of each kind's crawling page.
QString CrawlText(Kind kind);
// What the last step says Finish will do.
QString FinishedText(Kind kind);

} // namespace ChannelMarkup
