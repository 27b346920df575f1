/*
 * Tests the reading and saving of document files by writing raw bytes to temporary files, driving
 * DocumentFile's read, convert and save functions, and comparing the bytes that end up on disk.
 * The file helpers and the save-format helper are shared by all the tests. The line ends a save
 * writes depend on the stored SaveFormat setting, so every test that saves sets that setting
 * first. Questions and error reports are taken by a scripted UI, which the tests use to supply
 * answers and count messages.
 */
#include "documents/DocumentFile.h"

#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using platform::TextEncoding;

namespace {

// A failed ASSERT in this void helper returns only from the helper, not from the calling test; the
// test is still marked as failed.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// An unreadable file yields a marker value instead of throwing, so a comparison fails and shows
// that value.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

// An invalid value removes the setting.
void setSaveFormat(const QVariant& value) {
    if (value.isValid()) {
        ASSERT_TRUE(modMain::SaveRegEntry(2000, QStringLiteral("SaveFormat"), value));
        return;
    }
    // The setting lives in the program's General section under the current user; the query
    // afterwards checks that the "no setting" case really runs without one.
    const QString general = modMain::ProgramKey(modMain::SettingsProgram()) + QStringLiteral("General");
    platform::Registry::deleteValue(platform::HKEY_CURRENT_USER, general, QStringLiteral("SaveFormat"));
    ASSERT_FALSE(
        platform::Registry::queryValue(platform::HKEY_CURRENT_USER, general, QStringLiteral("SaveFormat")));
}

} // namespace

// Each case stores a setting, saves the same CRLF text, and checks the line ends written: 0 gives
// CRLF, 1 gives LF, 2 gives CR, and no setting gives LF. 7 and "x" fall back to CRLF, and " 1 "
// counts as 1.
TEST(DocumentFile, SaveFormatChoosesTheLineEnds) {
    struct Case {
        QVariant setting;
        QByteArray expected;
    };
    // A new install (no setting yet) keeps the Linux line end.
    const Case cases[] = {
        {0, "A\r\nB"}, {QVariant(), "A\nB"}, {1, "A\nB"},     {2, "A\rB"},
        {7, "A\r\nB"}, {"x", "A\r\nB"},      {" 1 ", "A\nB"},
    };
    const QString folder = testenv::makeTempDir("formats");
    // Every case writes over the same path, so each check sees only that case's save.
    for (const Case& c : cases) {
        setSaveFormat(c.setting);
        const QString path = folder + "/a.html";
        DocumentFile::WriteDocumentFile(path, "A\r\nB", TextEncoding::Utf8, DocumentFile::SaveFormat());
        EXPECT_EQ(readBytes(path), c.expected) << c.setting.toString().toStdString();
    }
}

TEST(DocumentFile, EveryKindOfLineEndBecomesTheChosenOne) {
    const QString mixed = "a\r\nb\nc\rd\r\n\r\ne";
    // Each CRLF, LF or lone CR counts as one break. The blank line "\r\n\r\n" therefore becomes
    // exactly two breaks in every format, and an empty string stays empty.
    EXPECT_EQ(DocumentFile::ConvertLineEnds(mixed, 0), "a\r\nb\r\nc\r\nd\r\n\r\ne");
    EXPECT_EQ(DocumentFile::ConvertLineEnds(mixed, 1), "a\nb\nc\nd\n\ne");
    EXPECT_EQ(DocumentFile::ConvertLineEnds(mixed, 2), "a\rb\rc\rd\r\re");
    EXPECT_EQ(DocumentFile::ConvertLineEnds(QString(), 1), QString());
}

// A file read and saved again with the line ends it already has comes back
// byte for byte, in whichever encoding it was read.
TEST(DocumentFile, FilesSurviveReadingAndSavingByteForByte) {
    struct Case {
        const char* name;
        QByteArray bytes;
        int saveFormat;
        TextEncoding encoding;
    };
    // Each case's save format matches the line ends already in its bytes, so any byte that differs
    // after the save points to the encoding and not to line-end conversion.
    const Case cases[] = {
        {"utf8 crlf",
         "<p>Gr\xc3\xbc\xc3\x9f Gott \xe2\x82\xac \xf0\x9f\x98\x80</p>\r\n<p>\xe6\x97\xa5</p>\r\n", 0,
         TextEncoding::Utf8},
        {"utf8 bom lf", "\xef\xbb\xbf<p>caf\xc3\xa9</p>\n", 1, TextEncoding::Utf8Bom},
        {"cp1252 cr", "<p>caf\xe9 \x80 \x93quoted\x94</p>\r\x81\x8d\r", 2, TextEncoding::Cp1252},
        {"ascii", "<html></html>\r\n", 0, TextEncoding::Utf8},
        {"utf16le crlf", QByteArrayLiteral("\xFF\xFE<\0p\0>\0\xAC \r\0\n\0=\xD8\0\xDE\r\0\n\0"), 0,
         TextEncoding::Utf16LeBom},
        {"utf16be lf", QByteArrayLiteral("\xFE\xFF\0<\0p\0>\0\xE9\0\n"), 1, TextEncoding::Utf16BeBom},
        {"empty", "", 0, TextEncoding::Utf8},
    };
    const QString folder = testenv::makeTempDir("roundtrip");
    for (const Case& c : cases) {
        setSaveFormat(c.saveFormat);
        const QString path = folder + "/page.html";
        writeBytes(path, c.bytes);
        // A fresh document for each case starts with Modified set, so the test can see that a
        // successful save clears it.
        clsDocument document;
        const platform::DecodedText read = DocumentFile::ReadDocumentFile(path);
        EXPECT_EQ(read.encoding, c.encoding) << c.name;
        document.Encoding = read.encoding;
        document.Modified = true;
        // The decoded text goes back unchanged, with the encoding that detection reported.
        DocumentFile::SaveDocumentTo(document, read.text, path);
        EXPECT_EQ(readBytes(path), c.bytes) << c.name;
        EXPECT_FALSE(document.Modified) << c.name;
        EXPECT_EQ(document.Encoding, c.encoding) << c.name;
    }
}

TEST(DocumentFile, ReadingDecodesTheText) {
    const QString folder = testenv::makeTempDir("read");
    writeBytes(folder + "/u.html", "\xef\xbb\xbf\xc3\xa9");
    writeBytes(folder + "/w.html", "\xe9\x80");
    EXPECT_EQ(DocumentFile::ReadDocumentFile(folder + "/u.html").text, QStringLiteral("\u00e9"));
    EXPECT_EQ(DocumentFile::ReadDocumentFile(folder + "/w.html").text, QStringLiteral("\u00e9\u20ac"));
    // FAIL inside the try is reached only when no exception is thrown. A missing file must raise
    // VbError number 53.
    try {
        DocumentFile::ReadDocumentFile(folder + "/missing.html");
        FAIL() << "no error for a missing file";
    } catch (const platform::VbError& error) {
        EXPECT_EQ(error.number(), 53);
    }
}

TEST(DocumentFile, NewDocumentsAreSavedAsUtf8) {
    const QString path = testenv::makeTempDir("new") + "/document1.html";
    clsDocument document;
    // A default document is saved without a byte-order mark, as the expected bytes show.
    DocumentFile::SaveDocumentTo(document, QStringLiteral("\u00e9\u2192"), path);
    EXPECT_EQ(readBytes(path), "\xc3\xa9\xe2\x86\x92");
}

// A Windows-1252 page that gains a character the code page cannot hold
// keeps its encoding: the page's accented letters stay as its charset
// declares them and the new character goes in as a reference; a style
// sheet's goes in as an escape. Other files change encoding only when the
// user agrees; a refusal writes nothing.
TEST(DocumentFile, Cp1252DocumentGainingForeignCharactersKeepsItsEncodingOrAsks) {
    struct Case {
        const char* name;
        // When answer is 0, nothing is scripted, and the case checks that no question appears.
        int answer; // 0: no question expected
        QByteArray bytes;
        TextEncoding encoding;
        bool saved;
    };
    // The old content is written before each case, so a refused save can be checked against it
    // afterwards.
    const QByteArray old = "cr\xe8me";
    // HTML and ASP keep Cp1252 and gain numeric references, and CSS gains escapes, all without a
    // question. JS is asked and, on Yes, becomes UTF-8. TXT is asked and, on No, writes nothing
    // and stays modified.
    const Case cases[] = {
        {"page.html", 0, "cr\xe8me \x80 &#20013; &#128512;\n", TextEncoding::Cp1252, true},
        {"page.asp", 0, "cr\xe8me \x80 &#20013; &#128512;\n", TextEncoding::Cp1252, true},
        {"style.css", 0, "cr\xe8me \x80 \\4E2D  \\1F600 \n", TextEncoding::Cp1252, true},
        {"script.js", platform::vbYes, "cr\xc3\xa8me \xe2\x82\xac \xe4\xb8\xad \xf0\x9f\x98\x80\n",
         TextEncoding::Utf8, true},
        {"notes.txt", platform::vbNo, old, TextEncoding::Cp1252, false},
    };
    // SaveFormat 1 is why the text's CRLF comes out as LF in every expected byte string.
    setSaveFormat(1);
    const QString folder = testenv::makeTempDir("widen");
    for (const Case& c : cases) {
        const QString path = folder + "/" + c.name;
        writeBytes(path, old);
        platform::ScriptedUi ui;
        if (c.answer)
            ui.answer(c.answer);
        clsDocument document;
        document.Encoding = TextEncoding::Cp1252;
        document.Modified = true;
        EXPECT_EQ(DocumentFile::SaveDocumentReported(
                      document, QStringLiteral("cr\u00e8me \u20ac \u4e2d \U0001F600\r\n"), path),
                  c.saved)
            << c.name;
        EXPECT_EQ(readBytes(path), c.bytes) << c.name;
        EXPECT_EQ(document.Encoding, c.encoding) << c.name;
        EXPECT_EQ(document.Modified, !c.saved) << c.name;
        // A message is expected only in the cases where an answer was scripted.
        EXPECT_EQ(ui.messages().size(), c.answer ? 1u : 0u) << c.name;
    }
}

TEST(DocumentFile, AFailedSaveKeepsTheDocumentModifiedAndTheOldFile) {
    const QString folder = testenv::makeTempDir("fail");
    const QString readOnly = folder + "/locked.html";
    writeBytes(readOnly, "old text");
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // Because "plain" is a file, nothing can be created beneath it. The third target path is the
    // folder itself.
    writeBytes(folder + "/plain", "a file, not a folder");
    const QString underFile = folder + "/plain/page.html";

    for (const QString& path : {readOnly, underFile, folder}) {
        platform::ScriptedUi ui;
        ui.answer(platform::vbCancel);
        clsDocument document;
        document.Modified = true;
        document.Encoding = TextEncoding::Cp1252;
        // The plain save raises the error itself. The reporting save turns the same failure into
        // false and shows one report, answered with Cancel.
        EXPECT_THROW(DocumentFile::SaveDocumentTo(document, "new text", path), platform::VbError);
        EXPECT_FALSE(DocumentFile::SaveDocumentReported(document, "new text", path));
        // The report may appear as a message box or as a dialog, so the two are summed.
        EXPECT_EQ(ui.messages().size() + size_t(ui.dialogNames().size()), 1u) << path.toStdString();
        // After a failure, Modified and the encoding must both stay as they were.
        EXPECT_TRUE(document.Modified);
        EXPECT_EQ(document.Encoding, TextEncoding::Cp1252);
    }
    EXPECT_EQ(readBytes(readOnly), "old text");
    EXPECT_EQ(readBytes(folder + "/plain"), "a file, not a folder");
    // Hidden files are counted too, so any leftover file from a failed save, visible or hidden,
    // would push the count past the two written here.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(DocumentFile, RenamingTakesTheKindOfTheNewName) {
    clsDocument document;
    // The extension decides DocType regardless of case: .CSS gives 3, .txt gives 1 and .html gives
    // 0.
    DocumentFile::Rename(document, "/web/style.CSS");
    EXPECT_EQ(document.fileName, "/web/style.CSS");
    EXPECT_EQ(document.DocType, 3);
    DocumentFile::Rename(document, "/web/notes.txt");
    EXPECT_EQ(document.DocType, 1);
    DocumentFile::Rename(document, "/web/index.html");
    EXPECT_EQ(document.DocType, 0);
}

TEST(DocumentFile, TemplateNamesRefuseSpecialCharacters) {
    EXPECT_TRUE(DocumentFile::IsValidTemplateName("my page"));
    // A dot, either slash, and several punctuation characters each make a name invalid, while a
    // blank does not.
    for (const char* bad : {"page1.2", "a/b", "a\\b", "x@y", "q\"", "back`", "semi;", "per%"})
        EXPECT_FALSE(DocumentFile::IsValidTemplateName(bad)) << bad;
    // The expected path assumes ProgramPath already ends with a separator.
    EXPECT_EQ(DocumentFile::TemplatePath("my page"), modMain::ProgramPath() + "template/my page.html");
}
