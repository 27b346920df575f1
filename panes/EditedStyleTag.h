#pragma once

#include <QPointer>
#include <QString>
#include <QTextCursor>

namespace platform {
class RichTextBox;
class RichTextBoxDocument;
} // namespace platform

// The tag whose STYLE value is out in the style-sheet editor while the
// window stays live: followed through the edits made to its page meanwhile,
// so that the edited value goes back into that tag where it now stands, or
// nowhere.
class EditedStyleTag {
public:
    // The tag from its "<" at `start` to `end` in the page the box shows.
    EditedStyleTag(const platform::RichTextBox& box, int start, int end);

    // Why the value cannot go back into the tag, as said to the user; empty
    // when it can.
    QString Refusal(const platform::RichTextBox& box) const;
    // Where the tag's "<" stands now in the page the box shows.
    int Start(const platform::RichTextBox& box) const;

private:
    // The page's own document goes as it is closed; its Qt document may
    // stay a few loop turns longer (see TextDocumentRelease).
    QPointer<const platform::RichTextBoxDocument> m_page;
    QTextCursor m_tag;
    QString m_text;
};
