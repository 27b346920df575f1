/*
 * Covers the quick table: the markup built from a size, an indent and a style; the style read back
 * from the settings; the picker dialog's grid tracking the pointer; and the main window putting
 * the chosen table in at the caret. The markup function takes rows before columns, so a picker at
 * 2 columns by 3 rows yields QuickTableMarkup(3, 2, ...).
 */
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/frmMain.h"
#include "platform/UiSeam.h"
#include "tests/tools/ToolsWindow.h"
#include "tools/QuickTableMarkup.h"
#include "tools/frmQuickTable.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using tools::QuickTableMarkup;
using tools::QuickTableStyle;

TEST(QuickTableMarkup, LinesFollowSizeIndentAndStyle) {
    const QuickTableStyle defaults;
    // With the default style the table tag gets BORDER=1, and each row and cell opening carries a
    // numbered comment.
    EXPECT_EQ(QuickTableMarkup(1, 2, defaults, 0), "<TABLE BORDER=1>\r\n"
                                                   "<TR><!-- Row 1 -->\r\n"
                                                   "\t<TD><!-- Column 1 -->\r\n"
                                                   "\t</TD>\r\n"
                                                   "\t<TD><!-- Column 2 -->\r\n"
                                                   "\t</TD>\r\n"
                                                   "</TR>\r\n"
                                                   "</TABLE>\r\n");

    // An empty table attribute leaves a bare TABLE tag, the cell attribute goes on every TD, and
    // no comments are written; an indent of 2 puts two tabs before the table's lines and three
    // before its cells.
    const QuickTableStyle bare{QString(), QStringLiteral("VALIGN=top"), false};
    EXPECT_EQ(
        QuickTableMarkup(1, 1, bare, 2),
        "\t\t<TABLE>\r\n\t\t<TR>\r\n\t\t\t<TD VALIGN=top>\r\n\t\t\t</TD>\r\n\t\t</TR>\r\n\t\t</TABLE>\r\n");

    for (auto [rows, columns] : {std::pair{1, 1}, {3, 4}, {12, 7}}) {
        const QStringList lines = QuickTableMarkup(rows, columns, defaults, 1).split("\r\n");
        // Two lines for the table, two for each row and two for each cell: 3 rows by 4 columns
        // gives 2 + 3 * (2 + 8) = 32. Splitting on CR LF leaves one empty piece after the last
        // line, hence the size minus one.
        EXPECT_EQ(lines.size() - 1, 2 + rows * (2 + 2 * columns));
        EXPECT_TRUE(lines.last().isEmpty()) << "every line ends with CR LF";
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            EXPECT_TRUE(lines[i].startsWith('\t')) << lines[i].toStdString();
    }
}

TEST(QuickTableMarkup, StyleComesFromTheSettings) {
    // The spaces around the stored values are trimmed when read, and "0" for the comments setting
    // reads as off.
    modMain::SaveRegEntry("General", "QuickTableTableAttributes", "  WIDTH=100%  ");
    modMain::SaveRegEntry("General", "QuickTableTDAttributes", " ALIGN=left");
    modMain::SaveRegEntry("General", "QuickTableInsertComments", "0");
    QuickTableStyle style = QuickTableStyle::FromSettings();
    EXPECT_EQ(style.tableAttributes, "WIDTH=100%");
    EXPECT_EQ(style.cellAttributes, "ALIGN=left");
    EXPECT_FALSE(style.comments);
    modMain::SaveRegEntry("General", "QuickTableInsertComments", "1");
    EXPECT_TRUE(QuickTableStyle::FromSettings().comments);
}

TEST(frmQuickTable, TheGridFollowsThePointerAndGrowsOneCellAMove) {
    frmQuickTable picker(QuickTableStyle{}, 0);
    EXPECT_EQ(picker.lblSize()->text(), "Table Size: 1x1");
    // Cells are 15 pixels, so x = 63 falls in the fifth column; the grid then shows one column
    // past the pointer's.
    picker.Track(4 * 15 + 3, 3); // the fifth column of the starting grid
    EXPECT_EQ(picker.Columns(), 6);
    EXPECT_EQ(picker.Rows(), 5);
    picker.Track(5 * 15 + 3, 3); // the sixth
    EXPECT_EQ(picker.Columns(), 7);
    // However far the pointer goes, the grid grows by one cell a move, while the label shows the
    // pointer's own cell.
    picker.Track(14 * 15, 14 * 15); // far off: one cell more only
    EXPECT_EQ(picker.Columns(), 8);
    EXPECT_EQ(picker.Rows(), 6);
    EXPECT_EQ(picker.lblSize()->text(), "Table Size: 15x15");
    // Going back shrinks the label but never the grid.
    picker.Track(1 * 15 + 1, 2 * 15 + 1); // back to a small size: the grid stays
    EXPECT_EQ(picker.lblSize()->text(), "Table Size: 2x3");
    EXPECT_EQ(picker.Columns(), 8);
    picker.Choose();
    EXPECT_EQ(picker.m_SX, 2);
    EXPECT_EQ(picker.m_SY, 3);
    EXPECT_EQ(picker.Tag, QuickTableMarkup(3, 2, QuickTableStyle{}, 0));
}

TEST(frmQuickTable, EnterTakesOneCellAndEscTakesNothing) {
    frmQuickTable enter(QuickTableStyle{}, 0);
    enter.show();
    // Enter with no pointer movement takes the single cell.
    QTest::keyClick(enter.picTable(), Qt::Key_Return);
    EXPECT_EQ(enter.Tag, QuickTableMarkup(1, 1, QuickTableStyle{}, 0));

    frmQuickTable esc(QuickTableStyle{}, 0);
    esc.show();
    esc.Track(40, 40);
    QTest::keyClick(esc.picTable(), Qt::Key_Escape);
    EXPECT_TRUE(esc.Tag.isEmpty());
    EXPECT_FALSE(esc.isVisible());
}

TEST(frmMainQuickTable, AClickInsertsTheTableAtTheCaretsIndent) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    modMain::SaveRegEntry("General", "QuickTableInsertComments", "0");
    modMain::SaveRegEntry("General", "QuickTableTableAttributes", "BORDER=1");
    modMain::SaveRegEntry("General", "QuickTableTDAttributes", "");
    toolstest::ToolsWindow w;
    platform::ScriptedUi& ui = w.ui;
    frmMain& window = w.window;
    window.FunctionDispatch("New");
    RTFEditor& editor = *window.rtbText();
    editor.SetText("\tx");
    editor.SetSelStart(1);
    // Track(20, 5) lands in column 2 of row 1, so the click picks one row of two columns.
    ui.onDialog([](QDialog& dialog) {
        auto& picker = static_cast<frmQuickTable&>(dialog);
        picker.Track(20, 5);
        QTest::mouseClick(picker.picTable(), Qt::LeftButton, {}, QPoint(20, 5));
        return int(QDialog::Accepted);
    });
    window.FunctionDispatch("Quick Table");
    // The caret stands after one tab, so the table is indented one level and goes in before the
    // "x".
    EXPECT_EQ(editor.Text(), "\t" + QuickTableMarkup(1, 2, QuickTableStyle::FromSettings(), 1) + "x");

    ui.onDialog([](QDialog&) { return int(QDialog::Rejected); });
    const QString before = editor.Text();
    window.FunctionDispatch("Quick Table");
    EXPECT_EQ(editor.Text(), before);
}
