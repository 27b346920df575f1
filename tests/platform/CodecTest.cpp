#include "platform/Codec.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace platform;

TEST(Codec, EveryByteRoundTripsAndHighBytesMapToTheirCharacters) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString text = fromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x81], QChar(0x0081)); // undefined in the code page: kept as is
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    EXPECT_EQ(text[0xE9], QChar(0x00E9));
    bool lossless = false;
    EXPECT_EQ(toCp1252(text, &lossless), all);
    EXPECT_TRUE(lossless);
}

TEST(Codec, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    bool lossless = true;
    EXPECT_EQ(toCp1252(QString::fromUtf8("a\u2192\u20ACb"), &lossless), QByteArray("a?\x80"
                                                                                   "b"));
    EXPECT_FALSE(lossless);
    EXPECT_EQ(cp1252Byte(0x2192), -1);
}

TEST(Codec, DocumentsAreUtf16WithAMarkUtf8WhenValidAndOtherwiseWindows1252) {
    struct Case {
        QByteArray bytes;
        QString text;
        TextEncoding encoding;
    };
    const Case cases[] = {
        {"plain", "plain", TextEncoding::Utf8},
        {"caf\xC3\xA9", QString::fromUtf8("caf\u00E9"), TextEncoding::Utf8},
        {"\xEF\xBB\xBFhi", "hi", TextEncoding::Utf8Bom},
        {"caf\xE9 \x93q\x94", QString::fromUtf8("caf\u00E9 \u201Cq\u201D"), TextEncoding::Cp1252},
        {"\xEF\xBB\xBF\xFF", QString::fromUtf8("\u00EF\u00BB\u00BF\u00FF"), TextEncoding::Cp1252},
        {"", "", TextEncoding::Utf8},
        {QByteArrayLiteral("\xFF\xFE<\0p\0>\0\r\0\n\0\xE9\0"), QString::fromUtf8("<p>\r\n\u00E9"),
         TextEncoding::Utf16LeBom},
        {QByteArrayLiteral("\xFE\xFF\0h\x20\xAC\xD8\x3D\xDE\x00"), QString::fromUtf8("h\u20AC\U0001F600"),
         TextEncoding::Utf16BeBom},
        // A lone surrogate is kept, so the file still comes back as it was.
        {QByteArrayLiteral("\xFF\xFE\x00\xD8"
                           "a\0"),
         QString(QChar(0xD800)) + u'a', TextEncoding::Utf16LeBom},
        {"\xFF\xFE", "", TextEncoding::Utf16LeBom},
        // An odd number of bytes is no UTF-16 text.
        {"\xFF\xFEh", QString::fromUtf8("\u00FF\u00FEh"), TextEncoding::Cp1252},
        // A second mark is a character of the text, written back with it.
        {"\xEF\xBB\xBF\xEF\xBB\xBFhi", QChar(0xFEFF) + QStringLiteral("hi"), TextEncoding::Utf8Bom},
        // UTF-16 without a mark: every other byte NUL, in either order, a
        // character beyond Latin and a pair among them.
        {QByteArrayLiteral("<\0p\0>\0\r\0\n\0\xE9\0"), QString::fromUtf8("<p>\r\n\u00E9"),
         TextEncoding::Utf16Le},
        {QByteArrayLiteral("\0a\0{\x67\x2C\0}"), QString::fromUtf8("a{\u672C}"), TextEncoding::Utf16Be},
        {QByteArrayLiteral("u\0r\0l\0(\0=\xD8\0\xDE)\0"), QString::fromUtf8("url(\U0001F600)"),
         TextEncoding::Utf16Le},
        // Bytes with NULs that are no such text stay as they were read before.
        {QByteArrayLiteral("a\0\0\0b\0"), QString::fromUtf8("a\0\0\0b\0", 6), TextEncoding::Utf8},
        {QByteArrayLiteral("a\0b\0c"), QString::fromUtf8("a\0b\0c", 5), TextEncoding::Utf8},
        // A half of a pair alone.
        {QByteArrayLiteral("a\0\0\xDC"
                           "b\0"),
         QString::fromLatin1(QByteArrayLiteral("a\0\0\xDC"
                                               "b\0")),
         TextEncoding::Cp1252},
    };
    for (const Case& c : cases) {
        const DecodedText decoded = decodeText(c.bytes);
        EXPECT_EQ(decoded.text, c.text) << c.bytes.toHex().constData();
        EXPECT_EQ(decoded.encoding, c.encoding) << c.bytes.toHex().constData();
        EXPECT_EQ(encodeText(decoded.text, decoded.encoding), c.bytes) << c.bytes.toHex().constData();
        const DecodedText consumed = decodeTextConsuming(QByteArray(c.bytes));
        EXPECT_EQ(consumed.text, c.text) << c.bytes.toHex().constData();
        EXPECT_EQ(consumed.encoding, c.encoding) << c.bytes.toHex().constData();
    }
}

// Large texts, judged and decoded in steps, read as the whole would: a
// character or a broken sequence that straddles a step included.
TEST(Codec, LargeTextsReadAsTheWholeWouldWhateverStraddlesAStep) {
    const QByteArray lead(4 * 1024 * 1024 - 1, 'a');
    const QByteArray megabyte(1024 * 1024 - 1, 'b');
    struct Case {
        QByteArray bytes;
        TextEncoding encoding;
    };
    const Case cases[] = {
        {lead + "\xE2\x82\xAC tail" + QByteArray("\xF0\x9F\x98\x80").repeated(3000000), TextEncoding::Utf8},
        {"\xEF\xBB\xBF" + lead + "\xC3\xA9", TextEncoding::Utf8Bom},
        {lead + "\xE9\x93" + lead, TextEncoding::Cp1252},
        {megabyte + "\x80\x80\x80\x80" + megabyte, TextEncoding::Cp1252},
        {megabyte + "\xF0\x9F\x98" + megabyte, TextEncoding::Cp1252},
        {megabyte + "\xC3", TextEncoding::Cp1252},
        // A U+FEFF where a step of the decoding starts is a character like any other.
        {"a\xEF\xBB\xBF" + lead.left(lead.size() - 2), TextEncoding::Utf8},
    };
    for (const Case& c : cases) {
        const QString expected = c.encoding == TextEncoding::Cp1252    ? fromCp1252(c.bytes)
                                 : c.encoding == TextEncoding::Utf8Bom ? QString::fromUtf8(c.bytes.sliced(3))
                                                                       : QString::fromUtf8(c.bytes);
        for (const DecodedText& decoded : {decodeText(c.bytes), decodeTextConsuming(QByteArray(c.bytes))}) {
            EXPECT_EQ(decoded.encoding, c.encoding) << c.bytes.size();
            EXPECT_TRUE(decoded.text == expected)
                << "sizes " << decoded.text.size() << " and " << expected.size();
        }
    }
}

// A downloaded page is decoded as its bytes are given back: the bytes and
// the text together stay well under three times the bytes (the text alone is
// twice their size), where decoding the whole at once needs all three.
TEST(Codec, DecodingWhileGivingTheBytesBackStaysUnderThreeTimesTheBytes) {
    const auto peakBytes = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return qint64(usage.ru_maxrss) * 1024;
    };
    QByteArray bytes;
    const QByteArray line = "<p>" + QByteArray(93, 'y') + "</p>\r\n";
    bytes.reserve(40 * 1024 * 1024);
    while (bytes.size() + line.size() <= bytes.capacity())
        bytes += line;
    const qint64 size = bytes.size();
    const qint64 before = peakBytes();
    const DecodedText decoded = decodeTextConsuming(std::move(bytes));
    EXPECT_EQ(decoded.text.size(), size);
    EXPECT_LT(peakBytes() - before, size * 3 / 2) << "bytes more at the peak than before decoding";
}
