/*
 * Keeps the form's control entries in order with an explicit selected index, which Insert sets,
 * Remove clears and Move carries along with the moved entry. BuildFormHTML then joins the entries'
 * stored markup, wrapping it in a FORM block when asked.
 */
#include "Dev/Plugins/FormWizard/FormControlList.h"

#include "platform/VbConvert.h"

#include <utility>

void FormControlList::Select(int index) {
    // Any index outside 0 to Count()-1, including -1 from an empty view selection, clears the
    // selection.
    m_selected = index >= 0 && index < Count() ? index : -1;
}

void FormControlList::Insert(int position, const FormControls::Entry& entry) {
    // A position past the end, say 5 in a three-entry list, becomes 3 and appends.
    position = std::clamp(position, 0, Count());
    m_entries.insert(m_entries.begin() + position, entry);
    m_selected = position;
}

FormControlList::Outcome FormControlList::Remove() {
    if (m_entries.empty())
        return Outcome::Nothing;
    if (m_selected < 0)
        return Outcome::NoSelection;
    m_entries.erase(m_entries.begin() + m_selected);
    m_selected = -1;
    return Outcome::Done;
}

FormControlList::Outcome FormControlList::MoveUp() {
    return Move(-1);
}

FormControlList::Outcome FormControlList::MoveDown() {
    return Move(1);
}

FormControlList::Outcome FormControlList::Move(int by) {
    if (m_entries.empty())
        return Outcome::Nothing;
    if (m_selected < 0)
        return Outcome::NoSelection;
    const int target = m_selected + by;
    // With the first entry selected, MoveUp aims at -1 and returns Nothing, leaving both the list
    // and the selection unchanged.
    if (target < 0 || target >= Count())
        return Outcome::Nothing;
    std::swap(m_entries[m_selected], m_entries[target]);
    m_selected = target;
    return Outcome::Done;
}

QString BuildFormHTML(const FormBlock& block, const FormControlList& list, bool ForPreview) {
    const QString lineEnd = QStringLiteral("\r\n");
    const bool withBlock = block.insertForm || ForPreview;
    QString html;
    if (withBlock) {
        html = QStringLiteral("<FORM METHOD=\"") +
               (block.post ? QStringLiteral("Post") : QStringLiteral("Get")) + u'"';
        // The action is trimmed and escaped; a blank one writes no ACTION attribute at all.
        const QString action = platform::VbTrim(block.action);
        if (!action.isEmpty())
            html += QStringLiteral(" ACTION=\"") + action.toHtmlEscaped() + u'"';
        html += u'>' + lineEnd;
    }
    for (const FormControls::Entry& entry : list.Entries())
        html += entry.Tag + QStringLiteral("<BR>") + lineEnd;
    if (withBlock)
        html += QStringLiteral("</FORM>") + lineEnd;
    return html;
}
