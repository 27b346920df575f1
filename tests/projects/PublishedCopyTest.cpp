// A page's published copy made by the path publishing and the preview share:
// the bytes the steps made one after another in one call give, and a stop
// heard while the encoding runs aside.
#include "projects/shared/PublishedCopy.h"

#include "core/KeptEncoding.h"
#include "core/PageEncoding.h"
#include "core/TextHelpers.h"
#include "projects/PublishingTags.h"
#include "projects/shared/TQTagSearch.h"
#include "tests/support/TestEnvironment.h"

#include <QDeadlineTimer>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

namespace {

modMain::PublishingTagsEnvironment fixedEnvironment() {
    modMain::PublishingTagsEnvironment environment;
    environment.now = [] { return QDateTime(QDate(2001, 3, 5), QTime(14, 7, 9)); };
    environment.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    environment.warn = [](const QString&) {};
    return environment;
}

} // namespace

TEST(PublishedCopy, TheSharedPathGivesTheBytesOfTheStepsMadeInOneCall) {
    const QString folder = testenv::makeTempDir("copy") + u'/';
    ASSERT_TRUE(testenv::writeFile(folder + "inserted.inc", "\xE2\x82\xAC and \xE4\xB8\xAD\r\n"));
    const QByteArray tags = "<TQ CONTENT=\"DateTime\" FORMAT=\"Long Date\">"
                            "<TQ CONTENT=\"InsertFile\" FILE=\"inserted.inc\">"
                            "<TQ CONTENT=\"InsertFile\" FILE=\"gone.inc\">";
    struct Case {
        const char* name;
        QByteArray bytes;
        int lineFormat; // 0 CR LF, 1 LF, 2 CR
    };
    const Case cases[] = {
        {"page.html", "<P>caf\xC3\xA9</P>\n" + tags + "\n<P>end</P>\r\n", 0},
        {"page.htm", "<P>caf\xE9 \x80</P>\r\n" + tags + "\r\n", 1}, // Windows-1252: references
        {"koi.html",
         "<HTML><HEAD><META charset=\"koi8-r\"></HEAD><BODY>\xF0\xD2\xC9\xD7\xC5\xD4\r" + tags + "</BODY>\r",
         2},
        {"marked.html", "\xEF\xBB\xBF<P>" + tags + "</P>\n", 1},
        {"note.txt", "caf\xE9\n" + tags + "\n", 0}, // no references: the copy is UTF-8
        {"wide.html", QByteArray("\xFF\xFE<\0P\0>\0\n\0", 10), 0},
        {"empty.html", "", 1},
    };
    const modMain::PublishingTagsEnvironment environment = fixedEnvironment();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder + c.name;
        const platform::DecodedText decoded = modMain::DecodeDocument(path, c.bytes);
        const modMain::TextEscapes* escapes = modMain::DocumentEscapes(path);
        const QString expanded = modMain::ExpandTQTags(decoded.text, folder, 0, environment);
        platform::TextEncoding expectedEncoding = decoded.encoding;
        const QByteArray expected =
            modMain::EncodeCopy(modMain::ConvertLineEnds(expanded, c.lineFormat), expectedEncoding, escapes);

        int turns = 0;
        const std::optional<modMain::PublishedCopy> copy = modMain::MakePublishedCopy(
            decoded.text, decoded.encoding, c.lineFormat,
            [&](const QString& text, const modMain::BetweenSteps& between) {
                return modMain::ExpandTQTagsInPieces(text, folder, between, environment);
            },
            [escapes](const QString& text, platform::TextEncoding& encoding) {
                return std::optional(modMain::EncodeCopy(text, encoding, escapes));
            },
            [&turns] { return ++turns > 0; });
        ASSERT_TRUE(copy.has_value());
        ASSERT_TRUE(copy->bytes.has_value());
        EXPECT_EQ(*copy->bytes, expected);
        EXPECT_EQ(copy->encoding, expectedEncoding);
        EXPECT_EQ(copy->missingInserts, modMain::InsertedFilesIn(expanded));
        EXPECT_GT(turns, 0);
    }
}

// The encoding of a large page runs aside: a stop answered meanwhile is heard
// while it runs, not once it is done, and no copy comes back.
TEST(PublishedCopy, AStopWhileTheCopyIsEncodedIsHeardBeforeTheEncodingEnds) {
    std::atomic<bool> stopped{false};
    bool encoderSawStop = false;
    const std::optional<modMain::PublishedCopy> copy = modMain::MakePublishedCopy(
        "<P>page</P>\n", platform::TextEncoding::Utf8, 1,
        [](const QString& text, const modMain::BetweenSteps&) { return text; },
        [&](const QString& text, platform::TextEncoding& encoding) {
            const QDeadlineTimer limit(testenv::kWaitMs);
            while (!stopped && !limit.hasExpired())
                QThread::msleep(1);
            encoderSawStop = stopped;
            return std::optional(platform::encodeText(text, encoding));
        },
        [&stopped] {
            stopped = true;
            return false;
        });
    EXPECT_FALSE(copy.has_value());
    EXPECT_TRUE(encoderSawStop) << "the window's thread was held until the encoding ended";
}

// An expansion that failed or was stopped gives an empty text: no copy is
// made of it in the page's place. An empty page is a copy like any other.
TEST(PublishedCopy, AnEmptyExpansionOfAPageWithTextGivesNoCopy) {
    const auto make = [](const QString& text) {
        return modMain::MakePublishedCopy(
            text, platform::TextEncoding::Utf8, 1,
            [](const QString&, const modMain::BetweenSteps&) { return QString(); },
            [](const QString& t, platform::TextEncoding& e) {
                return std::optional(platform::encodeText(t, e));
            },
            [] { return true; });
    };
    EXPECT_FALSE(make("<P>page</P>").has_value());
    const std::optional<modMain::PublishedCopy> empty = make(QString());
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->bytes, QByteArray());
}
