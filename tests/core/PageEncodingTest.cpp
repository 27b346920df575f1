// A page is read in the encoding it declares when its bytes are valid in
// it, and a character its encoding cannot hold goes in as a reference only
// where the page reads references.
#include "core/PageEncoding.h"

#include "core/KeptEncoding.h"
#include "platform/UiSeam.h"

#include <gtest/gtest.h>

using platform::TextEncoding;

namespace {

QByteArray page(const QByteArray& head, const QByteArray& body) {
    return "<html><head>" + head + "</head><body>" + body + "</body></html>";
}

} // namespace

TEST(DecodePage, ThePagesOwnDeclarationDecidesWhenItsBytesAreValidInIt) {
    struct Row {
        const char* what;
        QByteArray bytes;
        TextEncoding read;
    };
    const QByteArray ascii = "plain text";
    const QByteArray latin = "caf\xE9";
    const QByteArray utf8 = "caf\xC3\xA9";
    const Row rows[] = {
        {"meta charset windows-1252, ASCII", page("<meta charset=\"windows-1252\">", ascii),
         TextEncoding::Cp1252},
        {"meta charset unquoted", page("<meta charset=windows-1252>", ascii), TextEncoding::Cp1252},
        {"meta charset in capitals", page("<META CHARSET='Windows-1252'>", ascii), TextEncoding::Cp1252},
        {"http-equiv Content-Type",
         page("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">", ascii),
         TextEncoding::Cp1252},
        {"http-equiv, content first",
         page("<meta content=\"text/html;charset=iso-8859-1\" http-equiv=\"content-type\">", ascii),
         TextEncoding::Cp1252},
        {"iso-8859-1", page("<meta charset=\"iso-8859-1\">", ascii), TextEncoding::Cp1252},
        {"us-ascii reads as windows-1252 in browsers", page("<meta charset=\"us-ascii\">", ascii),
         TextEncoding::Cp1252},
        {"windows-1252 bytes that are also valid UTF-8", page("<meta charset=\"windows-1252\">", utf8),
         TextEncoding::Cp1252},
        {"windows-1252 declared, UTF-8 bytes with a byte it leaves out",
         page("<meta charset=\"windows-1252\">", "\xC3\x9D"), TextEncoding::Utf8},
        {"no declaration, ASCII", page("", ascii), TextEncoding::Utf8},
        {"no declaration, Latin bytes", page("", latin), TextEncoding::Cp1252},
        {"utf-8 declared", page("<meta charset=\"utf-8\">", utf8), TextEncoding::Utf8},
        {"utf-8 declared with invalid bytes", page("<meta charset=\"utf-8\">", latin), TextEncoding::Cp1252},
        {"a charset without a reader here", page("<meta charset=\"iso-8859-2\">", ascii), TextEncoding::Utf8},
        {"a byte order mark before the declaration",
         "\xEF\xBB\xBF" + page("<meta charset=\"windows-1252\">", utf8), TextEncoding::Utf8Bom},
        {"a declaration in a comment", page("<!-- <meta charset=\"windows-1252\"> -->", ascii),
         TextEncoding::Utf8},
        {"a declaration in a script",
         page("<script>document.write('<meta charset=\"windows-1252\">')</script>", ascii),
         TextEncoding::Utf8},
        {"a declaration in the body", "<html><body><meta charset=\"windows-1252\">text</body></html>",
         TextEncoding::Utf8},
        {"a meta without a charset", page("<meta name=\"charset\" content=\"windows-1252\">", ascii),
         TextEncoding::Utf8},
    };
    for (const Row& row : rows) {
        const platform::DecodedText read = modMain::DecodePage(row.bytes);
        EXPECT_EQ(read.encoding, row.read) << row.what;
        EXPECT_EQ(platform::encodeText(read.text, read.encoding), row.bytes)
            << row.what << ": written back alike";
    }
}

// In a Windows-1252 page, a character the code page has no byte for goes in
// as a reference where the page reads it as the character; where it would
// not (script, style, comments), the user is asked before the page becomes
// UTF-8, and No writes nothing.
TEST(EncodeKept, APagesCharacterGoesInAsAReferenceOnlyWhereThePageReadsIt) {
    struct Row {
        const char* what;
        QString text;
        bool asked;
    };
    const QString han = QString(QChar(0x4E2D));
    const Row rows[] = {
        {"text", "<p>" + han + "</p>", false},
        {"an attribute value", "<p title=\"" + han + "\">x</p>", false},
        {"a title", "<title>" + han + "</title>", false},
        {"text after a script", "<script>var a = 1;</script><p>" + han + "</p>", false},
        {"a script", "<script>alert('" + han + "');</script>", true},
        {"a script in capitals", "<SCRIPT type=\"text/javascript\">alert('" + han + "')</SCRIPT>", true},
        {"a style sheet", "<style>p:before { content: '" + han + "' }</style>", true},
        {"a comment", "<p>a</p><!-- " + han + " -->", true},
        {"a script that never ends", "<script>var s = '" + han + "';", true},
        {"a script holding a tag", "<script>document.write('<b>" + han + "</b>');</script>", true},
        {"a character beyond the basic plane in a comment",
         "<!-- " + QString::fromUcs4(U"\U0001F600") + " -->", true},
    };
    for (const Row& row : rows) {
        for (const int answer : {platform::vbYes, platform::vbNo}) {
            platform::ScriptedUi ui;
            ui.answer(answer);
            TextEncoding encoding = TextEncoding::Cp1252;
            const std::optional<QByteArray> bytes =
                modMain::EncodeKept(row.text, encoding, true, "/site/page.html");
            EXPECT_EQ(ui.messages().size(), row.asked ? 1u : 0u) << row.what;
            if (!row.asked) {
                EXPECT_EQ(encoding, TextEncoding::Cp1252) << row.what;
                EXPECT_EQ(bytes, platform::toCp1252WithReferences(row.text)) << row.what;
                continue;
            }
            ASSERT_FALSE(ui.messages().empty()) << row.what;
            EXPECT_TRUE(ui.messages().front().prompt.contains("/site/page.html")) << row.what;
            if (answer == platform::vbYes) {
                EXPECT_EQ(encoding, TextEncoding::Utf8) << row.what;
                EXPECT_EQ(bytes, row.text.toUtf8()) << row.what;
            } else {
                EXPECT_EQ(encoding, TextEncoding::Cp1252) << row.what;
                EXPECT_FALSE(bytes) << row.what << ": nothing written";
            }
        }
    }
}

// Work kept while the program is told to end asks nobody: what would be
// asked about makes the kept copy UTF-8.
TEST(EncodeKeptWithoutAsking, AScriptsCharacterMakesThePageUtf8) {
    platform::ScriptedUi ui;
    const QString han = QString(QChar(0x4E2D));
    TextEncoding encoding = TextEncoding::Cp1252;
    EXPECT_EQ(modMain::EncodeKeptWithoutAsking("<p>" + han + "</p>", encoding, true), "<p>&#20013;</p>");
    EXPECT_EQ(encoding, TextEncoding::Cp1252);
    const QString script = "<script>'" + han + "'</script>";
    EXPECT_EQ(modMain::EncodeKeptWithoutAsking(script, encoding, true), script.toUtf8());
    EXPECT_EQ(encoding, TextEncoding::Utf8);
    EXPECT_TRUE(ui.messages().empty());
}
