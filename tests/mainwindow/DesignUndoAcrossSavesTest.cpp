// A table command in Design, the file saved, the command undone and saved
// again, then one more command: every save writes the page as Design shows
// it, each changed tag replaced where it stands, and an undone command
// gives the file back byte for byte.
#include "tests/mainwindow/LiveDesignWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

using designtest::LiveDesignWindow;
using designtest::ReadAll;

constexpr int kWait = testenv::kWaitMs;

// A page holding a table between two paragraphs.
QByteArray inPage(const QByteArray& table) {
    return "<html>\n<body>\n<p>Before</p>\n" + table + "<p>After</p>\n</body>\n</html>\n";
}

// A spanning cell whose span is written before another attribute.
const QByteArray kWide = "<table border=\"1\">\n"
                         "<tr><td colspan=\"2\" align=\"center\">Wide</td><td>3</td></tr>\n"
                         "<tr><td>1</td><td>2</td><td>4</td></tr>\n"
                         "</table>\n";
const QByteArray kWideSplit = "<table border=\"1\">\n"
                              "<tr><td align=\"center\">Wide</td><td></td><td>3</td></tr>\n"
                              "<tr><td>1</td><td>2</td><td>4</td></tr>\n"
                              "</table>\n";
// The span between two other attributes.
const QByteArray kMiddle = "<table border=\"1\">\n"
                           "<tr><td align=\"center\" colspan=\"2\" valign=\"top\">Wide</td><td>3</td></tr>\n"
                           "<tr><td>1</td><td>2</td><td>4</td></tr>\n"
                           "</table>\n";
const QByteArray kMiddleSplit = "<table border=\"1\">\n"
                                "<tr><td align=\"center\" valign=\"top\">Wide</td><td></td><td>3</td></tr>\n"
                                "<tr><td>1</td><td>2</td><td>4</td></tr>\n"
                                "</table>\n";
// Hand-written markup: upper case, values unquoted.
const QByteArray kUpper = "<TABLE BORDER=1>\n"
                          "<TR><TD COLSPAN=2 ALIGN=center>Wide</TD><TD>3</TD></TR>\n"
                          "<TR><TD>1</TD><TD>2</TD><TD>4</TD></TR>\n"
                          "</TABLE>\n";
const QByteArray kUpperSplit = "<TABLE BORDER=1>\n"
                               "<TR><TD ALIGN=center>Wide</TD><TD></TD><TD>3</TD></TR>\n"
                               "<TR><TD>1</TD><TD>2</TD><TD>4</TD></TR>\n"
                               "</TABLE>\n";
const QByteArray kWideColumn = "<table border=\"1\">\n"
                               "<tr><td colspan=\"3\" align=\"center\">Wide</td><td>3</td></tr>\n"
                               "<tr><td>1</td><td></td><td>2</td><td>4</td></tr>\n"
                               "</table>\n";
// A cell spanning two rows, its span written first.
const QByteArray kNorth = "<table border=\"1\">\n"
                          "<tr><td rowspan=\"2\" valign=\"top\">North</td><td>10</td></tr>\n"
                          "<tr><td>12</td></tr>\n"
                          "<tr><td>South</td><td>14</td></tr>\n"
                          "</table>\n";
// The line end that stood after the row deleted stays, as the page keeps it.
const QByteArray kNorthWithoutTen = "<table border=\"1\">\n\n"
                                    "<tr><td valign=\"top\">North</td><td>12</td></tr>\n"
                                    "<tr><td>South</td><td>14</td></tr>\n"
                                    "</table>\n";
// The wide table pasted after the first paragraph, its last cell split.
const QByteArray kPastedSplit = "<html>\n<body>\n<p>Before</p><table border=\"1\">\n"
                                "<tbody><tr><td align=\"center\">Wide</td><td></td><td>3</td></tr>\n"
                                "<tr><td>1</td><td>2</td><td>4</td></tr>\n"
                                "</tbody></table>\n<p>After</p>\n</body>\n</html>\n";
const QByteArray kNorthRowAdded = "<table border=\"1\">\n"
                                  "<tr><td rowspan=\"3\" valign=\"top\">North</td><td>10</td></tr>\n"
                                  "<tr><td></td></tr><tr><td>12</td></tr>\n"
                                  "<tr><td>South</td><td>14</td></tr>\n"
                                  "</table>\n";

// A step of the user's: a command of the window; "@text" puts the caret at
// the end of the cell or paragraph with that text; "=original" and "=final"
// check the file against the page as opened and as expected at the end;
// "(paste table)" pastes the wide table after "Before".
struct UndoAcrossSaves {
    const char* name;
    QByteArray opened;
    QStringList steps;
    QByteArray final; // the file as the last save writes it
};

void PrintTo(const UndoAcrossSaves& c, std::ostream* os) {
    *os << c.name;
}

class DesignUndoAcrossSaves : public LiveDesignWindow, public ::testing::TestWithParam<UndoAcrossSaves> {
protected:
    void pasteTable() {
        ASSERT_TRUE(select("Before", true));
        const QString before = editor().DocumentHTML();
        auto* data = new QMimeData;
        data->setText("Wide 3 1 2 4");
        data->setHtml(QString::fromUtf8(kWide));
        QGuiApplication::clipboard()->setMimeData(data);
        window.FunctionDispatch("Paste");
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor().DocumentHTML() != before; }, kWait));
    }
};

TEST_P(DesignUndoAcrossSaves, EverySaveWritesThePageAsShown) {
    const UndoAcrossSaves& c = GetParam();
    const QString path = open("table.html", c.opened);
    ASSERT_TRUE(enterDesign());
    for (const QString& step : c.steps) {
        SCOPED_TRACE(step.toStdString());
        if (step.startsWith(u'@'))
            ASSERT_TRUE(select(step.mid(1), true));
        else if (step == "=original")
            EXPECT_EQ(ReadAll(path).toStdString(), c.opened.toStdString());
        else if (step == "(paste table)")
            pasteTable();
        else
            window.FunctionDispatch(step);
    }
    EXPECT_EQ(ReadAll(path).toStdString(), c.final.toStdString());
}

const QStringList kSplitSaveUndoSave = {"@Wide", "Split Cell", "Save", "Undo", "Save", "=original"};

INSTANTIATE_TEST_SUITE_P(
    Live, DesignUndoAcrossSaves,
    ::testing::Values(
        UndoAcrossSaves{"SplitCellAgain", inPage(kWide),
                        kSplitSaveUndoSave + QStringList{"@Wide", "Split Cell", "Save"}, inPage(kWideSplit)},
        UndoAcrossSaves{"SpanBetweenAttributes", inPage(kMiddle),
                        kSplitSaveUndoSave + QStringList{"@Wide", "Split Cell", "Save"},
                        inPage(kMiddleSplit)},
        UndoAcrossSaves{"UpperCaseUnquoted", inPage(kUpper),
                        kSplitSaveUndoSave + QStringList{"@Wide", "Split Cell", "Save"}, inPage(kUpperSplit)},
        UndoAcrossSaves{"Redo", inPage(kWide), kSplitSaveUndoSave + QStringList{"Redo", "Save"},
                        inPage(kWideSplit)},
        UndoAcrossSaves{"InsertColumn", inPage(kWide),
                        kSplitSaveUndoSave + QStringList{"@2", "Insert Column", "Save"}, inPage(kWideColumn)},
        UndoAcrossSaves{"LeavingForSource", inPage(kWide),
                        kSplitSaveUndoSave + QStringList{"@Wide", "Split Cell", "Document Source", "Save"},
                        inPage(kWideSplit)},
        UndoAcrossSaves{
            "DeleteRowsOnTheRightRow",
            inPage(kNorth),
            {"@12", "Delete Rows", "Save", "Undo", "Save", "=original", "@10", "Delete Rows", "Save"},
            inPage(kNorthWithoutTen)},
        UndoAcrossSaves{
            "InsertRow",
            inPage(kNorth),
            {"@12", "Delete Rows", "Save", "Undo", "Save", "=original", "@12", "Insert Row", "Save"},
            inPage(kNorthRowAdded)},
        UndoAcrossSaves{"PastedTable",
                        inPage(""),
                        {"(paste table)", "Save", "@Wide", "Split Cell", "Save", "Undo", "Save", "@Wide",
                         "Split Cell", "Save"},
                        kPastedSplit}),
    [](const ::testing::TestParamInfo<UndoAcrossSaves>& info) { return std::string(info.param.name); });

} // namespace
