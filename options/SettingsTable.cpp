/*
 * Lists the settings dialog's options as rows and converts between stored texts and control
 * values. The rows are built on the first call to SettingsTable and kept in a function-local
 * static. Two defaults are computed at that moment, from a string resource and from modMain.
 * ControlValue and StoredText apply each row's kind; Text rows are not converted here, and
 * ControlValue gives 0 for them.
 */
#include "options/SettingsTable.h"

#include "core/Paths.h"
#include "platform/Resources.h"
#include "platform/VbConvert.h"

#include <cmath>

namespace options {

namespace {

// The string resource whose text is the default for WebDocumentExtensions.
constexpr int kWebDocumentExtensionsId = 2500;

} // namespace

const QList<SettingRow>& SettingsTable() {
    static const QString general = QStringLiteral("General");
    // The backslash is a literal character of the section name.
    static const QString window = QStringLiteral("Windows\\Main");
    using K = SettingKind;
    static const QList<SettingRow> rows = {
        {window, "EditorPropsIsStandalone", "0", K::CheckedUnlessOne, "chkPropertySheetSidebar"},
        {window, "AlwaysShowDropDownTabstrip", "1", K::CheckedUnlessOne, "chkHideTabstrip"},
        {general, "UseColorNames", "0", K::CheckedWhenOne, "chkUseColorNames"},
        {general, "QuotedColors", "0", K::CheckedWhenOne, "chkQuotedColors"},
        {general, "QuickTableInsertComments", "1", K::CheckedWhenOne, "chkQTInsertComments"},
        {general, "QuickTableTableAttributes", "BORDER=1", K::Text, "txtQTTable"},
        {general, "QuickTableTDAttributes", "", K::Text, "txtQTTD"},
        {general, "StartupDocument", "1", K::Option, "opgStartupDocument", 4},
        {general, "StartupDocumentFile", "", K::Text, "txtFile_0"},
        {general, "StartupDocumentOpenAsTemplate", "1", K::CheckState, "chkStartupDocumentOpenAsTemplate"},
        {general, "StartupFolder", "0", K::Option, "opgStartupFolder", 2},
        {general, "StartupFolderFolder", "", K::Text, "txtFolder_0"},
        {general, "ShowStartPage", "1", K::CheckState, "chkStartPage"},
        {general, "WebDocumentExtensions", platform::LoadResString(kWebDocumentExtensionsId), K::Text,
         "txtWebDocumentExtensions"},
        {general, "HTMLDocumentExtensions", modMain::DefaultHTMLDocumentExtensions(), K::Text,
         "txtHTMLDocumentExtensions"},
        // Saving reads a missing value as LF line ends, so the dialog shows that as the default too.
        {general, "SaveFormat", "1", K::Option, "opgSaveFormat", 3},
    };
    return rows;
}

int NumericValue(const QString& text) {
    const double value = platform::Val(text);
    // NaN, infinities and values beyond the int range give 0 instead of an overflowing conversion.
    // Other values are rounded in the current rounding mode, which by default makes "2.5" give 2.
    if (!std::isfinite(value) || std::fabs(value) > 2147483647.0)
        return 0;
    return int(std::nearbyint(value));
}

int ControlValue(const SettingRow& row, const QString& stored) {
    // Boxes compare the unrounded value with 1, so "1.4" counts as not 1 even though NumericValue
    // would round it to 1.
    const double raw = platform::Val(stored);
    const int number = NumericValue(stored);
    switch (row.Kind) {
    case SettingKind::CheckedUnlessOne:
        return raw == 1 ? 0 : 1;
    case SettingKind::CheckedWhenOne:
    case SettingKind::CheckState:
        return raw == 1 ? 1 : 0;
    case SettingKind::Option:
        // Example: StartupDocument has 4 options, so a stored "7" falls back to its default "1",
        // giving index 1.
        return number >= 0 && number < row.Options ? number : NumericValue(row.Default);
    case SettingKind::Text:
        break;
    }
    return 0;
}

QString StoredText(const SettingRow& row, int value) {
    if (row.Kind == SettingKind::CheckedUnlessOne)
        return value ? QStringLiteral("0") : QStringLiteral("1");
    return QString::number(value);
}

} // namespace options
