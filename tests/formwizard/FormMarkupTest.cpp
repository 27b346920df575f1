// The form wizard's windowless parts: the entry each kind of control makes,
// the FORM block around the list, the list's positions and moves, and the
// sorted option list.
#include "Dev/Plugins/FormWizard/FormControlList.h"
#include "Dev/Plugins/FormWizard/FormControls.h"
#include "tests/support/TidyCheck.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

using FormControls::Entry;
using FormControls::Fields;

// A key with no kind fails the expectation and yields a default Entry, so a table loop goes on and
// reports its other cases.
Entry Make(const char* key, const Fields& fields) {
    const FormControls::Kind* kind = FormControls::FindKind(QString::fromLatin1(key));
    EXPECT_NE(kind, nullptr) << key;
    return kind ? FormControls::MakeEntry(*kind, fields) : Entry();
}

// Sets only name, caption and value; every other field keeps its default, so a case shows an
// optional field only where it sets it.
Fields Full(const char* name, const char* caption, const char* value) {
    Fields fields;
    fields.name = QString::fromLatin1(name);
    fields.caption = QString::fromLatin1(caption);
    fields.value = QString::fromLatin1(value);
    return fields;
}

// The expected Text, Caption, Attributes and Tag of one control; every case also expects SmallIcon
// to equal the key.
struct KindCase {
    const char* key;
    Fields fields;
    const char* text;
    const char* caption;
    const char* attributes;
    const char* tag;
};

// Name, caption, value and width are padded with spaces, so the cases show each coming out
// trimmed: "first", "First name:", VALUE="Ann", WIDTH=20.
Fields TextField() {
    Fields fields = Full(" first ", " First name: ", " Ann ");
    fields.width = " 20 ";
    fields.maxLength = "40";
    return fields;
}

// The value holds markup, which the expected tag shows escaped inside TEXTAREA; the padded wrap
// comes out trimmed and quoted.
Fields TextArea() {
    Fields fields = Full("notes", " Notes: ", " Dear <I>all</I> ");
    fields.rows = "4";
    fields.cols = "40";
    fields.wrap = " soft ";
    return fields;
}

// The arguments run value before caption, the reverse of Full.
Fields Checked(const char* name, const char* value, const char* caption) {
    Fields fields = Full(name, caption, value);
    fields.checked = true;
    return fields;
}

// The preselection travels in the value. The options hold two spellings of "red" and one text with
// '<', so the cases check marking that ignores case as well as escaping.
Fields Options(const char* name, const char* caption, const char* preselected, bool multiple) {
    Fields fields = Full(name, caption, preselected);
    fields.multiple = multiple;
    fields.options = {"blue", "Red", "RED", "green <i>"};
    return fields;
}

} // namespace

// From the cases: a value that is blank or only spaces writes no VALUE or SRC; a submit button
// drops its caption; checkboxes and radio buttons put the caption after the input, every other
// kind before it.
TEST(FormControls, EachKindWithAndWithoutItsOptionalFields) {
    const KindCase cases[] = {
        {"textbox", Full("first", "", ""), "first", "", "", R"(<INPUT TYPE="text" NAME="first">)"},
        {"textbox", TextField(), "first", "First name:", R"( VALUE="Ann" WIDTH=20 MAXLENGTH=40)",
         R"(First name: <INPUT TYPE="text" NAME="first" VALUE="Ann" WIDTH=20 MAXLENGTH=40>)"},
        {"passwordbox", Full("pw", "", ""), "pw", "", "", R"(<INPUT TYPE="password" NAME="pw">)"},
        {"passwordbox", TextField(), "first", "First name:", R"( VALUE="Ann" WIDTH=20 MAXLENGTH=40)",
         R"(First name: <INPUT TYPE="password" NAME="first" VALUE="Ann" WIDTH=20 MAXLENGTH=40>)"},
        {"filebox", Full("up", "", ""), "up", "", "", R"(<INPUT TYPE="file" NAME="up">)"},
        {"filebox", TextField(), "first", "First name:", R"( VALUE="Ann" WIDTH=20 MAXLENGTH=40)",
         R"(First name: <INPUT TYPE="file" NAME="first" VALUE="Ann" WIDTH=20 MAXLENGTH=40>)"},
        {"hiddenbox", Full("id", "", ""), "id", "", "", R"(<INPUT TYPE="hidden" NAME="id">)"},
        // A hidden field keeps its caption in front of it like any other.
        {"hiddenbox", Full("id", "Id", "7"), "id", "Id", R"( VALUE="7")",
         R"(Id <INPUT TYPE="hidden" NAME="id" VALUE="7">)"},
        {"submitbutton", Full("", "", ""), "", "", "", R"(<INPUT TYPE="submit">)"},
        {"submitbutton", Full(" go ", "ignored", " Send "), "go", "", R"( VALUE="Send")",
         R"(<INPUT TYPE="submit" NAME="go" VALUE="Send">)"},
        {"resetbutton", Full("", "", ""), "", "", "", R"(<INPUT TYPE="reset">)"},
        {"resetbutton", Full("again", "", "Clear"), "again", "", R"( VALUE="Clear")",
         R"(<INPUT TYPE="reset" NAME="again" VALUE="Clear">)"},
        {"image", Full("", "", "  "), "", "", "", R"(<INPUT TYPE="image">)"},
        {"image", Full("map", "", "pics/go.gif"), "map", "", R"( SRC="pics/go.gif")",
         R"(<INPUT TYPE="image" NAME="map" SRC="pics/go.gif">)"},
        {"button", Full("", "", ""), "", "", "", "<BUTTON></BUTTON>"},
        // A button's text is text: the list shows it as typed.
        {"button", Full("b", "", " Press <B>me</B> "), "b", "Press <B>me</B>", "",
         R"(<BUTTON NAME="b">Press &lt;B&gt;me&lt;/B&gt;</BUTTON>)"},
        {"textarea", Full("notes", "", ""), "notes", "", "", R"(<TEXTAREA NAME="notes"></TEXTAREA>)"},
        {"textarea", TextArea(), "notes", "Notes:", R"( ROWS=4 COLS=40 WRAP="soft")",
         R"(Notes: <TEXTAREA NAME="notes" ROWS=4 COLS=40 WRAP="soft">Dear &lt;I&gt;all&lt;/I&gt;</TEXTAREA>)"},
        {"checkbox", Full("ok", "", " "), "ok", "", "", R"(<INPUT TYPE="checkbox" NAME="ok">)"},
        {"checkbox", Checked("ok", "yes", " I <B>agree</B> "), "ok", "I <B>agree</B>",
         R"( VALUE="yes" CHECKED)",
         R"(<INPUT TYPE="checkbox" NAME="ok" VALUE="yes" CHECKED> I &lt;B&gt;agree&lt;/B&gt;)"},
        {"radiobutton", Full("size", "Large", ""), "size", "Large", "",
         R"(<INPUT TYPE="radio" NAME="size"> Large)"},
        {"radiobutton", Checked("size", "L", "Large"), "size", "Large", R"( VALUE="L" CHECKED)",
         R"(<INPUT TYPE="radio" NAME="size" VALUE="L" CHECKED> Large)"},
        // Without options a list is its start and end tags; an empty
        // preselection marks nothing.
        {"combobox", Full("c", "", ""), "c", "", " SIZE=1", "<SELECT NAME=\"c\" SIZE=1>\r\n</SELECT>"},
        // The preselection ignores case, so equal texts are all marked;
        // option texts are text.
        {"combobox", Options("c", " Colour: ", " red ", true), "c", "Colour:", " SIZE=1 MULTIPLE",
         "Colour: <SELECT NAME=\"c\" SIZE=1 MULTIPLE>\r\n<OPTION>blue\r\n<OPTION SELECTED>Red\r\n"
         "<OPTION SELECTED>RED\r\n<OPTION>green &lt;i&gt;\r\n</SELECT>"},
        {"listbox", Options("l", "", "", false), "l", "", " SIZE=5",
         "<SELECT NAME=\"l\" SIZE=5>\r\n<OPTION>blue\r\n<OPTION>Red\r\n<OPTION>RED\r\n<OPTION>green "
         "&lt;i&gt;\r\n"
         "</SELECT>"},
        {"listbox", Options("l", "Pick", "GREEN <I>", true), "l", "Pick", " SIZE=5 MULTIPLE",
         "Pick <SELECT NAME=\"l\" SIZE=5 MULTIPLE>\r\n<OPTION>blue\r\n<OPTION>Red\r\n<OPTION>RED\r\n"
         "<OPTION SELECTED>green &lt;i&gt;\r\n</SELECT>"},
    };
    // Keys repeat in the table, so the trace names the key together with the expected tag.
    for (const KindCase& c : cases) {
        const Entry entry = Make(c.key, c.fields);
        SCOPED_TRACE(std::string(c.key) + " " + c.tag);
        EXPECT_EQ(entry.SmallIcon, QLatin1String(c.key));
        EXPECT_EQ(entry.Text, QString::fromUtf8(c.text));
        EXPECT_EQ(entry.Caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(entry.Attributes, QString::fromUtf8(c.attributes));
        EXPECT_EQ(entry.Tag, QString::fromUtf8(c.tag));
    }
}

// The expected tag shows quoted attributes getting &quot; for '"' and &gt; for '>'. A width with a
// space or '>' is quoted, while "ten" stays bare.
TEST(FormControls, TypedValuesCannotBreakOutOfTheirAttributes) {
    Fields fields = Full("a\"b", "say \"hi\"", "x\" onclick=\"y");
    fields.width = "5 >";
    fields.maxLength = "ten";
    const Entry text = Make("textbox", fields);
    // The list shows the name and caption as typed; the markup carries them escaped.
    EXPECT_EQ(text.Text, "a\"b");
    EXPECT_EQ(text.Caption, "say \"hi\"");
    EXPECT_EQ(text.Tag,
              "say &quot;hi&quot; <INPUT TYPE=\"text\" NAME=\"a&quot;b\" VALUE=\"x&quot; onclick=&quot;y\" "
              "WIDTH=\"5 &gt;\" MAXLENGTH=ten>");
    // The same fields are reused. The textarea's attributes show no width or maxLength and no COLS
    // for the empty cols, while "a b" is quoted.
    fields.wrap = "so\"ft";
    fields.rows = "a b";
    EXPECT_EQ(Make("textarea", fields).Attributes, " ROWS=\"a b\" WRAP=\"so&quot;ft\"");
    // The image takes the value as its SRC, escaped like the other attributes.
    EXPECT_EQ(Make("image", fields).Tag,
              R"(<INPUT TYPE="image" NAME="a&quot;b" SRC="x&quot; onclick=&quot;y">)");
}

// Where a page holds only text (a value, a text area, an option), what was
// typed reads back as typed: an end tag typed there cannot end the element
// early, nor an ampersand start a reference.
TEST(FormControls, TextAreasOptionsAndValuesHoldTheTypedTextAsText) {
    // The text area's content has '<', '>' and '&' escaped, so the typed "</textarea>" cannot
    // close the element.
    Fields area = Full("t", "Say:", "x </textarea><b>owned</b> & y");
    EXPECT_EQ(Make("textarea", area).Tag,
              "Say: <TEXTAREA NAME=\"t\">x &lt;/textarea&gt;&lt;b&gt;owned&lt;/b&gt; &amp; y</TEXTAREA>");
    Fields list = Full("l", "", "");
    list.options = {"</SELECT><b>x</b> & y"};
    EXPECT_EQ(
        Make("listbox", list).Tag,
        "<SELECT NAME=\"l\" SIZE=5>\r\n<OPTION>&lt;/SELECT&gt;&lt;b&gt;x&lt;/b&gt; &amp; y\r\n</SELECT>");
    // The width stays unquoted, yet its ampersand is still written as &amp;.
    Fields text = Full("a&b", "", "Tom & Jerry");
    text.width = "1&2";
    EXPECT_EQ(Make("textbox", text).Tag,
              "<INPUT TYPE=\"text\" NAME=\"a&amp;b\" VALUE=\"Tom &amp; Jerry\" WIDTH=1&amp;2>");
}

// Step 5 gives the text area for variants 0 and 7 alike, while step 6 variant 2 and step 2 give no
// kind at all.
TEST(FormControls, KindsByStepAndVariant) {
    const std::pair<std::pair<int, int>, const char*> cases[] = {
        {{3, 0}, "textbox"},  {{3, 3}, "hiddenbox"}, {{4, 2}, "image"},       {{4, 3}, "button"},
        {{5, 0}, "textarea"}, {{5, 7}, "textarea"},  {{6, 1}, "radiobutton"}, {{7, 0}, "combobox"},
        {{7, 1}, "listbox"},  {{6, 2}, nullptr},     {{2, 0}, nullptr}};
    for (const auto& [where, key] : cases) {
        const FormControls::Kind* kind = FormControls::KindOf(where.first, where.second);
        // A null kind becomes an empty string, which matches the null key expected for those
        // cases.
        EXPECT_EQ(kind ? QString::fromLatin1(kind->key) : QString(), QString::fromLatin1(key))
            << where.first << " " << where.second;
    }
}

// The order expected is the same under every locale, Turkish's dotted and dotless i included, and
// "ä" sorts after "Z". Texts equal but for case keep the order they were inserted in: "A" before
// "a", "i" before "I".
TEST(FormControls, OptionsStaySortedIgnoringCaseInAnyLocale) {
    for (const char* locale : {"en_US", "tr_TR", "de_DE", "sv_SE"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        QStringList options;
        for (const char* option : {"b", "A", "c", "i", "I", "a", "Z", "\u00e4"})
            FormControls::InsertSorted(options, QString::fromUtf8(option));
        EXPECT_EQ(options, QStringList({"A", "a", "b", "c", "i", "I", "Z", "\u00e4"})) << locale;
    }
    // Restores the C locale so that later tests do not inherit the Swedish default.
    QLocale::setDefault(QLocale::c());
}

namespace {

// Every field is derived from the name, so Order can rebuild the whole entry from its Text and
// check that no field was left behind by a move.
Entry Named(const char* name) {
    Entry entry;
    entry.Text = QString::fromLatin1(name);
    entry.SmallIcon = entry.Text + "-icon";
    entry.Caption = entry.Text + "-caption";
    entry.Attributes = entry.Text + "-attributes";
    entry.Tag = entry.Text + "-tag";
    return entry;
}

// The list's entries as "a b c", each checked to have travelled whole.
std::string Order(const FormControlList& list) {
    QStringList names;
    for (const Entry& entry : list.Entries()) {
        const Entry whole = Named(entry.Text.toLatin1().constData());
        EXPECT_TRUE(entry.SmallIcon == whole.SmallIcon && entry.Caption == whole.Caption &&
                    entry.Attributes == whole.Attributes && entry.Tag == whole.Tag)
            << entry.Text.toStdString();
        names << entry.Text;
    }
    return names.join(u' ').toStdString();
}

// Appends a, b and c at Count() and then selects; -1 leaves nothing selected.
FormControlList ThreeWith(int selected) {
    FormControlList list;
    for (const char* name : {"a", "b", "c"})
        list.Insert(list.Count(), Named(name));
    list.Select(selected);
    return list;
}

} // namespace

// The insert position is 0 on an empty list, one below the selection otherwise, and 0 again when
// entries exist but none is selected. The cases show each insert selecting the new entry: 0 after
// "a", 2 after "x".
TEST(FormControlList, InsertsBelowTheSelectedEntryOrAtTheTop) {
    FormControlList list;
    EXPECT_EQ(list.InsertPosition(), 0);
    list.Insert(list.InsertPosition(), Named("a"));
    EXPECT_EQ(list.Selected(), 0);
    // Controls added one after another keep their order below the first.
    list.Insert(list.InsertPosition(), Named("b"));
    list.Insert(list.InsertPosition(), Named("c"));
    EXPECT_EQ(Order(list), "a b c");
    list.Select(1);
    list.Insert(list.InsertPosition(), Named("x"));
    EXPECT_EQ(Order(list), "a b x c");
    EXPECT_EQ(list.Selected(), 2);
    // Entries but none selected: the new one goes to the top.
    list.Select(-1);
    list.Insert(list.InsertPosition(), Named("y"));
    EXPECT_EQ(Order(list), "y a b x c");
    EXPECT_EQ(list.Selected(), 0);
    // An index past the end selects nothing.
    list.Select(7);
    EXPECT_EQ(list.Selected(), -1);
}

TEST(FormControlList, MovesAndRemovalsOfTheSelectedEntry) {
    using Outcome = FormControlList::Outcome;
    struct Case {
        int selected;
        // A pointer to member lets each row name MoveUp, MoveDown or Remove.
        Outcome (FormControlList::*command)();
        Outcome outcome;
        const char* order;
        int selectedAfter;
    };
    // Moving up at the top or down at the bottom gives Nothing and changes nothing. A move carries
    // the selection with the entry, e.g. c at index 2 moved up ends at index 1. A removal leaves
    // nothing selected.
    const Case cases[] = {
        {0, &FormControlList::MoveUp, Outcome::Nothing, "a b c", 0},
        {2, &FormControlList::MoveDown, Outcome::Nothing, "a b c", 2},
        {2, &FormControlList::MoveUp, Outcome::Done, "a c b", 1},
        {0, &FormControlList::MoveDown, Outcome::Done, "b a c", 1},
        {1, &FormControlList::Remove, Outcome::Done, "a c", -1},
        {-1, &FormControlList::MoveUp, Outcome::NoSelection, "a b c", -1},
        {-1, &FormControlList::MoveDown, Outcome::NoSelection, "a b c", -1},
        {-1, &FormControlList::Remove, Outcome::NoSelection, "a b c", -1},
    };
    for (const Case& c : cases) {
        FormControlList list = ThreeWith(c.selected);
        EXPECT_EQ((list.*c.command)(), c.outcome) << c.order;
        EXPECT_EQ(Order(list), c.order);
        EXPECT_EQ(list.Selected(), c.selectedAfter) << c.order;
    }
    // On an empty list every command gives Nothing, not NoSelection.
    FormControlList empty;
    EXPECT_EQ(empty.MoveUp(), Outcome::Nothing);
    EXPECT_EQ(empty.MoveDown(), Outcome::Nothing);
    EXPECT_EQ(empty.Remove(), Outcome::Nothing);
}

TEST(BuildFormHTML, TheFormBlockAroundTheEntries) {
    FormControlList one;
    one.Insert(0, Named("t"));
    // A copy of the one-entry list with a combo box added at index 1.
    FormControlList lists = one;
    lists.Insert(1, Make("combobox", Options("c", "", "", false)));
    const FormControlList none;
    struct Case {
        FormBlock block;
        const FormControlList* list;
        bool preview;
        const char* html;
    };
    // From the rows: the first flag writes the FORM block and the second picks Post over Get. The
    // action is trimmed, left out when blank, and escaped. With the first flag off, only preview
    // wraps the entries in a FORM. Each tag is followed by <BR> and CRLF, and an empty list
    // without a block gives an empty string.
    const Case cases[] = {
        {{true, true, "  go.cgi  "},
         &one,
         false,
         "<FORM METHOD=\"Post\" ACTION=\"go.cgi\">\r\nt-tag<BR>\r\n</FORM>\r\n"},
        {{true, false, " "}, &one, false, "<FORM METHOD=\"Get\">\r\nt-tag<BR>\r\n</FORM>\r\n"},
        {{false, true, "x"}, &one, false, "t-tag<BR>\r\n"},
        {{false, false, ""}, &one, true, "<FORM METHOD=\"Get\">\r\nt-tag<BR>\r\n</FORM>\r\n"},
        {{true, true, ""}, &none, false, "<FORM METHOD=\"Post\">\r\n</FORM>\r\n"},
        {{false, true, ""}, &none, false, ""},
        {{true, true, "a\"b?c=1&d=2"},
         &none,
         false,
         "<FORM METHOD=\"Post\" ACTION=\"a&quot;b?c=1&amp;d=2\">\r\n</FORM>\r\n"},
        // A list's closing tag takes the line break after it.
        {{false, true, ""},
         &lists,
         false,
         "t-tag<BR>\r\n<SELECT NAME=\"c\" SIZE=1>\r\n<OPTION>blue\r\n<OPTION>Red\r\n<OPTION>RED\r\n"
         "<OPTION>green &lt;i&gt;\r\n</SELECT><BR>\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildFormHTML(c.block, *c.list, c.preview), QString::fromUtf8(c.html)) << c.html;
}

namespace {

// A form of every kind from one set of fields; the button and text area
// take `content` as their text, which is the user's own markup.
FormControlList EveryKind(const Fields& fields, const QString& content) {
    // One entry per kind, in the order Kinds() gives. Step 5 (the text area, by KindOf) and the
    // button take `content` as their value, and every other kind keeps the shared value.
    FormControlList list;
    for (const FormControls::Kind& kind : FormControls::Kinds()) {
        Fields own = fields;
        if (kind.step == 5 || QLatin1String(kind.key) == QLatin1String("button"))
            own.value = content;
        list.Insert(list.Count(), FormControls::MakeEntry(kind, own));
    }
    return list;
}

// What tidy says of the form set in a page.
QString TidyFaults(const QString& form, bool ampersandsCount = false) {
    // Sets the form in a minimal page. The flag is passed through to TidyMessages; the tests that
    // pass true are those whose comments say the ampersands are written as "&amp;".
    return testenv::TidyMessages(
        "<HTML><HEAD><TITLE>Form</TITLE></HEAD><BODY>\r\n" + form + "</BODY></HTML>\r\n", ampersandsCount);
}

} // namespace

// A default block and plain fields for every kind: tidy must report nothing at all.
TEST(BuildFormHTML, TidyFindsDefaultAndHostileFormsSound) {
    Fields plain = Full("field", "Caption", "");
    plain.options = {"one", "two"};
    EXPECT_EQ(TidyFaults(BuildFormHTML({}, EveryKind(plain, "Text"), false)).toStdString(), "");

    // Hostile text in every attribute; captions stay plain here (the test
    // above gives them end tags).
    const QString hostile = testenv::kHostileText;
    // The same hostile text serves as name, value and every sized attribute, with checked and
    // multiple both on.
    Fields hostileFields = Full(hostile.toUtf8().constData(), "Caption", hostile.toUtf8().constData());
    hostileFields.width = hostile;
    hostileFields.maxLength = hostile;
    hostileFields.rows = hostile;
    hostileFields.cols = hostile;
    hostileFields.wrap = hostile;
    hostileFields.checked = true;
    hostileFields.multiple = true;
    hostileFields.options = {"one"};
    FormBlock block;
    block.action = hostile;
    // What is left are remarks on the values themselves (a width that is
    // no number, an odd address), never on markup they broke.
    QStringList faults =
        TidyFaults(BuildFormHTML(block, EveryKind(hostileFields, "Text"), false)).split(u'\n');
    // Only remarks on the values themselves are dropped; any other message fails the test.
    faults.removeIf(
        [](const QString& fault) { return fault.contains("has invalid value") || fault.contains("URI"); });
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
}

// Captions and a button's text that hold end tags, ampersands and quotes
// are text in every kind: the form keeps every control after them, and
// tidy finds the page whole, its ampersands written as "&amp;".
TEST(BuildFormHTML, TypedCaptionsAndButtonTextStayText) {
    // The caption holds an ampersand, an inline tag, quotes and a form end tag at once.
    const char* const caption = "Name & <i>addr</i> \"q\" </form>";
    FormControlList list;
    for (const FormControls::Kind& kind : FormControls::Kinds()) {
        // Each control is named after its kind's key.
        Fields fields = Full(kind.key, caption, "v");
        if (QLatin1String(kind.key) == QLatin1String("button"))
            fields.value = "Go </button><b>x</b> & y";
        fields.options = {"one"};
        list.Insert(list.Count(), FormControls::MakeEntry(kind, fields));
    }
    const QString form = BuildFormHTML({}, list, false);
    EXPECT_EQ(TidyFaults(form, true).toStdString(), "") << form.toStdString();
    // A single </FORM> shows that the caption's "</form>" was escaped rather than closing the form
    // early; a single </BUTTON> is the one button's own end tag.
    EXPECT_EQ(form.count("</FORM>", Qt::CaseInsensitive), 1) << form.toStdString();
    EXPECT_EQ(form.count("</BUTTON>", Qt::CaseInsensitive), 1) << form.toStdString();
    EXPECT_FALSE(form.contains("<i>") || form.contains("<b>")) << form.toStdString();
    // The button's text keeps its end tag, inline tag and ampersand as escaped text.
    EXPECT_TRUE(form.contains("Go &lt;/button&gt;&lt;b&gt;x&lt;/b&gt; &amp; y</BUTTON>"))
        << form.toStdString();
    // The caption that ends up directly in front of a SELECT shows the list's caption written
    // escaped.
    EXPECT_TRUE(form.contains("Name &amp; &lt;i&gt;addr&lt;/i&gt; &quot;q&quot; &lt;/form&gt; <SELECT"))
        << form.toStdString();
}

// The page of a form whose text area, option and values hold end tags and
// ampersands: tidy finds it whole, its ampersands written as "&amp;".
TEST(BuildFormHTML, TidyFindsTypedEndTagsAndAmpersandsWrittenAsText) {
    FormControlList list;
    // The text area, the combo box and the text box each hold a typed end tag or an ampersand, and
    // the action holds a query with '&'.
    list.Insert(0, Make("textarea", Full("t", "Say:", "x </textarea><b>owned</b> & y")));
    Fields options = Full("l", "", "");
    options.options = {"</SELECT> & <b>"};
    list.Insert(1, Make("combobox", options));
    list.Insert(2, Make("textbox", Full("q&a", "", "Tom & Jerry")));
    FormBlock block;
    block.action = "find.cgi?a=1&b=2";
    const QString form = BuildFormHTML(block, list, false);
    EXPECT_EQ(TidyFaults(form, true).toStdString(), "") << form.toStdString();
    // Exactly one end tag each means neither the typed "</textarea>" nor the option's "</SELECT>"
    // closed its element.
    EXPECT_EQ(form.count("</TEXTAREA>", Qt::CaseInsensitive), 1);
    EXPECT_EQ(form.count("</SELECT>", Qt::CaseInsensitive), 1);
}
