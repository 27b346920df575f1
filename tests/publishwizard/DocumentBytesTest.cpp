// Which documents go up from their own file: those the expansion and the
// line-end mode would give back byte for byte, and never one they change.
#include "Dev/Plugins/PublishWizard/PublishRun.h"
#include "core/TextHelpers.h"
#include "platform/Codec.h"
#include "projects/PublishingTags.h"

#include <gtest/gtest.h>
#include <string_view>

namespace {

// The text's UTF-16 bytes (this machine's order), without a mark.
QByteArray unmarkedUtf16(std::u16string_view text) {
    return QByteArray(reinterpret_cast<const char*>(text.data()), qsizetype(text.size() * 2));
}

} // namespace

TEST(PublishedDocumentBytes, OnlyDocumentsThatPublishingLeavesAsTheyAreKeepTheirBytes) {
    struct Case {
        QByteArray document;
        int mode; // 0 CR LF, 1 LF, 2 CR
        bool kept;
    };
    const Case cases[] = {
        {"", 0, true},
        {"<P>one</P>\n<P>two</P>\n", 1, true},
        {"<P>one</P>\r\n<P>two</P>\r\n", 0, true},
        {"<P>one</P>\r<P>two</P>\r", 2, true},
        {"caf\xC3\xA9 \xE2\x82\xAC\n", 1, true},         // UTF-8
        {"\xEF\xBB\xBF<P>caf\xC3\xA9</P>\n", 1, true},   // UTF-8 with its mark
        {"caf\xE9 \x80 \x81\n", 1, true},                // a one-byte code page
        {"<tqx>, <t q >, <TQ>, ends with <tq", 1, true}, // no TQ tag
        {"one\r\ntwo\n", 1, false},
        {"one\ntwo\r\n", 0, false},
        {"one\r\ntwo\r", 0, false},
        {"one\r", 0, false},
        {"one\r\n", 2, false},
        {"<P><tq content=\"datetime\"></P>\n", 1, false},
        {"<P><TQ CONTENT=\"INSERTFILE\" FILE=\"a.txt\"></P>\n", 1, false},
        {"<tQ ", 1, false},
        {QByteArray("\xFF\xFE<\0P\0>\0\n\0", 10), 1, false}, // UTF-16
        {QByteArray("\xFE\xFF\0<\0P\0>\0\n", 10), 1, false},
        // UTF-16 without a mark: its TQ tag is no ASCII one.
        {unmarkedUtf16(u"<tq content=\"datetime\">\n"), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document.toStdString() + " mode " + std::to_string(c.mode));
        EXPECT_EQ(PublishRun::KeepsItsBytes(c.document, c.mode), c.kept);
        if (!c.kept)
            continue;
        // What the document would be made into, had it gone the long way.
        const platform::DecodedText decoded = platform::decodeText(c.document);
        const QString expanded = modMain::ExpandTQTags(decoded.text, QStringLiteral("/nowhere/"), 0);
        EXPECT_EQ(platform::encodeText(modMain::ConvertLineEnds(expanded, c.mode), decoded.encoding),
                  c.document);
    }
}
