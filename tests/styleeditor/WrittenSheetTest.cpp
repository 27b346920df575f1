/*
 * Checks that WrittenSheet, built over a text it fills with the written sheet, keeps that text
 * current through Update, which hands back at most one replacement per edit. For each sheet form a
 * fresh model is parsed from an installed sheet, and a list of edits is applied in order, each on
 * the model the earlier ones left, so an edit such as reusing a removed node's number depends on
 * the edit before it. After every edit the change is spliced into the text, which must then equal
 * a full rewrite with its line breaks made normal, and the size and hash must match as well.
 */
#include "Dev/TQStyleEditor/WrittenSheet.h"

#include "Dev/TQStyleEditor/SheetText.h"
#include "Dev/TQStyleEditor/StyleSheetParser.h"
#include "OutsideParser.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace styleeditor;

namespace {

// Returns the node of the seen-th item, in item order, whose selector text equals selector, or -1
// when there are fewer matches. seen is counted down only on a match, so with seen = 2 the first
// match takes it to 1 and the second to 0, and the second is returned.
int RuleOf(const StyleSheetModel& model, const QString& selector, int seen = 1) {
    for (const SheetItem& item : model.Items()) {
        if (item.node >= 0 && model.SelectorText(item.node) == selector && --seen == 0)
            return item.node;
    }
    return -1;
}

// Each edit of a real sheet, in turn, brought into the text written before
// it by what Update gives: the text is what writing the whole sheet gives,
// and so is the hash, in either form.
TEST(WrittenSheet, AnUpdatedTextIsTheWholeSheetWrittenAnew) {
    // The test stops here when the file is absent, since the edits below look up rules by
    // selectors taken from it.
    const QString sheet = ReadUtf8(QStringLiteral("/usr/share/javascript/bootstrap5/css/bootstrap.css"));
    ASSERT_FALSE(sheet.isEmpty()) << "installed by scripts/install-deps.sh";
    const struct {
        const char* edit;
        std::function<void(StyleSheetModel&)> make;
    } edits[] = {
        {"nothing", [](StyleSheetModel&) {}},
        {"a block in the middle",
         [](StyleSheetModel& model) {
             model.Node(RuleOf(model, QStringLiteral(".dropend .dropdown-toggle::after"), 2)).tag +=
                 QStringLiteral("\tcolor : red ;\r\n");
         }},
        {"the first and the last item",
         [](StyleSheetModel& model) {
             model.AppendText(QStringLiteral("/* the end */"));
             const auto first = std::find_if(model.Items().begin(), model.Items().end(),
                                             [](const SheetItem& item) { return item.node >= 0; });
             model.Node(first->node).tag = QStringLiteral("\tmargin : 0 ;\r\n");
         }},
        {"a block given the same text anew",
         [](StyleSheetModel& model) {
             QString& tag = model.Node(RuleOf(model, QStringLiteral(".btn"))).tag;
             // The copy holds the same characters, yet the check at the end of the loop still
             // expects a change for this edit.
             tag = QString(tag.constData(), tag.size());
         }},
        {"a block with lone line breaks",
         [](StyleSheetModel& model) {
             model.Node(RuleOf(model, QStringLiteral(".btn"))).tag = QStringLiteral("\ta : b ;\nc : d;\r");
         }},
        {"a node made a rule",
         [](StyleSheetModel& model) {
             const int node = model.Add(model.Find(QStringLiteral("classes .btn")), QStringLiteral("EM"),
                                        QStringLiteral("greendiamond"));
             model.Node(node).tag = QStringLiteral("\tcolor : blue ;\r\n");
             model.MakeRule(node);
         }},
        {"a selector added and another removed",
         [](StyleSheetModel& model) {
             model.MakeRule(
                 model.Add(StyleSheetModel::Tags, QStringLiteral("ZZ"), QStringLiteral("aquadiamond")));
             model.Remove(model.Find(QStringLiteral("classes .table")));
         }},
        {"a node's number used again by another",
         [](StyleSheetModel& model) {
             model.Remove(model.Find(QStringLiteral("tags ZZ")));
             model.MakeRule(
                 model.Add(StyleSheetModel::Ids, QStringLiteral("#zz"), QStringLiteral("reddiamond")));
         }},
    };
    for (const SheetForm form : {SheetForm::MultiLine, SheetForm::SingleLine}) {
        StyleSheetModel model;
        ParseStyleSheet(sheet, model);
        QString text;
        WrittenSheet written(model, form, text);
        EXPECT_EQ(text, WriteSheetText(model, form));
        EXPECT_EQ(written.Hash(), SheetHash(model));
        for (const auto& edit : edits) {
            edit.make(model);
            const std::optional<WrittenSheet::Change> change = written.Update(model);
            // An absent change leaves the text as it is, and the checks below then hold only if
            // nothing needed rewriting.
            if (change)
                text.replace(change->start, change->length, change->text);
            EXPECT_EQ(text, SheetText::NormalBreaks(WriteSheetText(model, form))) << edit.edit;
            EXPECT_EQ(written.Size(), text.size()) << edit.edit;
            EXPECT_EQ(written.Hash(), SheetHash(model)) << edit.edit;
            EXPECT_EQ(change.has_value(), std::string(edit.edit) != "nothing") << edit.edit;
        }
    }
}

} // namespace
