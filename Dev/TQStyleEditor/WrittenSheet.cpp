/*
 * Keeps the sheet's written text as a list of per-item records (serial, block string, length,
 * hash), so that an edit rewrites only the items that changed. The constructor writes every item
 * into the caller's text and records each one. Update compares the stored records with the model's
 * items from both ends, writes the differing middle anew and returns the range it replaces. The
 * size and sheet hash are brought up to date after each.
 */
#include "Dev/TQStyleEditor/WrittenSheet.h"

#include "Dev/TQStyleEditor/SheetText.h"

#include <algorithm>
#include <numeric>

namespace styleeditor {

WrittenSheet::WrittenSheet(const StyleSheetModel& model, SheetForm form, QString& text) : m_form(form) {
    text.clear();
    text.reserve(SheetSizeHint(model));
    m_items.reserve(model.Items().size());
    for (const SheetItem& item : model.Items())
        append(model, item, text, m_items);
    m_size = text.size();
    rehash();
}

// The item's text goes on the end of `text` with its line breaks as the
// source view holds them, so that each item's length is the view's.
void WrittenSheet::append(const StyleSheetModel& model, const SheetItem& item, QString& text,
                          std::vector<Written>& into) const {
    const qsizetype before = text.size();
    WriteSheetItem(model, item, m_form, text);
    // Breaks are normalized only when a lone break appears, so each recorded length matches the
    // source view's text.
    if (SheetText::HasLoneBreak(QStringView(text).sliced(before))) {
        const QString piece = SheetText::NormalBreaks(text.sliced(before));
        text.truncate(before);
        text += piece;
    }
    into.push_back({item.serial, item.node >= 0 ? model.Node(item.node).tag : QString(), text.size() - before,
                    ItemHash(model, item)});
}

void WrittenSheet::rehash() {
    std::vector<size_t> hashes;
    hashes.reserve(m_items.size());
    for (const Written& written : m_items)
        hashes.push_back(written.hash);
    m_hash = SheetHashOf(hashes);
}

bool WrittenSheet::same(const Written& written, const StyleSheetModel& model, const SheetItem& item) {
    if (written.serial != item.serial)
        return false;
    if (item.node < 0)
        return true;
    const QString& block = model.Node(item.node).tag;
    // Blocks match by shared string data, not by text: an equal but separately made string counts
    // as changed and is only rewritten.
    return block.size() == written.block.size() && block.constData() == written.block.constData();
}

std::optional<WrittenSheet::Change> WrittenSheet::Update(const StyleSheetModel& model) {
    const std::vector<SheetItem>& items = model.Items();
    const size_t shorter = std::min(items.size(), m_items.size());
    size_t head = 0;
    while (head < shorter && same(m_items[head], model, items[head]))
        ++head;
    size_t tail = 0;
    // Capping the tail at shorter minus head keeps the two ends from overlapping: with 5 old
    // items, 6 new and head 2, the tail is at most 3.
    while (tail < shorter - head &&
           same(m_items[m_items.size() - 1 - tail], model, items[items.size() - 1 - tail]))
        ++tail;
    if (head == m_items.size() && head == items.size())
        return std::nullopt;
    Change change;
    const auto oldFirst = m_items.begin() + qsizetype(head);
    const auto oldLast = m_items.end() - qsizetype(tail);
    const auto length = [](qsizetype sum, const Written& written) { return sum + written.length; };
    // The start is the summed length of the matching head items: lengths 10 and 20 with head 2
    // give start 30.
    change.start = std::accumulate(m_items.begin(), oldFirst, qsizetype(0), length);
    change.length = std::accumulate(oldFirst, oldLast, qsizetype(0), length);
    std::vector<Written> written;
    for (size_t i = head; i < items.size() - tail; ++i)
        append(model, items[i], change.text, written);
    const auto at = m_items.erase(oldFirst, oldLast);
    m_items.insert(at, std::make_move_iterator(written.begin()), std::make_move_iterator(written.end()));
    // The size moves by the new text's length minus the replaced length, without measuring the
    // whole text again.
    m_size += change.text.size() - change.length;
    rehash();
    return change;
}

} // namespace styleeditor
