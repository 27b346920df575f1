/*
 * Forwards each AttributeGrid call unchanged to the wrapped PropertySheet, so the attribute sheet
 * can fill and update the property grid through the interface alone.
 */
#include "panes/PropertySheetGrid.h"

#include "controls/PropertySheet.h"

void PropertySheetGrid::Clear() {
    m_grid.Clear();
}

void PropertySheetGrid::Add(int propertyType, const QString& caption, const QString& desc,
                            const QString& category, const QString& defaults, const QString& value) {
    m_grid.Add(propertyType, caption, desc, category, defaults, value);
}

void PropertySheetGrid::Refresh() {
    m_grid.Refresh();
}

void PropertySheetGrid::SetTagName(const QString& name) {
    m_grid.setTagName(name);
}

void PropertySheetGrid::SetValue(const QString& caption, const QString& value) {
    m_grid.setValue(caption, value);
}

void PropertySheetGrid::SetSelectedItem(const QString& name) {
    m_grid.setSelectedItem(name);
}
