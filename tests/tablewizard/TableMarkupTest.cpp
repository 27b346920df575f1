/*
 * Tests the HTML that a cell grid and table attributes become, checking the exact lines and, for
 * some cases, that tidy finds nothing beyond its summary advice. Covered cells write nothing,
 * header cells write TH, contents go on their own tab-indented line, and attributes come in a
 * fixed order. It also tests the checks that refuse number boxes holding no number, and the sample
 * text the preview puts into empty cells.
 */
#include "Dev/Plugins/TableWizard/TableMarkup.h"

#include "Dev/Plugins/TableWizard/CellGrid.h"
#include "tests/support/TidyCheck.h"

#include <gtest/gtest.h>

namespace {

// What tidy finds beyond its advice that a table should carry a summary,
// which the wizard has no field for.
std::string TidyFaults(const QString& markup) {
    QStringList faults = testenv::TidyMessages(markup).split(u'\n', Qt::SkipEmptyParts);
    faults.removeIf([](const QString& line) { return line.contains(QStringLiteral("lacks \"summary\"")); });
    return faults.join(u'\n').toStdString();
}

// Joins the expected lines with CRLF and ends the last one with CRLF too, as the markup does.
QString Lines(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace

TEST(TableMarkupTest, HeaderSpanningTwoColumnsOverTwoCells) {
    CellGrid grid(2, 2);
    grid.SetColspan(1, 1, 2);
    grid.Cell(1, 1).Header = 1;
    grid.Cell(1, 1).Content = QStringLiteral("Name");
    grid.Cell(1, 2).Content = QStringLiteral("a");
    grid.Cell(2, 2).Content = QStringLiteral("b");
    TableAttributes table;
    table.Border = QStringLiteral("1");
    // (2,1) is covered by the header's colspan, so the first row holds a single TH.
    const QString expected =
        Lines({"<TABLE BORDER=1>", "<TR>", "\t<TH COLSPAN=2>", "\tName", "\t</TH>", "</TR>", "<TR>", "\t<TD>",
               "\ta", "\t</TD>", "\t<TD>", "\tb", "\t</TD>", "</TR>", "</TABLE>"});
    EXPECT_EQ(BuildTableHTML(grid, table, false), expected);
    EXPECT_EQ(TidyFaults(expected), "");
}

TEST(TableMarkupTest, DefaultGridIsTwoEmptyRowsOfTwoCells) {
    // CellGrid() is the default 2 by 2 grid. An empty cell writes no content line between its
    // tags.
    const QString markup = BuildTableHTML(CellGrid(), TableAttributes(), false);
    EXPECT_EQ(markup, Lines({"<TABLE>", "<TR>", "\t<TD>", "\t</TD>", "\t<TD>", "\t</TD>", "</TR>", "<TR>",
                             "\t<TD>", "\t</TD>", "\t<TD>", "\t</TD>", "</TR>", "</TABLE>"}));
    EXPECT_EQ(TidyFaults(markup), "");
}

TEST(TableMarkupTest, EveryAttributeInItsPlaceTrimmedAndColoursByName) {
    // Filled in field order, so the expected line shows where each value lands. 0xC0C0C0 is
    // written by its name Silver, and 0x0000FF as Red.
    TableAttributes table{QStringLiteral(" 2 "),
                          QStringLiteral("100%"),
                          QStringLiteral("Center"),
                          QStringLiteral("3"),
                          QStringLiteral("4"),
                          QStringLiteral("Box"),
                          QStringLiteral("All"),
                          true,
                          0xC0C0C0,
                          true,
                          0x0000FF};
    CellGrid grid(2, 2);
    grid.SetRowspan(1, 1, 2);
    TableCell& cell = grid.Cell(1, 1);
    cell.Width = QStringLiteral(" 50 ");
    cell.Align = QStringLiteral("Right");
    cell.VAlign = QStringLiteral("Top");
    cell.NoWrap = 1;
    cell.BGColorOn = 1;
    cell.BGColor = 0x0080FF; // red 255, green 128, blue 0
    cell.Content = QStringLiteral("  <B>bold</B>  ");
    grid.Cell(2, 1).BGColor = 0x00FF00; // chosen but not ticked
    grid.Cell(2, 2).Header = 1;
    grid.Cell(2, 2).Content = QStringLiteral("   ");
    grid.Cell(2, 2).Align = QStringLiteral("   ");
    // Colours keep red in the low byte, so 0x0080FF writes #FF8000. Numbers are trimmed and
    // unquoted, while words are quoted. Content is trimmed but its tags are written as typed. The
    // unticked colour of (2,1), and the blank content and Align of the header at (2,2), write
    // nothing.
    const QString markup = BuildTableHTML(grid, table, false);
    EXPECT_EQ(
        markup,
        Lines({"<TABLE BORDER=2 WIDTH=100% ALIGN=\"Center\" CELLSPACING=3 CELLPADDING=4 FRAME=\"Box\" "
               "RULES=\"All\" BGCOLOR=Silver BORDERCOLOR=Red>",
               "<TR>", "\t<TD WIDTH=50 ROWSPAN=2 ALIGN=\"Right\" VALIGN=\"Top\" NOWRAP BGCOLOR=#FF8000>",
               "\t<B>bold</B>", "\t</TD>", "\t<TD>", "\t</TD>", "</TR>", "<TR>", "\t<TH>", "\t</TH>", "</TR>",
               "</TABLE>"}));
}

TEST(TableMarkupTest, ValuesThatAreNoNumbersAreWrittenAsTypedAndQuotesNeverEndATag) {
    struct Case {
        QString typed;
        QString written;
    };
    // A value that is no number is still written bare for BORDER and WIDTH and quoted for ALIGN.
    // Once it holds a quote it is quoted, with each quote written as &quot;, so the onclick text
    // stays inside the value.
    const std::vector<Case> cases = {
        {QStringLiteral("abc"), QStringLiteral(" BORDER=abc WIDTH=abc ALIGN=\"abc\"")},
        {QStringLiteral("1\" onclick=\"x"),
         QStringLiteral(" BORDER=\"1&quot; onclick=&quot;x\" WIDTH=\"1&quot; onclick=&quot;x\" "
                        "ALIGN=\"1&quot; onclick=&quot;x\"")},
    };
    for (const Case& test : cases) {
        TableAttributes table;
        table.Border = table.Width = table.Align = test.typed;
        const QString markup = BuildTableHTML(CellGrid(1, 1), table, false);
        EXPECT_TRUE(markup.startsWith(QStringLiteral("<TABLE") + test.written + QStringLiteral(">\r\n")))
            << markup.toStdString();
    }
}

// A value the markup writes as a number is refused when it reads as none;
// blank leaves the attribute out and passes.
TEST(TableMarkupTest, NumberBoxesRefuseValuesThatAreNoNumbers) {
    struct Case {
        QString TableAttributes::*box;
        QString typed;
        QString warning;
    };
    // Whole numbers of 0 or more pass after trimming; a sign, a percent sign, a unit or a decimal
    // point is refused. Width also takes a number followed by %, but not % alone.
    const QString whole = QStringLiteral("Please enter a whole number, 0 or more, for \"%1\".");
    const QString wholeOrPercent = QStringLiteral("Please enter a whole number or a percentage for \"%1\".");
    const std::vector<Case> cases = {
        {&TableAttributes::Cellspacing, "abc", whole.arg("Cell Spacing")},
        {&TableAttributes::Cellspacing, " 4 ", ""},
        {&TableAttributes::Cellspacing, "", ""},
        {&TableAttributes::Cellspacing, "-2", whole.arg("Cell Spacing")},
        {&TableAttributes::Cellspacing, "5%", whole.arg("Cell Spacing")},
        {&TableAttributes::Cellpadding, "2px", whole.arg("Cell Padding")},
        {&TableAttributes::Border, "1.5", whole.arg("Border Size")},
        {&TableAttributes::Border, "1\" onclick=\"x", whole.arg("Border Size")},
        {&TableAttributes::Width, "100%", ""},
        {&TableAttributes::Width, "600", ""},
        {&TableAttributes::Width, "%", wholeOrPercent.arg("Width")},
        {&TableAttributes::Width, "wide", wholeOrPercent.arg("Width")},
    };
    for (const Case& c : cases) {
        TableAttributes table;
        // Through the member pointer, each case writes into the one box it names on a fresh
        // TableAttributes, so only that box is checked.
        table.*c.box = c.typed;
        EXPECT_EQ(CheckTableNumbers(table), c.warning) << c.typed.toStdString();
    }
    CellGrid cells(2, 2);
    cells.Cell(1, 1).Width = "50%";
    EXPECT_EQ(CheckCellNumbers(cells), "");
    cells.Cell(2, 1).Width = "half";
    // Cell takes the column first, so Cell(2, 1) is named as row 1, column 2.
    EXPECT_EQ(CheckCellNumbers(cells),
              "Please enter a whole number or a percentage for \"Width\" of the cell in row 1, column 2.");
}

TEST(TableMarkupTest, HostileFieldsStillGiveMarkupTidyAccepts) {
    TableAttributes table;
    // Every typed table and cell box gets kHostileText, and the content gets a bare ampersand.
    table.Border = table.Width = table.Align = table.Cellspacing = table.Cellpadding = testenv::kHostileText;
    table.Frame = table.Rules = testenv::kHostileText;
    CellGrid grid(2, 1);
    grid.Cell(1, 1).Width = grid.Cell(1, 1).Align = grid.Cell(1, 1).VAlign = testenv::kHostileText;
    grid.Cell(2, 1).Content = QStringLiteral("a & b");
    const QString markup = BuildTableHTML(grid, table, false);
    const QString messages = QString::fromStdString(TidyFaults(markup));
    // Tidy knows no such attribute values; what matters is that every tag holds together.
    EXPECT_FALSE(messages.contains(QStringLiteral("unexpected"))) << messages.toStdString();
    EXPECT_FALSE(messages.contains(QStringLiteral("missing"))) << messages.toStdString();
    EXPECT_FALSE(messages.contains(QStringLiteral("discarding"))) << messages.toStdString();
}

TEST(TableMarkupTest, SampleTextFillsOnlyEmptyCellsOfThePreview) {
    CellGrid grid(3, 2);
    grid.Cell(1, 1).Content = QStringLiteral("x");
    const QString preview = BuildTableHTML(grid, TableAttributes(), true);
    // Sample text starts its own line right after the opening tag, with no tab and no line break
    // of its own. It names the cell row first: [Cell 2, 3] is row 2, column 3.
    EXPECT_TRUE(preview.contains(QStringLiteral("\t<TD>\r\n[Cell 2, 3]\t</TD>\r\n")));
    // (1,1) holds content, so it gets no sample text, and markup built for the document never
    // holds any.
    EXPECT_FALSE(preview.contains(QStringLiteral("[Cell 1, 1]")));
    EXPECT_FALSE(BuildTableHTML(grid, TableAttributes(), false).contains(QStringLiteral("[Cell")));
}
