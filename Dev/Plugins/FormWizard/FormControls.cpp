/*
 * Turns what an attribute page holds into one control-list entry. Each of the thirteen kinds names
 * the page (step 3 to 7) it is entered on and its variant there, and Fill switches on that step to
 * build the Caption and Attributes columns and the finished markup from small attribute pieces.
 * Kinds are looked up by key with FindKind, or by page and variant with KindOf. Typed values are
 * trimmed and escaped wherever they land in the markup, while the columns keep them as typed.
 */
#include "Dev/Plugins/FormWizard/FormControls.h"

#include "Dev/Plugins/common/MarkupEscape.h"
#include "platform/VbConvert.h"

#include <algorithm>

namespace FormControls {

namespace {

using platform::VbTrim;

// CR LF goes between the lines of a SELECT block, so each option sits on its own line.
const QString kLineEnd = QStringLiteral("\r\n");

// Typed text, an attribute value, a caption, a button's text, the content
// of a text area or a list's option: "&", "<", ">" and the double quote are
// written as references, so that the page reads back what was typed and
// nothing typed ends the value or the element ("</button>", "</form>")
// early.
QString Escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// ` NAME="value"`: an empty value gives nothing.
QString QuotedPiece(const char* name, const QString& value) {
    // The value is trimmed before the emptiness test, so blanks alone give nothing; "  Hi "
    // becomes ' VALUE="Hi"'.
    const QString trimmed = VbTrim(value);
    if (trimmed.isEmpty())
        return QString();
    return u' ' + QLatin1String(name) + QStringLiteral("=\"") + Escaped(trimmed) + u'"';
}

// ` NAME=value` for the number fields: a value that is no number is
// written as typed, quoted only where it would otherwise break the tag.
QString PlainPiece(const char* name, const QString& value) {
    const QString trimmed = VbTrim(value);
    if (trimmed.isEmpty())
        return QString();
    return u' ' + QLatin1String(name) + u'=' + MarkupEscape::AttributeValue(trimmed);
}

QString NameAttribute(const QString& name) {
    // This is written even for an empty name, as NAME="". The name needs no trimming here because
    // MakeEntry has already trimmed it.
    return QStringLiteral(" NAME=\"") + Escaped(name) + u'"';
}

QString TrimEnd(QString text) {
    // Only trailing spaces are removed, so the attribute text never leaves a blank before the
    // closing '>'.
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

// The TYPE of the INPUT kinds.
QString InputType(const QString& key) {
    static const char* const types[][2] = {
        {"textbox", "text"},     {"passwordbox", "password"}, {"filebox", "file"},
        {"hiddenbox", "hidden"}, {"submitbutton", "submit"},  {"resetbutton", "reset"},
        {"image", "image"},      {"checkbox", "checkbox"},    {"radiobutton", "radio"}};
    // The keys with no INPUT form (textarea, combobox, listbox, button) are absent from this table
    // and would give TYPE=""; Fill never passes them here.
    for (const auto& type : types)
        if (key == QLatin1String(type[0]))
            return QString::fromLatin1(type[1]);
    return QString();
}

QString InputStart(const QString& key) {
    return QStringLiteral("<INPUT TYPE=\"") + InputType(key) + u'"';
}

QString SelectTag(const Entry& entry, const Fields& fields) {
    // The first line is trimmed so that an empty caption leaves no leading blank. For example,
    // caption "Size", name "s" and attributes " SIZE=1" give 'Size <SELECT NAME="s" SIZE=1>'.
    QString tag = VbTrim(Escaped(entry.Caption) + QStringLiteral(" <SELECT") + NameAttribute(entry.Text) +
                         TrimEnd(entry.Attributes) + u'>') +
                  kLineEnd;
    const QString preselected = VbTrim(fields.value).toUpper();
    for (const QString& option : fields.options) {
        tag += QStringLiteral("<OPTION");
        // The preselected value is trimmed and upper-cased once. Every option equal to it ignoring
        // case is marked, so two equal options would both be SELECTED.
        if (option.toUpper() == preselected)
            tag += QStringLiteral(" SELECTED");
        tag += u'>' + Escaped(option) + kLineEnd;
    }
    return tag + QStringLiteral("</SELECT>");
}

void Fill(Entry& entry, const Kind& kind, const Fields& fields) {
    const QString key = QString::fromLatin1(kind.key);
    const QString& N = entry.Text;
    switch (kind.step) {
    case 3:
        entry.Caption = VbTrim(fields.caption);
        entry.Attributes = QuotedPiece("VALUE", fields.value) + PlainPiece("WIDTH", fields.width) +
                           PlainPiece("MAXLENGTH", fields.maxLength);
        // The caption comes first, then the input: caption "Name", name "n" and value "x" give
        // 'Name <INPUT TYPE="text" NAME="n" VALUE="x">'. The outer trim drops the blank when there
        // is no caption.
        entry.Tag = VbTrim(Escaped(entry.Caption) + u' ' + InputStart(key) + NameAttribute(N) +
                           TrimEnd(entry.Attributes) + u'>');
        return;
    case 4: {
        // On this page an empty name writes no NAME attribute, unlike the other pages.
        const QString named = N.isEmpty() ? QString() : NameAttribute(N);
        if (key == QLatin1String("button")) {
            // For a plain button the value box holds its text, which goes into the Caption column
            // and between the tags; the Attributes column stays empty.
            entry.Caption = VbTrim(fields.value);
            entry.Tag = QStringLiteral("<BUTTON") + named + u'>' + Escaped(entry.Caption) +
                        QStringLiteral("</BUTTON>");
            return;
        }
        // The image submit button takes the value as its SRC; submit and reset take it as VALUE.
        entry.Attributes = QuotedPiece(key == QLatin1String("image") ? "SRC" : "VALUE", fields.value);
        entry.Tag = InputStart(key) + named + TrimEnd(entry.Attributes) + u'>';
        return;
    }
    case 5:
        entry.Caption = VbTrim(fields.caption);
        entry.Attributes = PlainPiece("ROWS", fields.rows) + PlainPiece("COLS", fields.cols) +
                           QuotedPiece("WRAP", fields.wrap);
        // The trimmed default value becomes the element's content, escaped so that typed markup
        // cannot close it.
        entry.Tag = VbTrim(Escaped(entry.Caption) + QStringLiteral(" <TEXTAREA") + NameAttribute(N) +
                           TrimEnd(entry.Attributes) + u'>' + Escaped(VbTrim(fields.value)) +
                           QStringLiteral("</TEXTAREA>"));
        return;
    case 6:
        entry.Caption = VbTrim(fields.caption);
        entry.Attributes =
            QuotedPiece("VALUE", fields.value) + (fields.checked ? QStringLiteral(" CHECKED") : QString());
        // Here the caption follows the control after "> ", and an unchecked box adds no CHECKED.
        entry.Tag = VbTrim(InputStart(key) + NameAttribute(N) + TrimEnd(entry.Attributes) +
                           QStringLiteral("> ") + Escaped(entry.Caption));
        return;
    case 7:
        entry.Caption = VbTrim(fields.caption);
        // Variant 0 (the drop-down) shows one row and variant 1 (the listbox) shows five. The
        // Attributes column is set before SelectTag runs, because SelectTag copies it into the
        // tag.
        entry.Attributes = (kind.variant == 0 ? QStringLiteral(" SIZE=1") : QStringLiteral(" SIZE=5")) +
                           (fields.multiple ? QStringLiteral(" MULTIPLE") : QString());
        entry.Tag = SelectTag(entry, fields);
        return;
    default:
        // An unknown step leaves only the name and the icon key set.
        return;
    }
}

} // namespace

const std::array<Kind, 13>& Kinds() {
    // Each step's variants are numbered from 0; the text area, alone on step 5, has -1.
    static const std::array<Kind, 13> kinds = {{{"textbox", "Text Field", 3, 0},
                                                {"passwordbox", "Password Field", 3, 1},
                                                {"filebox", "File Field", 3, 2},
                                                {"textarea", "Text Area", 5, -1},
                                                {"hiddenbox", "Hidden Field", 3, 3},
                                                {"checkbox", "Checkbox", 6, 0},
                                                {"radiobutton", "Radio Button", 6, 1},
                                                {"combobox", "Drop-down List", 7, 0},
                                                {"listbox", "Listbox", 7, 1},
                                                {"submitbutton", "Submit Button", 4, 0},
                                                {"resetbutton", "Reset Button", 4, 1},
                                                {"image", "Image Submit Button", 4, 2},
                                                {"button", "Button", 4, 3}}};
    return kinds;
}

const Kind* FindKind(const QString& key) {
    for (const Kind& kind : Kinds())
        if (key == QLatin1String(kind.key))
            return &kind;
    return nullptr;
}

const Kind* KindOf(int step, int variant) {
    for (const Kind& kind : Kinds())
        if (kind.step == step && (step == 5 || kind.variant == variant))
            return &kind;
    return nullptr;
}

Entry MakeEntry(const Kind& kind, const Fields& fields) {
    Entry entry;
    // The name is set before Fill runs, because Fill reads the trimmed name through a reference.
    entry.Text = VbTrim(fields.name);
    entry.SmallIcon = QString::fromLatin1(kind.key);
    Fill(entry, kind, fields);
    return entry;
}

int InsertSorted(QStringList& options, const QString& option) {
    // upper_bound needs the list already sorted by this comparison and lands after any equal text.
    // Inserting "APPLE" into {"apple", "cherry"} gives position 1, after "apple"; "banana" also
    // lands at 1.
    const auto at =
        std::upper_bound(options.begin(), options.end(), option, [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
    const int position = int(at - options.begin());
    options.insert(position, option);
    return position;
}

} // namespace FormControls
