// The syntax check over a small tag table: B, I and TABLE need their end
// tags, P may have one, BR has none.
#include "tools/SyntaxChecker.h"

#include "editor/clsTag.h"

#include <QHash>
#include <gtest/gtest.h>

using tools::SyntaxProblem;

namespace {

const clsTag* lookup(const QString& name) {
    static const QHash<QString, clsTag> tags = [] {
        QHash<QString, clsTag> table;
        auto add = [&](const char* name, bool endTag, bool required) {
            clsTag tag;
            tag.Name = QString::fromLatin1(name);
            tag.EndTag = endTag;
            tag.EndTagRequired = required;
            table.insert(tag.Name, tag);
        };
        add("B", true, true);
        add("I", true, true);
        add("TABLE", true, true);
        add("P", true, false);
        add("BR", false, false);
        return table;
    }();
    const auto it = tags.constFind(name);
    return it == tags.constEnd() ? nullptr : &*it;
}

struct Row {
    const char* name;
    const char* icon;
    const char* tagText;
    const char* description;
};

const char* const kMissing = "This tag requires an end tag, but none was found.";
const char* const kNotUsed = "An end tag was found but this tag does not use an end tag.";
const char* const kNoStart =
    "No starting tag was found for this closing tag, or it was closed too many times.";
const char* const kUnknown = "This tag is unknown.";
const char* const kNesting = "Nesting error... check for mismatched tags.";

struct Case {
    const char* text;
    std::vector<Row> rows;
};

std::vector<Row> rowsOf(const QVector<SyntaxProblem>& problems) {
    std::vector<Row> rows;
    static std::vector<QByteArray> keep;
    for (const SyntaxProblem& p : problems) {
        keep.push_back(p.name.toUtf8());
        const char* name = keep.back().constData();
        keep.push_back(p.icon().toUtf8());
        const char* icon = keep.back().constData();
        keep.push_back(p.tagText().toUtf8());
        const char* tagText = keep.back().constData();
        keep.push_back(p.description().toUtf8());
        rows.push_back({name, icon, tagText, keep.back().constData()});
    }
    return rows;
}

std::string show(const std::vector<Row>& rows) {
    std::string out;
    for (const Row& r : rows)
        out += std::string(r.name) + " | " + r.icon + " | " + r.tagText + " | " + r.description + "\n";
    return out;
}

} // namespace

TEST(SyntaxChecker, ReportsEachCaseWithItsRows) {
    const std::vector<Case> cases = {
        {"<B>x</B>", {}},
        {"<B>x", {{"B", "webstop", "0,3", kMissing}}},
        {"<B>x</B></B>", {{"/B", "webstop", "8,4", kNoStart}}},
        {"<B><I>x</B></I>",
         {{"B", "tagexclamation", "0,3", kNesting},
          {"I", "webstop", "3,3", kMissing},
          {"/B", "tagexclamation", "7,4", kNesting},
          {"/I", "webstop", "11,4", kNoStart}}},
        {"<b>x</b>", {}},
        {"<i>x", {{"I", "webstop", "0,3", kMissing}}},
        {"<XYZ>a</XYZ>", {{"XYZ", "tagquestion", "0,5", kUnknown}, {"/XYZ", "tagquestion", "6,6", kUnknown}}},
        // A stray end tag is reported on its own; the enclosing pair stays correct.
        {"<B></BR></B>", {{"/BR", "webstop", "3,5", kNotUsed}}},
        {"<B></I></B>", {{"/I", "webstop", "3,4", kNoStart}}},
        {"<P>a</P><P>b", {}},
        {"<BR>a<BR>", {}},
        // Attributes on their own lines: the name ends at the line break or tab.
        {"<TABLE\r\nBORDER=1>x</TABLE>", {}},
        {"<TABLE\tBORDER=1>x", {{"TABLE", "webstop", "0,16", kMissing}}},
        {"<B attr=1>x</B >", {}},
        {"<!-- <B> -->", {}},
        {"<!-- <B> --><B>", {{"B", "webstop", "12,3", kMissing}}},
        {"<B><!-- never closed </B>", {{"B", "webstop", "0,3", kMissing}}},
        {"<B>a<b", {{"B", "webstop", "0,3", kMissing}}},
        {"<% if a > b then %>", {{"%", "tagquestion", "0,9", kUnknown}}},
        // A name ends at "/" as well; processing instructions are no tags.
        {"<BR/><B>x</B/>", {}},
        {"<br />a<XYZ/>", {{"XYZ", "tagquestion", "7,6", kUnknown}}},
        {"<?xml version=\"1.0\"?><B>x</B>", {}},
        {"no tags at all", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const auto rows = rowsOf(tools::CheckSyntaxText(QString::fromUtf8(c.text), lookup));
        EXPECT_EQ(show(rows), show(c.rows)) << "text: " << c.text;
    }
}

TEST(SyntaxChecker, ProgressRisesOncePerTag) {
    std::vector<int> seen;
    tools::CheckSyntaxText(QStringLiteral("<B>xxxx</B>xx<!-- -->"), lookup,
                           [&](int p) { seen.push_back(p); });
    EXPECT_EQ(seen, (std::vector<int>{4, 38, 66}));
}
