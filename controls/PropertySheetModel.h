#pragma once

#include "controls/PropertySheetItem.h"

#include <QString>
#include <array>
#include <vector>

// The rows of the property grid and everything about them that needs no
// window: adding and keying rows, category folding remembered across Clear,
// values and their colours, and where keyboard navigation and scrolling lead.
// Positions are 1-based as hosts address rows; 0 means "no row".
class PropertySheetModel {
public:
    explicit PropertySheetModel(PropertySheetVariant variant = PropertySheetVariant::MainProgram);

    PropertySheetVariant variant() const { return m_variant; }

    // Appends a property row, first its category row when that is new. A
    // caption that is already a key (any letter case) adds nothing.
    void Add(int propertyType, const QString& caption, const QString& desc, const QString& category,
             const QString& defaultItems = QString(), const QString& initValue = QString());
    // Remembers how the known categories were folded, drops every row, shows
    // the top and deselects. The caller repaints.
    void Clear();
    void ClearValues();

    int Count() const { return int(m_rows.size()); }
    bool isRow(int n) const { return n >= 1 && n <= Count(); }
    clsPropertyItem& item(int n) { return m_rows[size_t(n - 1)]; }
    const clsPropertyItem& item(int n) const { return m_rows[size_t(n - 1)]; }
    const std::vector<clsPropertyItem>& rows() const { return m_rows; }
    std::vector<clsPropertyItem>& rows() { return m_rows; }

    // Position of the row with this key (letter case ignored), 0 when none.
    int find(const QString& key) const;

    QString Value(int n) const { return isRow(n) ? item(n).Value : QString(); }
    QString Value(const QString& key) const { return Value(find(key)); }
    // Sets a value (and a colour row's colour); no Change, no repaint.
    void setValue(int n, const QString& value);
    void setValue(const QString& key, const QString& value) { setValue(find(key), value); }

    // The colour a colour row takes for a value: -5 (the window colour) when
    // empty, the window colour as RGB when the text names no colour.
    static int colorForValue(const QString& value);

    // Folds or unfolds a category row: its property rows follow its state.
    void setExpanded(int category, bool expanded);
    // The category row a property row belongs to (0 when none).
    int categoryOf(int n) const;

    int selectedRow() const { return m_selected; }
    void setSelectedRow(int n) { m_selected = n; }
    int firstShownRow() const { return m_firstShown; }
    void setFirstShownRow(int n) { m_firstShown = n; }
    int rowsShown() const { return m_rowsShown; }
    void setRowsShown(int n) { m_rowsShown = n; }

    // Targets of the keyboard's moves from the selected row; 0 for "stay".
    int nextRow() const;
    int previousRow() const;
    int firstRow() const { return Count() > 0 ? 1 : 0; }
    int lastRow() const;
    int pageDown() const;
    int pageUp() const;

    int visibleCount() const;
    // The position of the n-th visible row (1-based), 0 when there are fewer.
    int visibleRow(int ordinal) const;
    // The row drawn on laid-out line `line` (1-based) from the first shown row.
    int rowOnLine(int line) const;
    // Moves the first shown row so that row n lies among the wholly shown
    // rows, using the Index values of the last layout.
    void scrollIntoView(int n);

private:
    struct Category {
        int nameId;
        int descId;
        bool collapsed;
    };
    const Category* knownCategory(const QString& caption) const;
    Category* knownCategory(const QString& caption);

    PropertySheetVariant m_variant;
    std::vector<clsPropertyItem> m_rows;
    std::vector<Category> m_categories;
    bool m_lastCategoryExpanded = false;
    int m_selected = 0;
    int m_firstShown = 1;
    int m_rowsShown = 0;
};
