/*
 * Keeps the grid's rows in a 1-based list in which each category row is followed by its property
 * rows, and answers the navigation queries behind keys and scrolling. Categories found by name in
 * the resource table remember their collapsed state across Clear, so a refilled grid opens them as
 * they were before. The selection, the first shown row and the count of wholly shown rows live
 * here; the layout pass rewrites the last two.
 */
#include "controls/PropertySheetModel.h"

#include "core/HtmlColors.h"
#include "core/modGDI.h"
#include "platform/Resources.h"

namespace {

// Category names and descriptions are string resources of the grid's own
// table: 1020 + i names category i, 1040 + i describes it.
constexpr int kDescOffset = 20;
constexpr int kWindowColor = -5;

bool sameKey(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// In the style-sheet editor, categories 1026 to 1035 all start collapsed. Otherwise categories
// 1020 to 1025 are used, and only 1025 starts collapsed.
PropertySheetModel::PropertySheetModel(PropertySheetVariant variant) : m_variant(variant) {
    if (variant == PropertySheetVariant::StyleEditor) {
        for (int id = 1026; id <= 1035; ++id)
            m_categories.push_back({id, id + kDescOffset, true});
        return;
    }
    for (int id = 1020; id <= 1025; ++id)
        m_categories.push_back({id, id + kDescOffset, id == 1025});
}

// Matches the exact resource text, case-sensitively, whereas find ignores case.
const PropertySheetModel::Category* PropertySheetModel::knownCategory(const QString& caption) const {
    for (const Category& c : m_categories)
        if (platform::LoadResString(c.nameId) == caption)
            return &c;
    return nullptr;
}

PropertySheetModel::Category* PropertySheetModel::knownCategory(const QString& caption) {
    return const_cast<Category*>(std::as_const(*this).knownCategory(caption));
}

int PropertySheetModel::find(const QString& key) const {
    for (int n = 1; n <= Count(); ++n) {
        const clsPropertyItem& row = item(n);
        if (sameKey(row.Caption, key))
            return n;
    }
    return 0;
}

void PropertySheetModel::Add(int propertyType, const QString& caption, const QString& desc,
                             const QString& category, const QString& defaultItems, const QString& initValue) {
    // A category row is created on the first Add that names it. Property rows are appended at the
    // end and belong to the category row above them, so hosts must add their rows category by
    // category.
    if (find(category) == 0) {
        clsPropertyItem head;
        head.PropertyType = ptCategory;
        head.Caption = category;
        head.Visible = true;
        if (const Category* known = knownCategory(category)) {
            head.Desc = platform::LoadResString(known->descId);
            head.Expanded = !known->collapsed;
        }
        m_lastCategoryExpanded = head.Expanded;
        m_rows.push_back(head);
    }
    // A caption already present, compared without regard to case, is dropped and the first row
    // keeps its value.
    if (find(caption) != 0)
        return;
    clsPropertyItem row;
    row.PropertyType = propertyType;
    row.Caption = caption;
    row.Desc = desc;
    row.DefaultItems = defaultItems;
    row.Value = initValue;
    // A new row's visibility follows the most recently created category.
    row.Visible = m_lastCategoryExpanded;
    if (propertyType == ptColor)
        row.Color = colorForValue(initValue);
    m_rows.push_back(row);
}

void PropertySheetModel::Clear() {
    // Each known category's open or closed state is saved before the rows go. The style-sheet
    // variant skips this, so its categories start collapsed on every fill.
    if (m_variant != PropertySheetVariant::StyleEditor) {
        for (const clsPropertyItem& row : m_rows)
            if (row.isCategory())
                if (Category* known = knownCategory(row.Caption))
                    known->collapsed = !row.Expanded;
    }
    m_rows.clear();
    m_firstShown = 1;
    m_selected = 0;
    m_rowsShown = 0;
}

void PropertySheetModel::ClearValues() {
    for (int n = 1; n <= Count(); ++n)
        setValue(n, QString());
}

// An empty value gives kWindowColor unchanged. A text that HTMLToColor cannot read (it returns -1)
// gives the system colour looked up with the negated constant. Any other text gives the parsed
// colour.
int PropertySheetModel::colorForValue(const QString& value) {
    if (value.isEmpty())
        return kWindowColor;
    const int color = modGDI::HTMLToColor(value);
    return color == -1 ? modGDI::GetSystemColor(-kWindowColor) : color;
}

void PropertySheetModel::setValue(int n, const QString& value) {
    if (!isRow(n))
        return;
    clsPropertyItem& row = item(n);
    row.Value = value;
    if (row.PropertyType == ptColor)
        row.Color = colorForValue(value);
}

void PropertySheetModel::setExpanded(int category, bool expanded) {
    if (!isRow(category) || !item(category).isCategory())
        return;
    item(category).Expanded = expanded;
    // Stops at the next category row, so only this category's own rows change visibility.
    for (int n = category + 1; n <= Count() && !item(n).isCategory(); ++n)
        item(n).Visible = expanded;
}

int PropertySheetModel::categoryOf(int n) const {
    // Walks back from n, clamped to Count, to the nearest category row at or above it. Returns 0
    // when there is none.
    for (int c = std::min(n, Count()); c >= 1; --c)
        if (item(c).isCategory())
            return c;
    return 0;
}

int PropertySheetModel::nextRow() const {
    // A negative selection counts as 0, so the search starts at row 1. The result is 0 past the
    // end; there is no wrap-around.
    for (int n = std::max(m_selected, 0) + 1; n <= Count(); ++n)
        if (item(n).Visible)
            return n;
    return 0;
}

int PropertySheetModel::previousRow() const {
    for (int n = std::min(m_selected, Count() + 1) - 1; n >= 1; --n)
        if (item(n).Visible)
            return n;
    return 0;
}

int PropertySheetModel::lastRow() const {
    // Stops at row 2 and otherwise defers to firstRow.
    for (int n = Count(); n >= 2; --n)
        if (item(n).Visible)
            return n;
    return firstRow();
}

int PropertySheetModel::pageDown() const {
    // Example: with 3 rows shown, row 4 selected and rows 5 to 8 visible, the count reaches 3 at
    // row 7, so the result is row 6. When one row is shown the result is 0; when 0 rows are shown
    // the count never matches and the last visible row results.
    if (m_rowsShown == 1)
        return 0;
    int counted = 0;
    int target = 0;
    for (int n = std::max(m_selected, 0) + 1; n <= Count(); ++n) {
        if (!item(n).Visible)
            continue;
        if (++counted == m_rowsShown)
            break;
        target = n;
    }
    return target;
}

int PropertySheetModel::pageUp() const {
    // Mirrors pageDown upwards from the selected row, clamped so a selection past the end starts
    // from the last row.
    if (m_rowsShown == 1)
        return 0;
    int counted = 0;
    int target = 0;
    for (int n = std::min(m_selected, Count() + 1) - 1; n >= 1; --n) {
        if (!item(n).Visible)
            continue;
        if (++counted == m_rowsShown)
            break;
        target = n;
    }
    return target;
}

int PropertySheetModel::visibleCount() const {
    int count = 0;
    for (const clsPropertyItem& row : m_rows)
        count += row.Visible ? 1 : 0;
    return count;
}

int PropertySheetModel::visibleRow(int ordinal) const {
    int count = 0;
    for (int n = 1; n <= Count(); ++n)
        if (item(n).Visible && ++count == ordinal)
            return n;
    return 0;
}

int PropertySheetModel::rowOnLine(int line) const {
    int count = 0;
    for (int n = std::max(m_firstShown, 1); n <= Count(); ++n)
        if (item(n).Visible && ++count == line)
            return n;
    return 0;
}

// Relies on the Index values written by the last layout pass. A row above the view becomes the
// first shown row. A row already in the view changes nothing. Otherwise the view is scrolled so
// that n lands on the last wholly shown line.
void PropertySheetModel::scrollIntoView(int n) {
    if (!isRow(n))
        return;
    if (n < m_firstShown) {
        m_firstShown = n;
        return;
    }
    if (item(n).Index < m_firstShown + m_rowsShown)
        return;
    if (m_rowsShown <= 0) {
        m_firstShown = n;
        return;
    }
    int counted = 0;
    // Example: with 3 rows shown, n = 10 and rows 7 to 9 visible, the count reaches 3 at row 7, so
    // row 8 becomes the first shown. Row 1 is never counted; with too few visible rows above n the
    // first shown row falls back to 2.
    for (int m = n - 1; m >= 2; --m) {
        if (item(m).Visible && ++counted == m_rowsShown) {
            m_firstShown = m + 1;
            return;
        }
    }
    m_firstShown = 2;
}
