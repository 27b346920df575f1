// The Design view's table commands on tables with spanning cells, header
// cells and row groups, run on the real web engine (offscreen). What a
// command did is read from the page as laid out: the grid of cell texts the
// reader sees, so a figure that moved to another column shows.
#include "documents/HTMLEditor.h"
#include "tests/documents/DesignPageScripts.h"
#include "tests/support/TestEnvironment.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kWait = testenv::kWaitMs;

// The first table of the page as laid out: one line per row the reader
// sees, the text of the cell covering each column joined by "|", a header
// cell's text in brackets, "~" where no cell stands. The rows and columns
// are read from where the engine put the cells, not from the markup.
const QString kReadersGrid = QStringLiteral(R"((() => {
    const table = document.querySelector('table');
    if (!table) return '';
    const boxes = Array.from(table.rows).flatMap(row => Array.from(row.cells)).map(cell => {
        const b = cell.getBoundingClientRect(), text = cell.textContent.trim();
        return {l: Math.round(b.left), t: Math.round(b.top), r: Math.round(b.right), b: Math.round(b.bottom),
                text: cell.tagName === 'TH' ? '[' + text + ']' : text};
    });
    const xs = [...new Set(boxes.map(b => b.l))].sort((a, b) => a - b);
    const ys = [...new Set(boxes.map(b => b.t))].sort((a, b) => a - b);
    const grid = ys.map(() => xs.map(() => '~'));
    for (const b of boxes)
        ys.forEach((y, i) => xs.forEach((x, j) => {
            if (x >= b.l && x < b.r && y >= b.t && y < b.b) grid[i][j] = b.text;
        }));
    return grid.map(row => row.join('|')).join('\n'); })())");

// The table of the report that went wrong: a row header spanning two rows,
// a cell spanning two columns with an attribute written after its span.
const char* const kRegions = "<table border=\"1\">"
                             "<tr><th>Region</th><th>Q1</th><th>Q2</th></tr>"
                             "<tr><td rowspan=\"2\">North</td><td>10</td><td>11</td></tr>"
                             "<tr><td>12</td><td>13</td></tr>"
                             "<tr><td colspan=\"2\" align=\"center\">South merged</td><td>14</td></tr>"
                             "</table>";

// Row groups with header cells, spans in the head, the body and the foot.
const char* const kSales = "<table border=\"1\">"
                           "<thead><tr><th>Item</th><th colspan=\"2\">Sales</th></tr></thead>"
                           "<tbody><tr><th rowspan=\"2\">Pens</th><td>5</td><td>6</td></tr>"
                           "<tr><td>7</td><td>8</td></tr>"
                           "<tr><th>Inks</th><td rowspan=\"2\">9</td><td>10</td></tr>"
                           "<tr><th>Pads</th><td>11</td></tr></tbody>"
                           "<tfoot><tr><td>Total</td><td colspan=\"2\">56</td></tr></tfoot>"
                           "</table>";

// A span written as reaching to the end of its row group.
const char* const kToTheEnd = "<table border=\"1\"><tr><td rowspan=\"0\">All</td><td>1</td></tr>"
                              "<tr><td>2</td></tr><tr><td>3</td></tr></table>";

class DesignTables : public ::testing::Test {
protected:
    void SetUp() override {
        editor.resize(800, 600);
        editor.show();
    }

    bool load(const QString& html) { return designtest::LoadPage(editor, html, QString(), kWait); }

    QVariant page(const QString& script) { return designtest::RunInPage(editor, script, kWait); }

    QString grid() { return page(kReadersGrid).toString(); }

    // Selects from the start of the cell with one text to the end of the
    // cell with another (the caret at its end when they are the same cell),
    // and lets the surface hear of it.
    bool selectCells(const QString& from, const QString& to) {
        QSignalSpy changed(&editor, &DesignSurface::DisplayChanged);
        const QVariant found = page(QStringLiteral(R"((() => {
            const cell = text => Array.from(document.querySelectorAll('td,th'))
                                      .find(c => c.textContent.trim() === text);
            const a = cell(%1), b = cell(%2);
            if (!a || !b) return false;
            const r = document.createRange();
            r.selectNodeContents(b);
            r.collapse(false);
            if (a !== b) r.setStart(a, 0);
            getSelection().removeAllRanges(); getSelection().addRange(r);
            return true; })())")
                                        .arg(designtest::Literal(from), designtest::Literal(to)));
        return found.toBool() && QTest::qWaitFor([&] { return !changed.isEmpty(); }, kWait);
    }

    HTMLEditor editor;
};

struct TableCase {
    const char* name;
    const char* table;
    int command;
    const char* from; // the selection: the cell of the caret,
    const char* to;   // or from one cell to another
    const char* grid; // what the reader sees afterwards
};

class TableCommands : public DesignTables, public ::testing::WithParamInterface<TableCase> {};

// Each command changes the grid the reader sees as that command says and no
// figure moves to another row or column; Undo (what Ctrl+Z runs in the page)
// gives the markup back as it was written, attributes in their order.
TEST_P(TableCommands, WorkOnTheGridTheReaderSeesAndUndoGivesTheTableBack) {
    const TableCase& c = GetParam();
    ASSERT_TRUE(load(QString::fromUtf8(c.table)));
    const QString before = editor.DocumentHTML();
    ASSERT_TRUE(selectCells(QString::fromUtf8(c.from), QString::fromUtf8(c.to)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.QueryStatus(c.command) == 3; }, kWait))
        << "got " << testing::PrintToString(editor.QueryStatus(c.command));
    EXPECT_TRUE(editor.ExecCommand(c.command, 2).isValid());
    EXPECT_EQ(grid().toStdString(), c.grid) << editor.DocumentHTML().toStdString();
    ASSERT_EQ(editor.QueryStatus(5049), 3);
    editor.ExecCommand(5049, 2);
    EXPECT_EQ(editor.DocumentHTML().toStdString(), before.toStdString());
}

const TableCase kTableCases[] = {
    {"InsertRowInsideASpanExtendsIt", kRegions, 5021, "12", "12",
     "[Region]|[Q1]|[Q2]\nNorth|10|11\nNorth||\nNorth|12|13\nSouth merged|South merged|14"},
    {"InsertRowAboveASpanningCell", kRegions, 5021, "10", "10",
     "[Region]|[Q1]|[Q2]\n||\nNorth|10|11\nNorth|12|13\nSouth merged|South merged|14"},
    {"InsertRowAboveTheHeaderRowMakesHeaderCells", kRegions, 5021, "Q2", "Q2",
     "[]|[]|[]\n[Region]|[Q1]|[Q2]\nNorth|10|11\nNorth|12|13\nSouth merged|South merged|14"},
    {"InsertColumnInTheHeaderRow", kRegions, 5020, "Q1", "Q1",
     "[Region]|[]|[Q1]|[Q2]\nNorth||10|11\nNorth||12|13\nSouth merged|South merged|South merged|14"},
    {"InsertColumnBesideARowSpan", kRegions, 5020, "Region", "Region",
     "[]|[Region]|[Q1]|[Q2]\n|North|10|11\n|North|12|13\n|South merged|South merged|14"},
    {"DeleteColumnsTakesOneSpanOffASpanningCell", kRegions, 5006, "10", "10",
     "[Region]|[Q2]\nNorth|11\nNorth|13\nSouth merged|14"},
    {"DeleteColumnsOfASpanningCellTakesAllItsColumns", kRegions, 5006, "South merged", "South merged",
     "[Q2]\n11\n13\n14"},
    // The row of 12 and 13 is left with no cells of its own: it goes, and North's span with it.
    {"DeleteColumnsOfASelection", kRegions, 5006, "Q1", "Q2", "[Region]\nNorth\nSouth merged"},
    {"DeleteRowsHandsARowSpanOnToTheNextRow", kRegions, 5007, "10", "10",
     "[Region]|[Q1]|[Q2]\nNorth|12|13\nSouth merged|South merged|14"},
    {"DeleteRowsInsideARowSpanShortensIt", kRegions, 5007, "13", "13",
     "[Region]|[Q1]|[Q2]\nNorth|10|11\nSouth merged|South merged|14"},
    {"DeleteRowsOfASpanningCellTakesAllItsRows", kRegions, 5007, "North", "North",
     "[Region]|[Q1]|[Q2]\nSouth merged|South merged|14"},
    {"DeleteCellsShiftsOnlyItsRow", kRegions, 5005, "12", "12",
     "[Region]|[Q1]|[Q2]\nNorth|10|11\nNorth|13|~\nSouth merged|South merged|14"},
    {"InsertCellInTheHeaderRowIsAHeaderCell", kRegions, 5019, "Q1", "Q1",
     "[Region]|[]|[Q1]|[Q2]\nNorth|10|11|~\nNorth|12|13|~\nSouth merged|South merged|14|~"},
    {"MergeCellsOfARow", kRegions, 5029, "12", "13",
     "[Region]|[Q1]|[Q2]\nNorth|10|11\nNorth|12 13|12 13\nSouth merged|South merged|14"},
    {"MergeCellsTakesTheWholeRectangleOfASpan", kRegions, 5029, "North", "10",
     "[Region]|[Q1]|[Q2]\nNorth 10 12|North 10 12|11\nNorth 10 12|North 10 12|13\n"
     "South merged|South merged|14"},
    {"MergeCellsOfAColumn", kRegions, 5029, "11", "13",
     "[Region]|[Q1]|[Q2]\nNorth|10|11 13\nNorth|12|11 13\nSouth merged|South merged|14"},
    {"MergeCellsOfWholeRowsLeavesOneRow", kRegions, 5029, "North", "13",
     "[Region]|[Q1]|[Q2]\nNorth 10 11 12 13|North 10 11 12 13|North 10 11 12 13\nSouth merged|South "
     "merged|14"},
    {"SplitCellGivesUpAColumn", kRegions, 5047, "South merged", "South merged",
     "[Region]|[Q1]|[Q2]\nNorth|10|11\nNorth|12|13\nSouth merged||14"},
    {"SplitCellGivesUpARow", kRegions, 5047, "North", "North",
     "[Region]|[Q1]|[Q2]\nNorth|10|11\n|12|13\nSouth merged|South merged|14"},

    {"InsertRowInTheHeadMakesHeaderCells", kSales, 5021, "Item", "Item",
     "[]|[]|[]\n[Item]|[Sales]|[Sales]\n[Pens]|5|6\n[Pens]|7|8\n[Inks]|9|10\n[Pads]|9|11\nTotal|56|56"},
    {"InsertRowKeepsARowHeaderColumn", kSales, 5021, "11", "11",
     "[Item]|[Sales]|[Sales]\n[Pens]|5|6\n[Pens]|7|8\n[Inks]|9|10\n[]|9|\n[Pads]|9|11\nTotal|56|56"},
    {"InsertColumnThroughEveryGroup", kSales, 5020, "5", "5",
     "[Item]|[]|[Sales]|[Sales]\n[Pens]||5|6\n[Pens]||7|8\n[Inks]||9|10\n[Pads]||9|11\nTotal||56|56"},
    {"DeleteColumnsThroughEveryGroup", kSales, 5006, "6", "6",
     "[Item]|[Sales]\n[Pens]|5\n[Pens]|7\n[Inks]|9\n[Pads]|9\nTotal|56"},
    {"DeleteRowsHandsASpanOnBesideARowHeader", kSales, 5007, "Inks", "Inks",
     "[Item]|[Sales]|[Sales]\n[Pens]|5|6\n[Pens]|7|8\n[Pads]|9|11\nTotal|56|56"},
    {"DeleteRowsOfTheHead", kSales, 5007, "Sales", "Sales",
     "[Pens]|5|6\n[Pens]|7|8\n[Inks]|9|10\n[Pads]|9|11\nTotal|56|56"},
    {"MergeCellsOfTheFoot", kSales, 5029, "Total", "56",
     "[Item]|[Sales]|[Sales]\n[Pens]|5|6\n[Pens]|7|8\n[Inks]|9|10\n[Pads]|9|11\nTotal 56|Total 56|Total 56"},
    {"SplitAHeaderCellMakesAHeaderCell", kSales, 5047, "Sales", "Sales",
     "[Item]|[Sales]|[]\n[Pens]|5|6\n[Pens]|7|8\n[Inks]|9|10\n[Pads]|9|11\nTotal|56|56"},

    {"InsertRowInASpanToTheGroupsEnd", kToTheEnd, 5021, "3", "3", "All|1\nAll|2\nAll|\nAll|3"},
    {"DeleteRowsHandsOnASpanToTheGroupsEnd", kToTheEnd, 5007, "1", "1", "All|2\nAll|3"},
};

INSTANTIATE_TEST_SUITE_P(Tables, TableCommands, ::testing::ValuesIn(kTableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Merging is offered only where the cells make a rectangle of one row group,
// splitting only for a cell that spans.
TEST_F(DesignTables, MergeAndSplitAreOfferedOnlyWhereTheGridStaysWhole) {
    struct Offer {
        const char* table;
        const char* from;
        const char* to;
        int command;
        int status;
    };
    const Offer offers[] = {
        {kSales, "7", "Total", 5029, 1}, // from the body into the foot
        {kSales, "Item", "Pens", 5029, 1},  {kRegions, "10", "10", 5029, 1},
        {kRegions, "10", "10", 5047, 1},    {kRegions, "North", "North", 5047, 3},
        {kToTheEnd, "All", "All", 5047, 3}, {kSales, "Pads", "Pads", 5047, 1},
    };
    for (const Offer& o : offers) {
        ASSERT_TRUE(load(QString::fromUtf8(o.table)));
        ASSERT_TRUE(selectCells(QString::fromUtf8(o.from), QString::fromUtf8(o.to)));
        // The state of the page as loaded (its caret in the first cell's
        // text) can come after the selection was made: the offer is waited for.
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor.QueryStatus(o.command) == o.status; }, kWait))
            << o.from << " to " << o.to << ", " << o.command << ": " << editor.QueryStatus(o.command);
    }
}

// A span written as reaching to the end of its group stays written so when
// rows are added or taken inside it.
TEST_F(DesignTables, ASpanToTheGroupsEndKeepsItsWrittenForm) {
    for (const int command : {5021, 5007}) {
        ASSERT_TRUE(load(QString::fromUtf8(kToTheEnd)));
        ASSERT_TRUE(selectCells("2", "2"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor.QueryStatus(command) == 3; }, kWait));
        editor.ExecCommand(command, 2);
        EXPECT_TRUE(editor.DocumentHTML().contains("<td rowspan=\"0\">All</td>"))
            << command << "\n"
            << editor.DocumentHTML().toStdString();
    }
}

} // namespace
