#pragma once

#include <QList>
#include <QString>

// The options the settings dialog loads and OK writes from the settings store, in the order both go
// through them, with the rule that turns a stored text into the control's value and back.
namespace options {

enum class SettingKind {
    CheckedUnlessOne, // a box checked unless the stored number is 1; writes "0" checked, "1" clear
    CheckedWhenOne,   // a box checked when the stored number is 1; writes "1" checked, "0" clear
    CheckState,       // a box whose state is the stored number (0 or 1); writes its state
    Text,             // an edit box; trimmed both ways
    Option,           // an option group: the index of the selected option
};

struct SettingRow {
    QString Section;
    QString Name;
    QString Default;
    SettingKind Kind;
    // The control's object name; an option group's options are this name, "_" and the index.
    QString Control;
    // Option groups: how many options.
    int Options = 0;
};

// The General, Startup and Files pages.
const QList<SettingRow>& SettingsTable();

// The control value of a stored text: 0 or 1 for a box, the option index for a group (an index outside
// the group gives the stored default's, so one bad value never blocks the dialog).
int ControlValue(const SettingRow& row, const QString& stored);

// The text OK writes for a box's or group's value.
QString StoredText(const SettingRow& row, int value);

// The numeric value of a text as the settings hold numbers: the number it starts with after blanks, 0 when
// none.
int NumericValue(const QString& text);

} // namespace options
