#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The thirteen kinds of form control the form wizard offers and the entry
// of the control list each one makes: the name, the "Caption" and
// "Attributes" columns and the finished markup, built once when the entry
// is made. Windowless, so the wizard's window and the tests build the same
// text.
namespace FormControls {

struct Kind {
    const char* key;         // also the key of the kind's icon
    const char* displayName; // as the insert list shows it
    int step;                // the attribute page it is entered on, 3 to 7
    int variant;             // which kind of its page's family; -1 for the text area
};

// The kinds in the order the insert list shows them.
const std::array<Kind, 13>& Kinds();
// The kind of that key, nullptr for none.
const Kind* FindKind(const QString& key);
// The kind entered on `step` as `variant`; the text area for step 5
// whatever the variant; nullptr for none.
const Kind* KindOf(int step, int variant);

// What an attribute page holds, as typed.
struct Fields {
    QString name;
    QString caption;
    QString value; // default value, button text, image source, value or preselected option
    QString width;
    QString maxLength;
    QString rows;
    QString cols;
    QString wrap;
    bool checked = false;  // "Checked (Selected)"
    bool multiple = false; // "Allow multiple selections"
    QStringList options;   // in the list's order
};

// One entry of the control list.
struct Entry {
    QString Text;      // the name, trimmed
    QString SmallIcon; // the kind key
    QString Caption;   // column "Caption"
    QString Attributes;
    QString Tag; // the control's markup, without a line end after it
};

// The entry the fields make for the kind. Everything typed is text:
// attribute values, captions, a button's text, a text area's text and
// option texts are written in the markup with "&", "<", ">" and the double
// quote as references; the list's columns show them as typed. Fields are
// trimmed of blanks.
Entry MakeEntry(const Kind& kind, const Fields& fields);

// Places an option in the list so that it stays sorted, ignoring case
// with one ordinal comparison (the same order in every locale); an equal
// text goes after those already there. Returns its position.
int InsertSorted(QStringList& options, const QString& option);

} // namespace FormControls
