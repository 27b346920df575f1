/*
 * Builds the rows of the tag, attribute and value completion lists from the tag database, and
 * sorts each by upper-case caption so the list's search finds them. It also decides what a key
 * pressed while a list is open does, and whether an accepting key writes the row.
 * TagCompletionText and CompleteAttribute give the text written for a tag or attribute.
 * UsCharacter fills in a key's character when the key arrives without text. No state is kept
 * between calls.
 */
#include "editor/Completion.h"

#include "mainwindow/TagDatabase.h"
#include "platform/VirtualKey.h"

#include <algorithm>

namespace editor {

namespace {

void sortByCaption(std::vector<CompletionEntry>& entries) {
    // stable_sort keeps database order for captions that are equal once upper-cased, so "Br" and
    // "BR" stay as given.
    std::stable_sort(entries.begin(), entries.end(), [](const CompletionEntry& a, const CompletionEntry& b) {
        return a.caption.toUpper() < b.caption.toUpper();
    });
}

bool styleIs(const QString& style, const char* name) {
    return style.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

std::vector<CompletionEntry> TagListEntries(const TagDatabase& tags) {
    std::vector<CompletionEntry> entries;
    // Count() only sizes the reserve; the loop still pushes one row per definition.
    entries.reserve(static_cast<size_t>(tags.TagDefinitions.Count()));
    for (const auto& tag : tags.TagDefinitions)
        entries.push_back({QStringLiteral("tag"), tag->Name, QString()});
    sortByCaption(entries);
    return entries;
}

std::vector<CompletionEntry> AttributeListEntries(const TagDatabase& tags, const clsTag& tag) {
    std::vector<CompletionEntry> entries;
    for (const QString& id : tag.Attributes.Items()) {
        const clsAttribute* attribute = tags.AttributeDefinitions.Item(id);
        // Ids the tag lists but the database lacks are skipped, so the list can hold fewer rows
        // than the tag has attributes.
        if (!attribute)
            continue;
        entries.push_back({AttributeIconName(attribute->Style), attribute->Name, attribute->Id});
    }
    sortByCaption(entries);
    return entries;
}

std::vector<CompletionEntry> ValueListEntries(const clsAttribute& attribute) {
    std::vector<CompletionEntry> entries;
    // SkipEmptyParts drops empty values: "a||b|" gives two rows and an empty Defaults gives none.
    for (const QString& value : attribute.Defaults.split(u'|', Qt::SkipEmptyParts))
        entries.push_back({QStringLiteral("text"), value, QString()});
    sortByCaption(entries);
    return entries;
}

PopupKey ClassifyPopupKey(int keyCode, int shift, QChar typed, bool typesText) {
    // "<", ">", "%" and "!" begin something new; "/", "=" and the keys that
    // leave the word end the word.
    if (typed == u'<' || typed == u'>' || typed == u'%' || typed == u'!')
        return PopupKey::Close;
    switch (keyCode) {
    case 191: // "/"
    case 27:  // Esc
    case 36:  // Home
    case 35:  // End
    case 187: // "="
        return PopupKey::Close;
    // Space, Tab and Enter.
    case 32:
    case 9:
    case 13:
        return PopupKey::Accept;
    case 8:  // Backspace and Delete: the deletion itself shortens the word
    case 46: //
    case 37: // Left and Right: checked when the key is released
    case 39: //
    // Shift, Ctrl and Alt pressed alone change no text.
    case 16:
    case 17:
    case 18:
        return PopupKey::Ignore;
    case 38:
        return PopupKey::Up;
    case 40:
        return PopupKey::Down;
    case 33:
        return PopupKey::PageUp;
    case 34:
        return PopupKey::PageDown;
    case 86:
        // Only Ctrl alone closes; with Ctrl+Shift+V the key falls through to Grow or Ignore by
        // typesText.
        if (shift == platform::vbCtrlMask)
            return PopupKey::Close; // Ctrl+V pastes over the word
        break;
    default:
        break;
    }
    // Only a character that reaches the text lengthens the word; a key that
    // types nothing must not widen what an accept replaces.
    return typesText ? PopupKey::Grow : PopupKey::Ignore;
}

bool AcceptsRow(const QString& typed, const QString& caption, bool picked, bool wholeNameOnly) {
    // A picked row is written even when the typed word is empty or differs from it.
    if (picked)
        return true;
    if (typed.isEmpty())
        return false;
    if (wholeNameOnly)
        return caption.compare(typed, Qt::CaseInsensitive) == 0;
    // Prefix match ignoring case: typed "ta" accepts "TABLE" but not "THEAD".
    return caption.startsWith(typed, Qt::CaseInsensitive);
}

QChar UsCharacter(int keyCode, int shift) {
    struct KeyCharacters {
        int keyCode;
        char16_t plain;
        char16_t shifted;
    };
    // Only the keys whose characters the editor's key handling looks at.
    static constexpr KeyCharacters keys[] = {
        {32, u' ', 0},     {49, u'1', u'!'},  {51, u'3', u'#'},  {53, u'5', u'%'},
        {186, u';', u':'}, {187, u'=', u'+'}, {188, u',', u'<'}, {190, u'.', u'>'},
        {191, u'/', u'?'}, {219, u'[', u'{'}, {221, u']', u'}'}, {222, u'\'', u'"'},
    };
    // Any mask besides none or Shift, such as Ctrl or Alt, gives no character.
    if (shift != 0 && shift != platform::vbShiftMask)
        return {};
    for (const KeyCharacters& key : keys) {
        if (key.keyCode == keyCode) {
            const char16_t ch = shift == 0 ? key.plain : key.shifted;
            // A zero entry, as for Shift+Space, gives null.
            return ch ? QChar(ch) : QChar();
        }
    }
    return {};
}

QString TagCompletionText(const QString& name, const TagDatabase* tags) {
    QString text = u'<' + name + u'>';
    // With no database or no definition only the start tag is written, e.g. "<FOO>".
    const clsTag* definition = tags ? tags->TagDefinitions.Item(name) : nullptr;
    if (definition && definition->EndTagRequired)
        text += QStringLiteral("</") + name + u'>';
    return text;
}

AttributeCompletion CompleteAttribute(const QString& name, const QString& style) {
    // Styles compare ignoring case; any other style gets a pair of quotes with the caret between
    // them.
    if (styleIs(style, "Flag"))
        return {name, false};
    if (styleIs(style, "Color") || styleIs(style, "Number"))
        return {name + u'=', false};
    return {name + QStringLiteral("=\"\""), true};
}

QString AttributeIconName(const QString& style) {
    if (styleIs(style, "Color"))
        return QStringLiteral("palette");
    if (styleIs(style, "RelativeFile") || styleIs(style, "URL"))
        return QStringLiteral("link");
    return QStringLiteral("text");
}

int LeadingTabs(const platform::SplitText& text, int caret) {
    // Clamping lets a caret past the end still count the last line's Tabs.
    caret = std::clamp(caret, 0, static_cast<int>(text.size()));
    int start = caret;
    // Stops just after the previous LF, or at 0 on the first line.
    while (start > 0 && text[static_cast<size_t>(start) - 1] != u'\n')
        --start;
    int tabs = 0;
    // Only Tabs count, so a space ends the run: "\t\t x" with the caret at 4 gives 2.
    while (start + tabs < caret && text[static_cast<size_t>(start + tabs)] == u'\t')
        ++tabs;
    return tabs;
}

} // namespace editor
