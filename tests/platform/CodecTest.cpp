#include "platform/Codec.h"

#include <gtest/gtest.h>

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
    };
    for (const Case& c : cases) {
        const DecodedText decoded = decodeText(c.bytes);
        EXPECT_EQ(decoded.text, c.text) << c.bytes.toHex().constData();
        EXPECT_EQ(decoded.encoding, c.encoding) << c.bytes.toHex().constData();
        EXPECT_EQ(encodeText(decoded.text, decoded.encoding), c.bytes) << c.bytes.toHex().constData();
    }
}
