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
        {"windows-1252 declared, UTF-8 bytes: every byte has a character in windows-1252",
         page("<meta charset=\"windows-1252\">", "\xC3\x9D"), TextEncoding::Cp1252},
        {"no declaration, ASCII", page("", ascii), TextEncoding::Utf8},
        {"no declaration, Latin bytes", page("", latin), TextEncoding::Cp1252},
        {"utf-8 declared", page("<meta charset=\"utf-8\">", utf8), TextEncoding::Utf8},
        {"utf-8 declared with invalid bytes", page("<meta charset=\"utf-8\">", latin), TextEncoding::Cp1252},
        {"a charset of the system's converters, ASCII", page("<meta charset=\"iso-8859-2\">", ascii),
         TextEncoding::Declared},
        {"a charset the converters do not know", page("<meta charset=\"x-no-such-charset\">", ascii),
         TextEncoding::Utf8},
        {"a charset in which ASCII is not itself", page("<meta charset=\"utf-7\">", ascii),
         TextEncoding::Utf8},
        {"bytes not valid in the declared charset", page("<meta charset=\"shift_jis\">", "\x93\xFA\x96"),
         TextEncoding::Cp1252},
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
        TextEncoding encoding = read.encoding;
        EXPECT_EQ(modMain::EncodeKept(read.text, encoding, "/site/page.html"),
                  std::optional<QByteArray>(row.bytes))
            << row.what << ": written back alike";
        EXPECT_EQ(encoding, row.read) << row.what;
    }
}

// A page in a charset of its own reads as its text, and written back
// unchanged gives the very bytes it came from.
TEST(DecodePage, APageInTheCharsetItDeclaresReadsAsItsTextAndWritesBackItsBytes) {
    struct Row {
        const char* charset;
        QByteArray body;
        QString text;
    };
    const Row rows[] = {
        {"shift_jis", "\x93\xFA\x96\x7B\x8C\xEA", QString::fromUtf8("日本語")},
        {"euc-jp", "\xC6\xFC\xCB\xDC\xB8\xEC", QString::fromUtf8("日本語")},
        {"ISO-2022-JP", "\x1B$BF|K\\8l\x1B(B", QString::fromUtf8("日本語")},
        {"euc-kr", "\xC7\xD1\xB1\xB9\xBE\xEE", QString::fromUtf8("한국어")},
        {"gb2312", "\xD6\xD0\xCE\xC4", QString::fromUtf8("中文")},
        {"big5", "\xA4\xA4\xA4\xE5", QString::fromUtf8("中文")},
        {"koi8-r", "\xF0\xD2\xC9\xD7\xC5\xD4", QString::fromUtf8("Привет")},
        {"windows-1251", "\xCF\xF0\xE8\xE2\xE5\xF2", QString::fromUtf8("Привет")},
        {"iso-8859-2", "\xB1\xE6\xEA\xB3", QString::fromUtf8("ąćęł")},
        {"gb18030", "\x94\x39\xFC\x36", QString::fromUtf8("😀")},
    };
    for (const Row& row : rows) {
        const QByteArray head =
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + QByteArray(row.charset) +
            "\">";
        const QByteArray bytes = page(head, "<p>" + row.body + "</p>");
        const platform::DecodedText read = modMain::DecodePage(bytes);
        EXPECT_EQ(read.encoding, TextEncoding::Declared) << row.charset;
        EXPECT_EQ(read.text, QString::fromLatin1(page(head, "<p>\x01</p>")).replace(QChar(1), row.text))
            << row.charset;
        platform::ScriptedUi ui;
        TextEncoding encoding = read.encoding;
        EXPECT_EQ(modMain::EncodeKept(read.text, encoding, "/site/page.html"), bytes) << row.charset;
        EXPECT_EQ(encoding, TextEncoding::Declared) << row.charset;
        EXPECT_TRUE(ui.messages().empty()) << row.charset;
    }
}

// Every label reads as browsers read it (the Windows forms of the East
// Asian charsets, windows-1252 for latin1 and ascii, windows-1254 for
// latin5), and the page is written back byte for byte, also after an edit
// elsewhere: a Replace All of "c" never touches a trail byte 0x63.
TEST(DecodePage, EveryLabelReadsAsBrowsersReadItAndWritesBackItsBytes) {
    struct Row {
        const char* label;
        QByteArray body;
        const char* text; // UTF-8
        TextEncoding read = TextEncoding::Declared;
    };
    const QByteArray japanese = "\x87\x90\xED\x40\x93\xFA\x96\x7B\x8C\xEA";
    const char* japaneseText = "≒纊日本語";
    const Row rows[] = {
        {"shift_jis", japanese, japaneseText},
        {"sjis", japanese, japaneseText},
        {"windows-31j", japanese, japaneseText},
        {"MS_Kanji", "\x87\x90", "≒"},
        {"csshiftjis", "\xFA\x5C\x81\xE0", "纊≒"},
        {"euc-jp", "\xAD\xA1\xC6\xFC", "①日"},
        {"euc-kr", "\x8C\x63", "똠"},
        {"ks_c_5601-1987", "\x8C\x63\xC7\xD1", "똠한"},
        {"gb2312", "\x81\x40\xD6\xD0\x80", "丂中€"},
        {"gbk", "\x81\x40", "丂"},
        {"gb18030", "\x81\x40\x94\x39\xFC\x36", "丂😀"},
        {"koi8-r", "\xF0\xD2\xC9\xD7\xC5\xD4", "Привет"},
        {"windows-1251", "\xCF\xF0\xE8\x88", "При€"},
        {"cp866", "\x8F\xE0\xA8\xA2\xA5\xE2", "Привет"},
        {"iso-8859-1", "\x80\x93\x9F\xE9", "€“Ÿé", TextEncoding::Cp1252},
        {"latin1", "\x85", "…", TextEncoding::Cp1252},
        {"ascii", "\x80", "€", TextEncoding::Cp1252},
        {"iso-8859-9", "\x80\xD0\xFD", "€Ğı"},
        {"latin5", "\x9F\xDE", "ŸŞ"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const QByteArray head = "<meta charset=\"" + QByteArray(row.label) + "\">";
        const QByteArray bytes = page(head, "<p>c" + row.body + "c</p>");
        const platform::DecodedText read = modMain::DecodePage(bytes);
        EXPECT_EQ(read.encoding, row.read);
        const QString expected = QString::fromLatin1(page(head, "<p>c\x01"
                                                                "c</p>"))
                                     .replace(QChar(1), QString::fromUtf8(row.text));
        EXPECT_EQ(read.text, expected);
        platform::ScriptedUi ui;
        TextEncoding encoding = read.encoding;
        EXPECT_EQ(modMain::EncodeKept(read.text, encoding, "/site/page.html"), bytes);
        QString edited = read.text;
        edited.replace(u'c', u'C');
        QByteArray editedHead = head;
        editedHead.replace('c', 'C');
        EXPECT_EQ(modMain::EncodeKept(edited, encoding, "/site/page.html"),
                  page(editedHead, "<p>C" + row.body + "C</p>"))
            << "after Replace All";
        EXPECT_TRUE(ui.messages().empty());
    }
}

// A page in Windows-31J that holds one character in both its forms cannot
// be written back as read: it is not taken for that charset.
TEST(DecodePage, ACharacterInTwoFormsIsNotReadInTheCharset) {
    const QByteArray bytes = page("<meta charset=\"shift_jis\">", "\x87\x90\x81\xE0");
    EXPECT_EQ(modMain::DecodePage(bytes).encoding, TextEncoding::Cp1252);
}

// A page from the web is read as browsers read it: a byte order mark, then
// the server's charset, then the page's own, then the bytes. A letter typed
// into it is saved so that reading the file finds the same text, never in a
// second charset beside the first.
TEST(DecodeWebPage, AMarkThenTheServersCharsetThenThePagesOwnDecide) {
    struct Row {
        const char* what;
        const char* contentType;
        QByteArray bytes;
        const char* text; // UTF-8
        TextEncoding read;
    };
    const QByteArray koi8 = "\xF0\xD2\xC9\xD7\xC5\xD4";
    const QByteArray cp1251 = "\xCF\xF0\xE8\xE2\xE5\xF2";
    const QByteArray meta1251 = "<meta charset=\"windows-1251\">";
    const Row rows[] = {
        {"server koi8-r, page windows-1251", "text/html; charset=koi8-r",
         page(meta1251, "<p>" + koi8 + "</p>"), "<p>Привет</p>", TextEncoding::Utf8Bom},
        {"server koi8-r, page none", "text/html; charset=KOI8-R", page("", "<p>" + koi8 + "</p>"),
         "<p>Привет</p>", TextEncoding::Utf8},
        {"server and page name one charset", "text/html; charset=cp1251",
         page(meta1251, "<p>" + cp1251 + "</p>"), "<p>Привет</p>", TextEncoding::Declared},
        {"a mark before both", "text/html; charset=koi8-r",
         "\xEF\xBB\xBF" + page(meta1251, "<p>\xD0\x9F\xD1\x80</p>"), "<p>Пр</p>", TextEncoding::Utf8Bom},
        {"no server charset", "text/html", page(meta1251, "<p>" + cp1251 + "</p>"), "<p>Привет</p>",
         TextEncoding::Declared},
        {"a server charset browsers do not know", "text/html; charset=x-no-such",
         page(meta1251, "<p>" + cp1251 + "</p>"), "<p>Привет</p>", TextEncoding::Declared},
        {"bytes not valid in the server's charset", "text/html; charset=utf-8",
         page(meta1251, "<p>" + cp1251 + "</p>"), "<p>Привет</p>", TextEncoding::Declared},
        {"server shift_jis in its Windows form, page euc-kr", "text/html; charset=shift_jis",
         page("<meta charset=\"euc-kr\">", "<p>\x87\x90</p>"), "<p>≒</p>", TextEncoding::Utf8Bom},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const platform::DecodedText read =
            modMain::DecodeWebPage(QByteArray(row.bytes), QString::fromLatin1(row.contentType));
        EXPECT_TRUE(read.text.contains(QString::fromUtf8(row.text))) << read.text.toStdString();
        EXPECT_EQ(read.encoding, row.read);
        QString typed = read.text;
        typed.replace(QStringLiteral("</p>"), QStringLiteral("т</p>"));
        platform::ScriptedUi ui;
        TextEncoding encoding = read.encoding;
        const std::optional<QByteArray> saved = modMain::EncodeKept(typed, encoding, "/site/page.html");
        ASSERT_TRUE(saved);
        EXPECT_EQ(modMain::DecodePage(*saved).text, typed) << "read back";
        EXPECT_TRUE(ui.messages().empty());
    }
}

// A character typed into a page that declares a charset is written in that
// charset; one it cannot hold goes in as a reference where the page reads
// one, and elsewhere the user is asked before the page becomes UTF-8, then
// with a byte order mark so that no reader takes the declaration.
TEST(EncodeKept, ACharacterTypedIntoAPageIsWrittenInTheCharsetThePageDeclares) {
    enum Where { Text, Attribute, Script, Style, Comment };
    struct Row {
        const char* charset;
        const char* typed;
        Where where;
        QByteArray written; // empty: the user is asked
    };
    const Row rows[] = {
        {"shift_jis", "中", Text, "\x92\x86"},
        {"Shift_JIS", "中", Script, "\x92\x86"},
        {"shift_jis", "é", Text, "&#233;"},
        {"shift_jis", "é", Script, ""},
        {"euc-jp", "中", Comment, "\xC3\xE6"},
        {"ISO-2022-JP", "中", Text, "\x1B$BCf\x1B(B"},
        {"euc-kr", "中", Attribute, "\xF1\xE9"},
        {"gb2312", "中", Text, "\xD6\xD0"},
        {"big5", "中", Style, "\xA4\xA4"},
        {"iso-8859-2", "ő", Text, "\xF5"},
        {"iso-8859-2", "中", Attribute, "&#20013;"},
        {"iso-8859-2", "中", Comment, ""},
        {"koi8-r", "Ж", Script, "\xF6"},
        {"koi8-r", "😀", Text, "&#128512;"},
        {"koi8-r", "😀", Style, ""},
        {"windows-1251", "Я", Text, "\xDF"},
        {"gb18030", "😀", Script, "\x94\x39\xFC\x36"},
        {"windows-1252", "中", Text, "&#20013;"},
        {"windows-1252", "中", Script, ""},
        // Names the system's converters do not know, or in which ASCII is
        // not itself, leave the page to its bytes: UTF-8.
        {"x-no-such-charset", "中", Script, "\xE4\xB8\xAD"},
        {"utf-7", "中", Text, "\xE4\xB8\xAD"},
    };
    const auto typedAt = [](Where where, const QByteArray& typed) -> QByteArray {
        switch (where) {
        case Text:
            return "<p>" + typed + "</p>";
        case Attribute:
            return "<p title=\"" + typed + "\">x</p>";
        case Script:
            return "<script>var s = '" + typed + "';</script>";
        case Style:
            return "<style>p:before { content: '" + typed + "' }</style>";
        case Comment:
            return "<!-- " + typed + " -->";
        }
        return QByteArray();
    };
    for (const Row& row : rows) {
        const QByteArray head = "<meta charset=\"" + QByteArray(row.charset) + "\">";
        const platform::DecodedText read = modMain::DecodePage(page(head, typedAt(row.where, "?")));
        const QString text = QString::fromLatin1(page(head, typedAt(row.where, "\x01")))
                                 .replace(QChar(1), QString::fromUtf8(row.typed));
        const QString what =
            QString::fromUtf8(row.typed) + " in " + row.charset + ", " + QString::number(row.where);
        for (const int answer : {platform::vbYes, platform::vbNo}) {
            platform::ScriptedUi ui;
            ui.answer(answer);
            TextEncoding encoding = read.encoding;
            const std::optional<QByteArray> bytes = modMain::EncodeKept(text, encoding, "/site/page.html");
            if (!row.written.isEmpty()) {
                EXPECT_TRUE(ui.messages().empty()) << qPrintable(what);
                EXPECT_EQ(bytes, page(head, typedAt(row.where, row.written))) << qPrintable(what);
                break;
            }
            ASSERT_EQ(ui.messages().size(), 1u) << qPrintable(what);
            const QString question = ui.messages().front().prompt;
            EXPECT_TRUE(question.contains("/site/page.html") && question.contains(row.charset) &&
                        question.contains(QString::fromUtf8(row.typed)))
                << qPrintable(question);
            if (answer == platform::vbNo) {
                EXPECT_FALSE(bytes) << qPrintable(what) << ": nothing written";
                EXPECT_EQ(encoding, read.encoding) << qPrintable(what);
                continue;
            }
            EXPECT_EQ(encoding, TextEncoding::Utf8Bom) << qPrintable(what);
            EXPECT_EQ(bytes, "\xEF\xBB\xBF" + text.toUtf8()) << qPrintable(what);
            EXPECT_EQ(modMain::DecodePage(*bytes).text, text) << qPrintable(what) << ": read back";
        }
    }
}

// A page read in the charset it declared is written in the one its text
// declares at the time of saving, so the two never disagree; with none
// the converters know, only ASCII goes without asking.
TEST(EncodeKept, ThePagesDeclarationAtSavingDecidesItsCharset) {
    struct Row {
        QByteArray head;
        QByteArray written; // empty: asked
        TextEncoding encoding;
    };
    const Row rows[] = {
        {"<meta charset=\"euc-jp\">", "\xC3\xE6", TextEncoding::Declared},
        {"<meta charset=\"utf-8\">", "\xE4\xB8\xAD", TextEncoding::Utf8},
        {"<meta charset=\"windows-1252\">", "&#20013;", TextEncoding::Cp1252},
        {"", "", TextEncoding::Declared},
        {"<meta charset=\"x-no-such-charset\">", "", TextEncoding::Declared},
    };
    const platform::DecodedText read =
        modMain::DecodePage(page("<meta charset=\"shift_jis\">", "<p>\x92\x86</p>"));
    ASSERT_EQ(read.encoding, TextEncoding::Declared);
    for (const Row& row : rows) {
        platform::ScriptedUi ui;
        ui.answer(platform::vbNo);
        TextEncoding encoding = read.encoding;
        const QString text =
            QString(read.text).replace(R"(<meta charset="shift_jis">)", QString::fromLatin1(row.head));
        EXPECT_EQ(modMain::EncodeKept(text, encoding, "/site/page.html"),
                  row.written.isEmpty()
                      ? std::nullopt
                      : std::optional<QByteArray>(page(row.head, "<p>" + row.written + "</p>")))
            << row.head.constData();
        EXPECT_EQ(ui.messages().size(), row.written.isEmpty() ? 1u : 0u) << row.head.constData();
        EXPECT_EQ(encoding, row.encoding) << row.head.constData();
    }
    // An ASCII page that no longer declares its charset is the same bytes in any.
    TextEncoding encoding = read.encoding;
    EXPECT_EQ(modMain::EncodeKept("<p>plain</p>", encoding, "/site/page.html"),
              std::optional<QByteArray>("<p>plain</p>"));
    EXPECT_EQ(encoding, TextEncoding::Utf8);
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
                modMain::EncodeKept(row.text, encoding, "/site/page.html");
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

// A style sheet is read as browsers read one: its byte order mark, then the
// charset its @charset rule names at the very start (the label mapped as for
// pages), then its bytes. Unchanged, it is written back byte for byte, its
// Windows-only characters in the forms it held; a character its charset
// lacks goes in as an escape, the charset kept, and nothing is asked.
TEST(DecodeSheet, ASheetIsReadInTheCharsetItsRuleNamesAndWrittenBackByteForByte) {
    struct Row {
        const char* what;
        QByteArray bytes;
        const char* text; // UTF-8, after the rule
        TextEncoding read;
        QByteArray added; // what a typed 😀 is written as
    };
    const QByteArray escaped = "b::after{content:\"\\1F600 \"}";
    const auto rule = [](const char* label) { return "@charset \"" + QByteArray(label) + "\";\n"; };
    const Row rows[] = {
        {"shift_jis, Windows forms", rule("shift_jis") + "p::after{content:\"\x87\x90\xED\x40\x93\xFA\"}",
         "p::after{content:\"≒纊日\"}", TextEncoding::Declared, escaped},
        {"koi8-r", rule("koi8-r") + "p::after{content:\"\xF0\xD2\xC9\xD7\xC5\xD4\"}",
         "p::after{content:\"Привет\"}", TextEncoding::Declared, escaped},
        {"windows-1254", rule("windows-1254") + "p::after{content:\"\xD0\xFD\x80\"}",
         "p::after{content:\"Ğı€\"}", TextEncoding::Declared, escaped},
        {"iso-8859-1 is windows-1252", rule("iso-8859-1") + "p::after{content:\"\x80\xE9\"}",
         "p::after{content:\"€é\"}", TextEncoding::Cp1252, escaped},
        {"a byte order mark before the rule",
         "\xEF\xBB\xBF" + rule("koi8-r") + "p::after{content:\"\xD0\x9F\xD1\x80\xD0\xB8\"}",
         "p::after{content:\"При\"}", TextEncoding::Utf8Bom, "b::after{content:\"\xF0\x9F\x98\x80\"}"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const platform::DecodedText read = modMain::DecodeSheet(row.bytes);
        EXPECT_TRUE(read.text.endsWith(QString::fromUtf8(row.text))) << read.text.toStdString();
        EXPECT_EQ(read.encoding, row.read);
        platform::ScriptedUi ui;
        TextEncoding encoding = read.encoding;
        EXPECT_EQ(modMain::EncodeKept(read.text, encoding, "/site/a.css"), row.bytes);
        const QString typed = read.text + QString::fromUtf8("b::after{content:\"😀\"}");
        EXPECT_EQ(modMain::EncodeKept(typed, encoding, "/site/a.css"), row.bytes + row.added);
        EXPECT_EQ(encoding, row.read);
        EXPECT_TRUE(ui.messages().empty());
    }
    // Anything but the exact rule at the very start is no declaration.
    for (const QByteArray& bytes :
         {QByteArray("@charset 'koi8-r';\n\xF0"), QByteArray(" @charset \"koi8-r\";\xF0"),
          QByteArray("@CHARSET \"koi8-r\";\xF0")}) {
        EXPECT_EQ(modMain::DecodeSheet(bytes).encoding, TextEncoding::Cp1252) << bytes.toStdString();
        EXPECT_EQ(modMain::DecodeDocument("/site/a.css", bytes).encoding, TextEncoding::Cp1252);
    }
    EXPECT_EQ(modMain::DecodeDocument("/site/a.css", rows[1].bytes).text,
              modMain::DecodeSheet(rows[1].bytes).text);
}
