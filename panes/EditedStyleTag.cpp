#include "panes/EditedStyleTag.h"

#include "platform/RichTextBox.h"

#include <QTextDocument>

namespace {

const platform::RichTextBoxDocument& pageOf(const platform::RichTextBox& box) {
    return *box.Document();
}

} // namespace

EditedStyleTag::EditedStyleTag(const platform::RichTextBox& box, int start, int end) {
    const platform::RichTextBoxDocument& page = pageOf(box);
    m_page = &page;
    // A cursor on the page's own document moves with the edits before the
    // tag and keeps its place while another page is shown.
    m_tag = QTextCursor(page.textDocument());
    m_tag.setPosition(page.toQt(start));
    m_tag.setPosition(page.toQt(end), QTextCursor::KeepAnchor);
    m_text = m_tag.selectedText();
}

QString EditedStyleTag::Refusal(const platform::RichTextBox& box) const {
    if (!m_page)
        return QStringLiteral("the page it was edited for has been closed");
    if (&pageOf(box) != m_page)
        return QStringLiteral("another page is shown now");
    // A text set anew whole comes in a Qt document of its own.
    if (m_tag.document() != m_page->textDocument() || m_tag.selectedText() != m_text)
        return QStringLiteral("its tag was changed or taken out meanwhile");
    return QString();
}

int EditedStyleTag::Start(const platform::RichTextBox& box) const {
    return int(pageOf(box).toCrlf(m_tag.selectionStart()));
}
