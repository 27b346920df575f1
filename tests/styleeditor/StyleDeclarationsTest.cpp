/*
 * Tests the helpers that read and edit one rule's declaration block. ParseDeclarations reports
 * names and values, MergeGridValues writes grid rows back into a block, SplitDeclarations cuts a
 * block into declarations with the comments inside them, and EndsItsDeclaration flags values that
 * would run past their own declaration. The splitter test builds a whole sheet, edits each rule
 * through the parsed model's node tags, and writes the sheet in both forms. The outside parser
 * must then find the result the same as the same edit made by hand.
 */
#include "Dev/TQStyleEditor/StyleDeclarations.h"

#include "Dev/TQStyleEditor/StyleSheetParser.h"
#include "Dev/TQStyleEditor/StyleSheetWriter.h"
#include "OutsideParser.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace styleeditor;

namespace {

QMap<QString, QString> parse(const char* block) {
    // A later declaration of a name overwrites the earlier one in the map, so each name keeps its
    // last value.
    QMap<QString, QString> values;
    ParseDeclarations(QString::fromUtf8(block),
                      [&](const QString& name, const QString& value) { values[name] = value; });
    return values;
}

TEST(StyleDeclarations, ReadsNamesAndValues) {
    // The cases expect a value to run to the first ";" outside quotes and url(), names to be
    // lowercased, values to keep their case, whitespace and CRLF to be trimmed, comments to be
    // dropped, and an empty value still to be reported: "a : b : c ;" gives a = "b : c".
    const struct {
        const char* block;
        const char* name;
        const char* value;
    } cases[] = {
        {"color:red", "color", "red"},
        {"a : b : c ;", "a", "b : c"},
        {"COLOR : Red ;", "color", "Red"},
        {"\tcolor\t:\r\n red ;\r\n", "color", "red"},
        {"color: red; color: blue", "color", "blue"},
        {"font-family: \"a;b\", serif", "font-family", "\"a;b\", serif"},
        {"background: url(data:image/png;base64,xx) no-repeat", "background",
         "url(data:image/png;base64,xx) no-repeat"},
        {"/* note */ color: red;", "color", "red"},
        {"color: red /* why */;", "color", "red"},
        {"margin: ;", "margin", ""},
    };
    for (const auto& c : cases) {
        const QMap<QString, QString> values = parse(c.block);
        ASSERT_TRUE(values.contains(QString::fromUtf8(c.name))) << c.block;
        EXPECT_EQ(values.value(QString::fromUtf8(c.name)).toStdString(), c.value) << c.block;
    }
    // Pieces without a colon, and empty pieces, produce no callback at all.
    EXPECT_TRUE(parse("no colon here; ;;").isEmpty());
}

// Every declaration stays in its place; only the edited one changes, the
// one the grid shows (the last of its name); a new one goes at the end.
TEST(StyleDeclarations, AnEditKeepsEveryDeclarationInItsPlace) {
    // Each declaration is written as TAB, its text, " ;", then CRLF. An untouched one keeps its
    // own spacing, while a changed or new one is written as "name : value". An empty grid value
    // removes the shown, last declaration of that name: "color: red; margin: 0; color: green" with
    // an empty color keeps only the first color. An empty value for a name the block lacks adds
    // nothing.
    const struct {
        const char* block;
        QList<GridRow> rows;
        const char* merged;
    } cases[] = {
        {"width: -webkit-max-content; width: -moz-max-content; width: max-content",
         {{"width", "max-content"}, {"color", "red"}},
         "\twidth: -webkit-max-content ;\r\n\twidth: -moz-max-content ;\r\n\twidth: max-content ;\r\n"
         "\tcolor : red ;\r\n"},
        {"display: -webkit-box; display: flex",
         {{"display", "grid"}},
         "\tdisplay: -webkit-box ;\r\n\tdisplay : grid ;\r\n"},
        {"background-color: yellow; background: white",
         {{"color", "blue"}, {"background", "white"}, {"background-color", "yellow"}},
         "\tbackground-color: yellow ;\r\n\tbackground: white ;\r\n\tcolor : blue ;\r\n"},
        {"color: red; margin: 0",
         {{"margin", "0"}, {"color", "blue"}},
         "\tcolor : blue ;\r\n\tmargin: 0 ;\r\n"},
        {"color: red; margin: 0; color: green",
         {{"margin", "0"}, {"color", ""}},
         "\tcolor: red ;\r\n\tmargin: 0 ;\r\n"},
        {"/* brand */ color: red; -webkit-foo: bar; margin: 0; zoom: 1",
         {{"color", "red"}, {"margin", "1"}},
         "\t/* brand */\r\n\tcolor: red ;\r\n\t-webkit-foo: bar ;\r\n\tmargin : 1 ;\r\n\tzoom: 1 ;\r\n"},
        {"garbage; COLOR: red; margin: ;",
         {{"color", "red"}, {"margin", ""}},
         "\tgarbage ;\r\n\tCOLOR: red ;\r\n\tmargin: ;\r\n"},
        // Strings keep their TABs and escaped line ends, names their case.
        {"Font-Family: \"a\tb\", serif; content: \"x\\\r\ny\"; color: red",
         {{"font-family", "\"a b\", serif"}, {"content", "\"x\\  y\""}, {"color", "blue"}},
         "\tFont-Family: \"a\tb\", serif ;\r\n\tcontent: \"x\\\r\ny\" ;\r\n\tcolor : blue ;\r\n"},
        {"", {{"color", "red"}, {"margin", ""}}, "\tcolor : red ;\r\n"},
    };
    for (const auto& c : cases) {
        const QString block = QString::fromUtf8(c.block);
        const QString merged = MergeGridValues(block, c.rows);
        EXPECT_EQ(merged.toStdString(), c.merged) << c.block;
        // What was written once is written again by the next edit of
        // another property, unchanged, with the grid showing it anew.
        QList<GridRow> shown = c.rows;
        // A name missing from merged gets an empty QString from QMap::value, so it stays absent on
        // the second pass.
        for (GridRow& row : shown)
            row.value = parse(merged.toUtf8().constData()).value(row.name);
        EXPECT_EQ(MergeGridValues(merged, shown), merged) << c.block;
    }
}

// Values of every token shape that hides or holds "/*", "*/", quotes, ";" or
// "}": the grid's splitter finds the comments CSS finds in a declaration,
// as the sheet's scanner does, so an edit of another declaration of the
// rule writes the value back as it was, and the rules after it stay rules.
// An independent reader (tinycss2) finds the saved sheet the same as the
// sheet with that one edit made by hand.
TEST(StyleDeclarations, TheSplitterReadsTheTokensTheSheetScannerReads) {
    const struct {
        const char* value;
        QStringList comments; // the comments CSS finds in it
    } cases[] = {
        {"url(/img/*/a.png)", {}},
        {"url(a*/b.png) no-repeat", {}},
        {"url( /x/*.png )", {}},
        {"url(a\\)/*b)", {}},
        {"URL(/*x*/)", {}},
        {"\\75 rl(/img/*/a.png)", {}},
        {"url(a b/*c)", {}},
        {"url(\"a/*b\") /* shade */", {"/* shade */"}},
        {"\"a/*b\" '*/;}'", {}},
        {"\"x\\\"/*y\"", {}},
        {"a\\/\\*b", {}},
        {"red /* note; } */", {"/* note; } */"}},
        {"attr(x) /*c*/ \"d\"", {"/*c*/"}},
        {"myurl(/*a*/)", {"/*a*/"}},
    };
    QString sheet;
    QString byHand;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QString value = QString::fromUtf8(cases[i].value);
        // Each value gets its own rule ".cN { background: V; color: red; }". The hand-edited copy
        // differs only by a text swap of red for blue.
        const QString rule = QStringLiteral(".c%1 { background: %2; color: red; }\n").arg(i).arg(value);
        sheet += rule;
        byHand += QString(rule).replace(QStringLiteral("color: red"), QStringLiteral("color: blue"));

        const QList<Declaration> pieces =
            SplitDeclarations(QStringLiteral("background: ") + value + QStringLiteral("; color: red"));
        ASSERT_EQ(pieces.size(), 2) << cases[i].value;
        EXPECT_EQ(pieces[0].inner.join(u'|').toStdString(), cases[i].comments.join(u'|').toStdString())
            << cases[i].value;
        EXPECT_EQ(pieces[0].text.toStdString(), "background: " + value.toStdString()) << cases[i].value;
        EXPECT_EQ(pieces[1].name.toStdString(), "color") << cases[i].value;
    }
    // Two plain rules come last, so a case that swallowed what follows it would show up as a
    // missing item.
    const QString tail = QStringLiteral(".y { margin: 0 }\n#z { padding: 1px }\n");
    sheet += tail;
    byHand += tail;

    StyleSheetModel model;
    ASSERT_FALSE(ParseStyleSheet(sheet, model).syntaxErrors);
    ASSERT_EQ(model.Items().size(), std::size(cases) + 2);
    for (const SheetItem& item : model.Items()) {
        // tag is a reference into the model, so the merge edits the model itself, and only the
        // rules that hold "color: red" change.
        QString& tag = model.Node(item.node).tag;
        if (tag.contains(QStringLiteral("color: red")))
            tag = MergeGridValues(tag, {{"color", "blue"}});
    }
    const QString saved = WriteSheetText(model, SheetForm::MultiLine);
    StyleSheetModel reopened;
    EXPECT_FALSE(ParseStyleSheet(saved, reopened).syntaxErrors);
    EXPECT_EQ(reopened.Items().size(), model.Items().size()) << saved.toStdString();
    const QString byHandFile = testenv::makeTempDir(QStringLiteral("byhand")) + QStringLiteral("/byhand.css");
    ASSERT_TRUE(testenv::writeFile(byHandFile, byHand.toUtf8()));
    // No item numbers are passed, so any difference from the hand-edited file fails, in either
    // output form.
    for (const bool singleLine : {false, true})
        EXPECT_EQ(OutsideParserDifferences(byHandFile, WriteSheetText(model, SourceForm(singleLine))),
                  QString())
            << (singleLine ? "on single lines" : "");
}

TEST(StyleDeclarations, ValuesThatWouldEndTheirDeclarationAreKnown) {
    // Unclosed quotes, url(, comments, functions or brackets, and a bare ";" or "}", must count as
    // ending the declaration. The second list holds the same characters inside quotes or matched
    // parentheses, which must not.
    for (const char* value : {"red; }", "} ;", "red }", "\"abc", "'abc", "url(x", "/* open", "f(a", "[x"})
        EXPECT_TRUE(EndsItsDeclaration(QString::fromUtf8(value))) << value;
    for (const char* value :
         {"red", "\"a;b}\"", "url(data:a;b)", "'}'", "attr(x) \"\\\"\"", "calc(1px + 2%)"})
        EXPECT_FALSE(EndsItsDeclaration(QString::fromUtf8(value))) << value;
}

} // namespace
