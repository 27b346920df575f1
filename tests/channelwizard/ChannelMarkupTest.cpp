// The channel wizard's markup without its window: numbers as typed, the
// escapes of the channel file, where the script and link go into a page,
// and what tidy says of both outputs.
#include "Dev/Plugins/ChannelWizard/ChannelMarkup.h"

#include "platform/Resources.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TidyCheck.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

using namespace ChannelMarkup;

// Built once from a default Subscription, so every insertion case below compares against the same
// script text and only the places it lands differ.
const QString kScript = SubscriptionScript({});

// WholeNumber trims the outer spaces and takes an optional sign and ASCII digits, with leading
// zeros allowed. Anything else gives no value: blanks, inner spaces, fractions, exponents,
// trailing words, non-ASCII digits and anything past the int64 range.
TEST(ChannelMarkup, WholeNumbersAreReadAsTypedAndAnythingElseIsNone) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> number;
    };
    // The last two rows mark the int64 edge: 9223372036854775807 is read, and one more is refused
    // rather than wrapped.
    const Case cases[] = {
        {"007", 7},
        {" 12 ", 12},
        {"-3", -3},
        {"+4", 4},
        {"0", 0},
        {"", {}},
        {"  ", {}},
        {"abc", {}},
        {"1 day", {}},
        {"2.5", {}},
        {"12abc", {}},
        {"1e3", {}},
        {"- 3", {}},
        {"\u0663", {}}, // an Arabic-Indic three
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", {}},
    };
    // The typed text is streamed with each failure so the failing row can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(WholeNumber(QString::fromUtf8(c.text)), c.number) << c.text;
}

// CacheBytes multiplies the kilobyte count by 1000 in 64 bits: "512" gives 512000, and "4294968"
// gives 4294968000, which is past 2^32 = 4294967296.
TEST(ChannelMarkup, TheCacheSizeIsKilobytesTimesAThousandInSixtyFourBits) {
    EXPECT_EQ(CacheBytes("512"), 512000);
    // Beyond 32 bits it is still the right number.
    EXPECT_EQ(CacheBytes("4294968"), std::int64_t(4294968000));
    // 9223372036854775 × 1000 = 9223372036854775000, still at or under INT64_MAX (…5807).
    EXPECT_EQ(CacheBytes("9223372036854775"), std::int64_t(9223372036854775000));
    // 9223372036854776 × 1000 = 9223372036854776000 passes INT64_MAX, so the product is refused,
    // not wrapped.
    EXPECT_EQ(CacheBytes("9223372036854776"), std::nullopt);
    EXPECT_EQ(CacheBytes("big"), std::nullopt);
}

// Each typed value goes through both escapers. Text content escapes "<" and "&", and ">" only
// after "]]". An attribute also escapes the double quote. Both keep only the references an XML
// reader resolves without a document type, and both drop control characters other than tab.
TEST(ChannelMarkup, TheChannelFileEscapesWhatWouldBreakItAndKeepsReferences) {
    struct Case {
        const char* typed;
        const char* text;
        const char* attribute;
    };
    // Columns are typed input, expected element text and expected attribute value. They differ
    // only where a double quote appears.
    const Case cases[] = {
        {"a<b>c", "a&lt;b>c", "a&lt;b>c"},
        {"say \"hi\"", "say \"hi\"", "say &quot;hi&quot;"},
        {"Tom & Jerry", "Tom &amp; Jerry", "Tom &amp; Jerry"},
        {"a&b;c&", "a&amp;b;c&amp;", "a&amp;b;c&amp;"},
        {"&amp; &#38; &#x26; &apos;", "&amp; &#38; &#x26; &apos;", "&amp; &#38; &#x26; &apos;"},
        // Without a document type an XML reader knows no HTML entity, and
        // no reference may name a character XML does not allow.
        {"&eacute; &nbsp;", "&amp;eacute; &amp;nbsp;", "&amp;eacute; &amp;nbsp;"},
        {"&#0; &#x1F; &#x110000;", "&amp;#0; &amp;#x1F; &amp;#x110000;",
         "&amp;#0; &amp;#x1F; &amp;#x110000;"},
        {"a\x01"
         "b\x0B"
         "\x1F"
         "c\td",
         "abc\td", "abc\td"},
        {"&#xZZ; &#; &1x;", "&amp;#xZZ; &amp;#; &amp;1x;", "&amp;#xZZ; &amp;#; &amp;1x;"},
        {"x]]>y", "x]]&gt;y", "x]]&gt;y"},
        // A character left out does not let two "]" meet before a ">".
        {"x]\x01]>y", "x]]&gt;y", "x]]&gt;y"},
        // A hexadecimal reference is "&#x" with a small x.
        {"&#X41; &#x41;", "&amp;#X41; &#x41;", "&amp;#X41; &#x41;"},
    };
    // Both escapers run on the same typed string, so one failing row reports both outputs.
    for (const Case& c : cases) {
        EXPECT_EQ(XmlText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.text)) << c.typed;
        EXPECT_EQ(XmlAttribute(QString::fromUtf8(c.typed)), QString::fromUtf8(c.attribute)) << c.typed;
    }
}

// Resource string 7 is turned into the page that the script-insertion cases and the window tests
// start from. The whole expected text pins its CRLF line ends and tab indents.
TEST(ChannelMarkup, TheStoredStandardPageBecomesTheTemplate) {
    EXPECT_EQ(
        StandardPage(platform::LoadResString(7)),
        "<!DOCTYPE html>\r\n<HTML>\r\n<HEAD>\r\n\t<META CHARSET=\"utf-8\">\r\n\t<TITLE>Document "
        "Title</TITLE>\r\n"
        "</HEAD>\r\n<BODY>\r\n\r\n<!-- This is the body of your document -->\r\n<H2>Page Header</H2>\r\n"
        "<P>Start your document here.</P>\r\n\r\n</BODY>\r\n</HTML>\r\n");
}

// InsertSubscription puts the script just before "</HEAD>", or just after the head start tag when
// there is no end tag. It puts the link just after the body start tag's ">". When either is
// missing, it reports NoHead or NoBody and returns the page unchanged.
TEST(ChannelMarkup, TheScriptGoesAtTheEndOfTheHeadAndTheLinkAfterTheBodyTag) {
    const QString link = SubscribeLink();
    struct Case {
        const char* name;
        QString page;
        Insertion outcome;
        QString expected;
    };
    // The standard page from resource 7 is the first case. Its expected output is the same page
    // with the script before "</HEAD>" and the link after "<BODY>".
    const QString standard = StandardPage(platform::LoadResString(7));
    // Each case names the page, the outcome expected and the text expected. On NoHead and NoBody
    // the expected text is the input unchanged.
    const Case cases[] = {
        {"standard page", standard, Insertion::Done,
         "<!DOCTYPE html>\r\n<HTML>\r\n<HEAD>\r\n\t<META CHARSET=\"utf-8\">\r\n\t<TITLE>Document "
         "Title</TITLE>\r\n" +
             kScript + "</HEAD>\r\n<BODY>" + link +
             "\r\n\r\n<!-- This is the body of your document -->\r\n<H2>Page Header</H2>\r\n"
             "<P>Start your document here.</P>\r\n\r\n</BODY>\r\n</HTML>\r\n"},
        {"lower case, body attributes",
         "<html><head><title>t</title></head>\n<body bgcolor=\"white\" "
         "onload=\"go()\">\n<p>x</p></body></html>",
         Insertion::Done,
         "<html><head><title>t</title>" + kScript + "</head>\n<body bgcolor=\"white\" onload=\"go()\">" +
             link + "\n<p>x</p></body></html>"},
        {"head start tag only", "<HTML><HEAD lang=\"en\"><TITLE>t</TITLE><BODY>x</BODY></HTML>",
         Insertion::Done,
         "<HTML><HEAD lang=\"en\">" + kScript + "<TITLE>t</TITLE><BODY>" + link + "x</BODY></HTML>"},
        {"head start tag never closed", "<HTML><HEAD", Insertion::NoBody, "<HTML><HEAD"},
        {"no head", "<HTML><BODY>x</BODY></HTML>", Insertion::NoHead, "<HTML><BODY>x</BODY></HTML>"},
        {"a header is no head", "<HTML><BODY><HEADER>x</HEADER></BODY></HTML>", Insertion::NoHead,
         "<HTML><BODY><HEADER>x</HEADER></BODY></HTML>"},
        {"no body", "<HTML><HEAD></HEAD>x</HTML>", Insertion::NoBody, "<HTML><HEAD></HEAD>x</HTML>"},
        {"body tag not closed", "<HTML><HEAD></HEAD><BODY", Insertion::NoBody, "<HTML><HEAD></HEAD><BODY"},
        {"a bodyguard is no body", "<HTML><HEAD></HEAD><BODYGUARD>", Insertion::NoBody,
         "<HTML><HEAD></HEAD><BODYGUARD>"},
        // Both places are found before either insertion, and each insertion
        // lands where it was meant to, whichever comes first.
        {"body before head", "<BODY>a</BODY><HEAD><TITLE>t</TITLE></HEAD>", Insertion::Done,
         "<BODY>" + link + "a</BODY><HEAD><TITLE>t</TITLE>" + kScript + "</HEAD>"},
        {"head start tag with no end", "<HEAD <BODY>x", Insertion::Done,
         "<HEAD <BODY>" + kScript + link + "x"},
        // A ">" inside a quoted value does not end the tag.
        {"quoted greater-than signs", "<HEAD title=\"a > b\"></HEAD><BODY onload=\"if (a > b) go()\">x",
         Insertion::Done,
         "<HEAD title=\"a > b\">" + kScript + "</HEAD><BODY onload=\"if (a > b) go()\">" + link + "x"},
    };
    // The name goes with each failure, since the outcome and the text are checked separately.
    for (const Case& c : cases) {
        const Inserted inserted = InsertSubscription(c.page, kScript);
        EXPECT_EQ(inserted.outcome, c.outcome) << c.name;
        EXPECT_EQ(inserted.text, c.expected) << c.name;
    }
}

// Every free-text field and item gets the hostile text, and tidy must report nothing about the
// resulting channel file.
TEST(ChannelMarkup, HostileAnswersKeepTheChannelFileWellFormed) {
    const QString hostile = testenv::kHostileText;
    // Addresses are typed into one-line fields.
    const QString url = QString(hostile).replace("\r\n", " ");
    // Addresses fill the HREF-like fields, and the hostile text fills the title, abstract and
    // other text fields. Level 1, 0 and 12 are the numeric fields, and the item list starts empty.
    Channel channel{url, hostile, hostile, hostile, 1, 0, 12, url, url, url, {}};
    // One hostile item and one plain item, so both a hard-to-escape item and an ordinary one are
    // written.
    channel.items = {{url, hostile, hostile}, {"a.html", "A", "B"}};
    // The date is fixed so the file's schedule start date doesn't depend on the day the test runs.
    const QString file = ChannelFile(channel, QDate(2004, 3, 1));
    // An empty string means tidy found no problem in the XML.
    EXPECT_EQ(testenv::TidyXmlMessages(file).toStdString(), "");
    // The HREF shows the attribute rules on the hostile text: the double quote becomes &quot;, "<"
    // becomes &lt;, "&" becomes &amp;, and the apostrophe, ">" and backslash are left as typed.
    EXPECT_TRUE(file.contains("<CHANNEL HREF=\"a&quot;b'c&lt;d>e&amp;f\\g h&lt;/SCRIPT>i\" LEVEL=\"a&quot;b"))
        << file.toStdString();
    // A default Channel, with empty strings and no items, must also give well-formed XML.
    EXPECT_EQ(testenv::TidyXmlMessages(ChannelFile({}, QDate(2026, 12, 31))).toStdString(), "");
}

// Runs a program with the text on its standard input: its exit code and
// what it wrote (standard output, then standard error).
std::pair<int, QString> runOn(const QString& program, const QStringList& arguments, const QString& input) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Forces Python to write UTF-8 whatever the locale, so the fromUtf8 below decodes non-ASCII
    // titles correctly.
    environment.insert("PYTHONIOENCODING", "utf-8");
    process.setProcessEnvironment(environment);
    // A process that can't start, or that times out, is reported with exit code -1 and a message.
    // That never equals a real exit code of 0.
    process.start(program, arguments);
    if (!process.waitForStarted(testenv::kWaitMs))
        return {-1, program + " could not be started"};
    process.write(input.toUtf8());
    // Closing stdin gives the child end-of-file. Without it, a reader that reads all of stdin
    // would wait until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(testenv::kWaitMs))
        return {-1, program + " did not finish"};
    // Output and error are joined, so a reader's complaint shows up in the failure message and in
    // the empty-output check.
    return {process.exitCode(),
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())};
}

// What Python's XML reader finds in a channel file: the root's name, its
// HREF, its TITLE and its first item's TITLE, one a line (line breaks in
// values as "|").
const char* const kReadChannel = R"(import sys, xml.etree.ElementTree as E
root = E.fromstring(sys.stdin.buffer.read())
for value in (root.tag, root.get('HREF'), root.findtext('TITLE'), root.findtext('ITEM/TITLE')):
    print(value.replace('\n', '|'))
)";

// Each typed value goes into every text and address field. xmllint must accept the file silently,
// and Python's ElementTree must give back the root, the HREF and both titles exactly as expected.
TEST(ChannelMarkup, XmlReadersTakeTheChannelFileAndItsValuesAsTyped) {
    struct Case {
        const char* name;
        QString typed;
        QString read; // the title as the reader gives it back
    };
    // The read column is what the reader should return. Unknown or invalid references come back
    // literally because their "&" was escaped. Known ones resolve. Dropped characters, such as
    // controls, 0xFFFE and lone surrogates, simply vanish.
    const Case cases[] = {
        {"hostile", testenv::kHostileText, "a\"b'c<d>e&f\\g|h</SCRIPT>i"},
        {"HTML entity", "caf&eacute; &nbsp;", "caf&eacute; &nbsp;"},
        {"references XML knows", "&amp;&lt;&#65;&#x42;", "&<AB"},
        {"references to no character", "&#0;&#xD800;&#x110000;", "&#0;&#xD800;&#x110000;"},
        {"control characters", QString("a") + QChar(1) + "b" + QChar(0x1B) + QChar(0xFFFE) + "c", "abc"},
        {"lone surrogate", QString("x") + QChar(0xD800) + "y" + QChar(0xDC00), "xy"},
        {"section end and comment", "]]> <!-- --> <?pi?> <![CDATA[x]]>", "]]> <!-- --> <?pi?> <![CDATA[x]]>"},
        {"beyond ASCII", QString::fromUtf8("Zürich \xF0\x9F\x98\x80"),
         QString::fromUtf8("Zürich \xF0\x9F\x98\x80")},
    };
    for (const Case& c : cases) {
        // Addresses are one-line fields, so CRLF becomes a space here, matching what the href
        // comparison expects below.
        const QString url = QString(c.typed).replace("\r\n", " ");
        // Fields run in the Channel aggregate order: url, title, abstract, a third text field, the
        // three numbers, three more addresses, then one item.
        Channel channel{url, c.typed, c.typed, c.typed, 1, 0, 12, url, url, url, {{url, c.typed, c.typed}}};
        const QString file = ChannelFile(channel, QDate(2004, 3, 1));
        // The file must start with the XML declaration and CRLF before any reader sees it.
        EXPECT_TRUE(file.startsWith("<?xml version=\"1.0\"?>\r\n")) << c.name;
        // "-" makes xmllint read stdin. --noout means it prints only problems, so a well-formed
        // file gives exit 0 and no text.
        const auto [lintCode, lint] = runOn("xmllint", {"--noout", "-"}, file);
        EXPECT_EQ(lintCode, 0) << c.name << ": " << lint.toStdString();
        EXPECT_EQ(lint.toStdString(), "") << c.name;
        // ASSERT stops this case on a parse failure, since the printed values would be
        // meaningless.
        const auto [pythonCode, read] = runOn("/usr/bin/python3", {"-c", kReadChannel}, file);
        ASSERT_EQ(pythonCode, 0) << c.name << ": " << read.toStdString();
        // The script prints line breaks as "|". The HREF held a space where the title held the
        // break, so "|" becomes a space here for the expected HREF.
        const QString href = QString(c.read).replace('|', ' ');
        // Four lines in order: the root tag, the HREF, the channel title and the first item's
        // title.
        EXPECT_EQ(read.toStdString(),
                  ("CHANNEL\n" + href + "\n" + c.read + "\n" + c.read + "\n").toStdString())
            << c.name;
    }
}

// The script is built from hostile values and inserted into the standard page. Tidy must find the
// resulting HTML sound.
TEST(ChannelMarkup, TidyFindsThePageWithTheScriptSound) {
    const QString hostile = testenv::kHostileText;
    Subscription subscription;
    // The same hostile text goes into url, title and abstract, so every quoted JavaScript string
    // the script writes is exercised.
    subscription.url = subscription.title = subscription.abstract = hostile;
    subscription.mode = "webtop";
    // mode is set to one of the three modes the window offers.
    const QString script = SubscriptionScript(subscription);
    // Inside the JavaScript string, the double quote, apostrophe and backslash are
    // backslash-escaped. The line break becomes \n. "</" becomes "<\/", so the text can't close
    // the script element early.
    EXPECT_TRUE(script.contains("\tchan.name = \"a\\\"b\\'c<d>e&f\\\\g\\nh<\\/SCRIPT>i\";\r\n"))
        << script.toStdString();
    // The standard page has both a head and a body, so Done is required before tidy is asked.
    const Inserted inserted = InsertSubscription(StandardPage(platform::LoadResString(7)), script);
    ASSERT_EQ(inserted.outcome, Insertion::Done);
    // TidyMessages checks HTML, unlike TidyXmlMessages used for the channel file.
    EXPECT_EQ(testenv::TidyMessages(inserted.text).toStdString(), "");
}

// The first kind's crawl text is checked whole. The second kind's is checked only for its level-1
// default and its level-2 sentence. The finishing texts are checked at their opening and around
// the example link.
TEST(ChannelMarkup, EachKindHasItsCrawlLevelsAndFinishingText) {
    EXPECT_EQ(
        CrawlText(Kind::InternetExplorer),
        "Browsers can crawl your site and cache child pages.  You can control how deep the crawl is by the "
        "Level attribute.  A value of \"0\" (default) means that the browser should only cache the page "
        "specified by the HRef attribute.  A value of \"1\" means that any page the top-level document "
        "links to will be cached as well.");
    EXPECT_TRUE(CrawlText(Kind::NetCaster).contains("A value of \"1\" (default)"));
    EXPECT_TRUE(CrawlText(Kind::NetCaster).contains("A value of \"2\" means"));
    const QString ie = FinishedText(Kind::InternetExplorer);
    EXPECT_TRUE(
        ie.startsWith("Congratulations!  Your Internet Explorer channel is complete and ready to go.\r\n\r\n"
                      "When you press the Finish button, a new document will be created"));
    EXPECT_TRUE(ie.contains("/mychannel.cdf\">Add MyChannel Channel to IE</A>\r\n\r\nWhen a user clicks"));
    // The second kind's finishing text embeds exactly the link that InsertSubscription puts after
    // the body tag.
    const QString nc = FinishedText(Kind::NetCaster);
    EXPECT_TRUE(
        nc.contains("on a link:\r\n\r\n" + SubscribeLink() + "\r\n\r\nWhen a user clicks on the link"));
    EXPECT_TRUE(nc.contains("These images can be found on Netscape's web site ("));
}

} // namespace
