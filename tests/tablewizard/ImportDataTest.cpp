/*
 * Tests the table wizard's data import. It covers cutting text into rows and cells for the comma,
 * tab and line feed formats, and refusing empty or oversized data after parsing and again at load.
 * It also covers laying parsed rows into a cell grid, reading files with their encoding and
 * failure warnings, and taking text from the clipboard. Parse yields rows, a column count and a
 * warning, and a warning comes with no rows. Show prints rows as [cell|cell], so each expected
 * result fits on one line.
 */
#include "Dev/Plugins/TableWizard/ImportData.h"

#include "Dev/Plugins/TableWizard/CellGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using ImportData::Format;

namespace {

// Each row becomes its cells joined by | inside brackets, and rows are joined with nothing. For
// example "a,b\r\nc" parses to [a|b][c]. Cell text is shown as it is, line breaks included.
std::string Show(const QList<QStringList>& rows) {
    QStringList out;
    for (const QStringList& row : rows)
        out << u'[' + row.join(u'|') + u']';
    return out.join(QString()).toStdString();
}

} // namespace

TEST(ImportDataTest, RowsAndCellsAreCutAsTheFormatSays) {
    struct Case {
        const char* name;
        Format format;
        QString data;
        std::string rows;
        int columns;
    };
    // Comma rows end only at CRLF; a bare LF stays inside the cell. A delimiter followed by
    // nothing but blanks adds no cell, while one at the start adds an empty first cell. Only
    // spaces are trimmed, so " \tb" keeps its tab. In the line feed format each line is a cell:
    // two empty lines leave an empty first cell in the next row, while a third leaves only [A][B]
    // and 1 column.
    const std::vector<Case> cases = {
        {"empty item between commas", Format::Comma, QStringLiteral("a,,b"), "[a||b]", 3},
        {"delimiter at the end adds nothing", Format::Comma, QStringLiteral("a,b, "), "[a|b]", 2},
        {"delimiter at the start", Format::Comma, QStringLiteral(",a"), "[|a]", 2},
        {"blanks trimmed, tabs kept", Format::Comma, QStringLiteral(" a , \tb"), "[a|\tb]", 2},
        {"tab: quotes mean nothing", Format::Tab, QStringLiteral("\"x\ty\""), "[\"x|y\"]", 2},
        {"line feed: quotes mean nothing", Format::LineFeed, QStringLiteral("\"x\r\ny\""), "[\"x|y\"]", 2},
        {"blank lines skipped", Format::Comma, QStringLiteral("a\r\n   \r\nb,c"), "[a][b|c]", 2},
        {"bare LF is one row", Format::Comma, QStringLiteral("a\nb,c"), "[a\nb|c]", 2},
        {"line feed: two empty lines", Format::LineFeed, QStringLiteral("A\r\n\r\n\r\nB"), "[A][|B]", 2},
        {"line feed: three empty lines", Format::LineFeed, QStringLiteral("A\r\n\r\n\r\n\r\nB"), "[A][B]", 1},
        {"line feed: cells by line", Format::LineFeed, ImportData::Example(Format::LineFeed),
         "[Row 1 Column 1|Row 1 Column 2][Row 2 Column 1|Row 2 Column 2]", 2},
        {"tab", Format::Tab, QStringLiteral("a\tb\r\nc"), "[a|b][c]", 2},
    };
    // Every case here is accepted, so the warning stays empty. The column count is the widest
    // row's, as in "a\tb\r\nc", which gives 2.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const ImportData::Parsed parsed = ImportData::Parse(test.data, test.format);
        EXPECT_TRUE(parsed.warning.isEmpty());
        EXPECT_EQ(Show(parsed.rows), test.rows);
        EXPECT_EQ(parsed.columns, test.columns);
    }
}

// Comma-delimited data as spreadsheets write it: a quoted field keeps its
// commas, line breaks and blanks, "" in it is one quote; unquoted fields
// are cut and trimmed as before, and a quote never closed is plain text.
TEST(ImportDataTest, QuotedCommaFieldsRunToTheirClosingQuote) {
    struct Case {
        const char* name;
        QString data;
        std::string rows;
    };
    // Beyond the rules above: text right after a closing quote joins the field, so "ab"cd gives
    // abcd. A quote that does not open a field is kept as a character. A quoted blank makes a row
    // where an unquoted blank line would be skipped. In the never-closed case the comma and CRLF
    // still cut as they would in plain text.
    const std::vector<Case> cases = {
        {"the reported line", R"(Ann,"Paris, FR","say ""hi""")", "[Ann|Paris, FR|say \"hi\"]"},
        {"comma inside", R"("x,y")", "[x,y]"},
        {"empty quoted field", R"(a,"",b)", "[a||b]"},
        {"empty quoted field at the end counts", R"(a,"")", "[a|]"},
        {"only a doubled quote", R"("""")", "[\"]"},
        {"blanks inside kept, outside trimmed", "  \"  a  \"  , b", "[  a  |b]"},
        {"line break inside", "\"one\r\ntwo\",3\r\nx,y", "[one\r\ntwo|3][x|y]"},
        {"quoted blank row is a row", "\" \"\r\nz", "[ ][z]"},
        {"text after the closing quote joins", R"("ab"cd,e)", "[abcd|e]"},
        {"quote inside an unquoted field", R"(5" disk,x)", "[5\" disk|x]"},
        {"never closed: plain text", "\"open,b\r\nc", "[\"open|b][c]"},
        {"closing quote on the last character", R"(a,"b")", "[a|b]"},
        {"rows of the example", ImportData::Example(Format::Comma).left(60),
         "[Row 1 Column 1|Row 1 Column 2|Row 1 Column 3][Row 2 Column 1]"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const ImportData::Parsed parsed = ImportData::Parse(test.data, Format::Comma);
        // The warning is streamed on failure, so a refusal shows its own reason.
        EXPECT_TRUE(parsed.warning.isEmpty()) << parsed.warning.toStdString();
        EXPECT_EQ(Show(parsed.rows), test.rows);
    }
}

TEST(ImportDataTest, NoItemsOrTooManyRowsOrColumnsAreRefused) {
    // 999 commas make 1,000 items on one line, and 1,000 CRLF-ended lines make 1,000 rows. Both
    // are refused, while 999 rows pass.
    const QString wide = QStringLiteral("x,").repeated(999) + QStringLiteral("x");
    const QString tall = QStringLiteral("x\r\n").repeated(1000);
    const QString largest = QStringLiteral("x\r\n").repeated(999);
    // Empty data and blanks-only data both give kNoData, since blanks are trimmed and blank lines
    // skipped.
    const std::vector<std::pair<QString, QString>> cases = {
        {QString(), ImportData::kNoData},
        {QStringLiteral("   \r\n  "), ImportData::kNoData},
        {wide, ImportData::kTooLarge},
        {tall, ImportData::kTooLarge},
        {largest, QString()},
    };
    for (const auto& [data, warning] : cases) {
        const ImportData::Parsed parsed = ImportData::Parse(data, Format::Comma);
        EXPECT_EQ(parsed.warning, warning) << data.left(20).toStdString();
        // A refusal carries no rows, and an accepted parse carries some.
        EXPECT_EQ(parsed.rows.isEmpty(), !warning.isEmpty());
    }
}

// Loaded data is refused before it is shown only when no format that could
// read it takes it: each format whose cell delimiter occurs in the data.
TEST(ImportDataTest, DataNoFormatTakesIsRefusedAtLoad) {
    // 1,200 delimiters give 1,201 cells on one line. The tab line holds no comma and no line
    // break, so the tab format alone decides its refusal.
    const QString wideComma = QStringLiteral("x,").repeated(1200) + QStringLiteral("x");
    const QString wideTab = QStringLiteral("x\t").repeated(1200) + QStringLiteral("x");
    const QString tallWords = QStringLiteral("x\n").repeated(1200);
    // 400 rows of 3 cells in the line feed format: 1,600 lines.
    const QString lineFeedRows = QStringLiteral("a\r\nb\r\nc\r\n\r\n").repeated(400);
    // 1,200 commas on each of 500 lines: the line feed format takes it.
    const QString wideLines = (wideComma + QStringLiteral("\r\n")).repeated(500);
    // A format that takes the data outweighs one that refuses it: the wide comma lines fail the
    // comma format but pass the line feed format. A comma line of 999 items fits. A single
    // 100,000-character cell with no delimiter is not refused for its length.
    const std::vector<std::pair<const char*, std::pair<QString, QString>>> cases = {
        {"one wide comma line", {wideComma, ImportData::kTooLarge}},
        {"one wide tab line", {wideTab, ImportData::kTooLarge}},
        {"1,200 lines of one word", {tallWords, ImportData::kTooLarge}},
        {"line feed rows", {lineFeedRows, QString()}},
        {"wide comma lines", {wideLines, QString()}},
        {"a comma line that fits", {QStringLiteral("x,").repeated(998) + "x", QString()}},
        {"one long cell", {QStringLiteral("x").repeated(100000), QString()}},
    };
    for (const auto& [name, c] : cases)
        EXPECT_EQ(ImportData::CheckSize(c.first), c.second) << name;
}

TEST(ImportDataTest, GridIsJustLargeEnoughAndShortRowsEndInEmptyCells) {
    // "d" fills only column 1 of row 2, so the grid is 3 by 2 and (2,2) and (3,2) stay empty. Cell
    // takes the column first.
    const CellGrid grid = ImportData::ToGrid(ImportData::Parse(QStringLiteral("a,b,c\r\nd"), Format::Comma));
    ASSERT_EQ(grid.Columns(), 3);
    ASSERT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cell(3, 1).Content, QStringLiteral("c"));
    EXPECT_EQ(grid.Cell(1, 2).Content, QStringLiteral("d"));
    EXPECT_TRUE(grid.Cell(2, 2).Content.isEmpty());
}

TEST(ImportDataTest, FilesAreReadAsUtf8OrWindows1252AndBadOnesGetTheirWarning) {
    QTemporaryDir dir;
    // Writes bytes into the temporary folder and returns the path. The QFile closes as the lambda
    // returns, so the bytes are on disk before ReadFile opens them.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // The FIFO is never written to here, and it must give kFileEmpty rather than text.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString locked = write(QStringLiteral("locked.csv"), "a,b");
    QFile::setPermissions(locked, QFileDevice::Permissions());
    // All permission bits are cleared, yet a process that can still open the file, such as one run
    // as root, would read it. So the locked case is added only when this open fails.
    const bool rootReads = QFile(locked).open(QIODevice::ReadOnly);
    struct Case {
        QString path;
        QString text;
        QString warning;
    };
    // The UTF-8 bytes for é read as é. Bytes that are not valid UTF-8 are read as Windows-1252,
    // turning \xe9 into é and \x80 into the euro sign. A path with blanks around it reads the same
    // file. A blank, missing or folder path gives kNoFile with no text. A file of only blanks
    // returns its text together with kFileEmpty.
    std::vector<Case> cases = {
        {write(QStringLiteral("utf8.csv"), "caf\xc3\xa9,b\r\n"), QStringLiteral("caf\u00e9,b\r\n"),
         QString()},
        {write(QStringLiteral("ansi.csv"), "caf\xe9,\x80"), QStringLiteral("caf\u00e9,\u20ac"), QString()},
        {QStringLiteral("  ") + dir.filePath(QStringLiteral("utf8.csv")) + QStringLiteral(" "),
         QStringLiteral("caf\u00e9,b\r\n"), QString()},
        {write(QStringLiteral("blank.csv"), "  "), QStringLiteral("  "), ImportData::kFileEmpty},
        {dir.filePath(QStringLiteral("missing.csv")), QString(), ImportData::kNoFile},
        {QStringLiteral("   "), QString(), ImportData::kNoFile},
        {dir.path(), QString(), ImportData::kNoFile},
        {fifo, QString(), ImportData::kFileEmpty},
        {write(QStringLiteral("picture.png"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)), QString(),
         ImportData::kNotText},
        {write(QStringLiteral("utf16.csv"), QByteArray("\xff\xfe"
                                                       "a\0,\0b\0",
                                                       8)),
         QStringLiteral("a,b"), QString()},
    };
    if (!rootReads)
        cases.push_back({locked, QString(), ImportData::kFileEmpty});
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path.toStdString());
        const ImportData::Loaded loaded = ImportData::ReadFile(test.path);
        EXPECT_EQ(loaded.text, test.text);
        EXPECT_EQ(loaded.warning, test.warning);
    }
}

TEST(ImportDataTest, ClipboardGivesItsTextElseTheTextOfItsRichText) {
    QClipboard* clipboard = QApplication::clipboard();
    // After clear() the clipboard offers no text, which FromClipboard reports as kClipboardEmpty.
    clipboard->clear();
    EXPECT_EQ(ImportData::FromClipboard(ImportData::ClipboardText(clipboard->mimeData())).warning,
              ImportData::kClipboardEmpty);

    clipboard->setText(QStringLiteral("a,b"));
    EXPECT_EQ(ImportData::ClipboardText(clipboard->mimeData()), QStringLiteral("a,b"));

    // The clipboard takes ownership of mime data set on it, so this object is allocated and never
    // deleted here.
    auto* rich = new QMimeData;
    rich->setData(QStringLiteral("text/rtf"),
                  "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 a,b\\par c\\tab d,caf\\'e9}");
    clipboard->setMimeData(rich);
    const QString text = ImportData::ClipboardText(clipboard->mimeData());
    EXPECT_EQ(text, QStringLiteral("a,b\r\nc\td,caf\u00e9"));
    // Text taken from rich text passes FromClipboard with no warning.
    EXPECT_TRUE(ImportData::FromClipboard(text).warning.isEmpty());
}
