// A character a Windows-1252 sheet cannot hold is written as a CSS escape
// wherever CSS reads one; in a comment, where none is read, the user is
// asked before the sheet becomes UTF-8.
#include "core/SheetEscapes.h"

#include "core/KeptEncoding.h"
#include "platform/UiSeam.h"

#include <gtest/gtest.h>

using platform::TextEncoding;

// Each row is encoded as if saved to a Windows-1252 file, first with the scripted answer Yes and
// then with No, and the result shows whether an escape or a prompt was used.
TEST(SheetEscapes, ACharacterTheSheetsCharsetLacksIsEscapedWhereCssReadsEscapes) {
    struct Row {
        const char* what;
        const char* sheet;  // UTF-8
        QByteArray written; // empty: the user is asked
    };
    // An escape is the code point in hex followed by one space, the space that ends a CSS escape.
    // 本 becomes \672C, and the emoji's surrogate pair becomes the single escape \1F600. Where a
    // space already follows, as in the identifier and font-family rows, two spaces appear. é fits
    // the code page and stays the one byte E9.
    const Row rows[] = {
        {"a quoted url", "a { background: url(\"本.png\") }", "a { background: url(\"\\672C .png\") }"},
        {"an unquoted url", "a { background: url(本.png) }", "a { background: url(\\672C .png) }"},
        {"an identifier", ".本 { color: red }", ".\\672C  { color: red }"},
        {"a string, a hex digit after", "a { content: '本a' }", "a { content: '\\672C a' }"},
        {"a character escaped already", "a { content: '\\本' }", "a { content: '\\672C ' }"},
        {"a pair", "a { font-family: 😀 }", "a { font-family: \\1F600  }"},
        {"a letter the code page holds beside it", "a { content: 'café本' }",
         "a { content: 'caf\xE9\\672C ' }"},
        {"a \"/*\" in an unquoted url starts no comment", "a { b: url(/img/*/本.png) }",
         "a { b: url(/img/*/\\672C .png) }"},
        {"nor one in a string", "a { content: '/*' } b { content: '本' }",
         "a { content: '/*' } b { content: '\\672C ' }"},
        {"after a comment", "/* x */ a { content: '本' }", "/* x */ a { content: '\\672C ' }"},
        {"in a comment", "a { color: red } /* 本 */", ""},
        {"in a comment never closed", "a { color: red } /* 本", ""},
    };
    for (const Row& row : rows) {
        const QString sheet = QString::fromUtf8(row.sheet);
        // Yes comes first, so a row that needs no prompt is checked once and left by the break
        // below, since the answer cannot matter there.
        for (const int answer : {platform::vbYes, platform::vbNo}) {
            platform::ScriptedUi ui;
            ui.answer(answer);
            // EncodeKept may change encoding through the reference, so it is reset to Cp1252 on
            // every pass.
            TextEncoding encoding = TextEncoding::Cp1252;
            const std::optional<QByteArray> bytes =
                modMain::EncodeKept(sheet, encoding, &styleeditor::SheetEscapes::Instance(), "/site/a.css");
            // A non-empty expectation means escaping was enough: no message shown, exactly those
            // bytes, and the encoding unchanged.
            if (!row.written.isEmpty()) {
                EXPECT_TRUE(ui.messages().empty()) << row.what;
                EXPECT_EQ(bytes, row.written) << row.what;
                EXPECT_EQ(encoding, TextEncoding::Cp1252) << row.what;
                break;
            }
            // Otherwise exactly one prompt is expected, and it must name the file path, the
            // character and that it lies in a comment.
            ASSERT_EQ(ui.messages().size(), 1u) << row.what;
            EXPECT_TRUE(ui.messages().front().prompt.contains("/site/a.css") &&
                        ui.messages().front().prompt.contains(QString::fromUtf8("本")) &&
                        ui.messages().front().prompt.contains("in a comment"))
                << qPrintable(ui.messages().front().prompt);
            // Yes gives the sheet as plain UTF-8 and switches the encoding to Utf8; No gives no
            // bytes at all and keeps Cp1252.
            EXPECT_EQ(bytes,
                      answer == platform::vbYes ? std::optional<QByteArray>(sheet.toUtf8()) : std::nullopt)
                << row.what;
            EXPECT_EQ(encoding, answer == platform::vbYes ? TextEncoding::Utf8 : TextEncoding::Cp1252)
                << row.what;
        }
    }
}

// A sheet that declares its charset with @charset and becomes UTF-8 starts
// with a byte order mark, which browsers follow before @charset.
TEST(SheetEscapes, ASheetDeclaringItsCharsetBecomesUtf8WithAMark) {
    // The 本 sits in a comment, so the prompt is the only route, and the @charset rule decides what
    // Yes produces.
    const QString sheet = QString::fromUtf8("@charset \"windows-1252\";\n/* 本 */\n");
    {
        platform::ScriptedUi ui;
        ui.answer(platform::vbYes);
        TextEncoding encoding = TextEncoding::Cp1252;
        // With Yes the bytes are EF BB BF, the UTF-8 byte order mark, followed by the unchanged
        // sheet, and the encoding becomes Utf8Bom rather than Utf8.
        EXPECT_EQ(modMain::EncodeKept(sheet, encoding, &styleeditor::SheetEscapes::Instance(), "/site/a.css"),
                  "\xEF\xBB\xBF" + sheet.toUtf8());
        EXPECT_EQ(encoding, TextEncoding::Utf8Bom);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_TRUE(ui.messages().front().prompt.contains("byte order mark"));
    }
}
