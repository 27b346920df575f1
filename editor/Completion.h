#pragma once

#include "platform/CrlfText.h"

#include <QChar>
#include <QString>
#include <string>
#include <vector>

class TagDatabase;
class clsAttribute;
class clsTag;

namespace editor {

// One row of a completion list as it goes into the pop-up list.
struct CompletionEntry {
    QString icon;
    QString caption;
    QString key; // empty: the list keys the row by its caption
};

// The tag list: every tag definition by name. The list's Find is a binary
// search over upper-case captions, so the rows come sorted that way.
std::vector<CompletionEntry> TagListEntries(const TagDatabase& tags);

// The attribute list of a tag: its attribute ids that the database defines,
// captioned by the attribute's name and keyed by its id, sorted as above.
std::vector<CompletionEntry> AttributeListEntries(const TagDatabase& tags, const clsTag& tag);

// The value list of an attribute: its proposed values, sorted as above.
std::vector<CompletionEntry> ValueListEntries(const clsAttribute& attribute);

// What the list does with a key while it is open.
enum class PopupKey {
    Close,  // close the list; the key goes on
    Accept, // write the selected item when it is named (AcceptsRow), else close
    Grow,   // the typed word grows by the character
    Ignore, // nothing here
    Up,     // move the list's selection; the key is consumed
    Down,
    PageUp,
    PageDown,
};

// Classifies a key (virtual-key code, Shift mask) pressed while a list is
// open. `typed` is the character the key types, null for none; `typesText`
// tells whether that character reaches the text.
PopupKey ClassifyPopupKey(int keyCode, int shift, QChar typed, bool typesText);

// Whether an accepting key writes the list's selected row over the word
// typed since the list opened: when the user picked the row with the arrows
// or the mouse, or when the typed word names it. Space ends the word, so it
// takes only the row's whole name (a name the list lacks, as an inline
// drawing's "text", stays as typed); Tab, Enter and a click complete the
// row the word begins. An empty word names no row.
bool AcceptsRow(const QString& typed, const QString& caption, bool picked, bool wholeNameOnly);

// The character a key gives on a US keyboard, for keys that arrive without
// their text (those the pop-up list passes on); null for none.
QChar UsCharacter(int keyCode, int shift);

// Text that completes a tag: its start tag, then its end tag when the
// definition requires one (no end tag for a name the database lacks).
QString TagCompletionText(const QString& name, const TagDatabase* tags);

// Text that completes an attribute by its style: the bare name for a flag,
// the name and "=" for colours and numbers, otherwise the name, "=" and a
// pair of double quotes for the value to go between.
struct AttributeCompletion {
    QString text;
    bool caretBetweenQuotes = false;
};
AttributeCompletion CompleteAttribute(const QString& name, const QString& style);

// The icon of an attribute row by the attribute's style.
QString AttributeIconName(const QString& style);

// The number of Tabs that begin the line holding `caret` (a 0-based offset in
// the CR-LF text), counting no further than the caret.
int LeadingTabs(const platform::SplitText& text, int caret);

} // namespace editor
