/*
 * An adapter that lets the attribute sheet drive a PropertySheet through AttributeGrid, passing
 * every call straight through.
 */
#pragma once

#include "panes/AttributeSheet.h"

class PropertySheet;

// The attribute sheet's grid over the main window's property grid.
class PropertySheetGrid : public AttributeGrid {
public:
    explicit PropertySheetGrid(PropertySheet& grid) : m_grid(grid) {}

    void Clear() override;
    void Add(int propertyType, const QString& caption, const QString& desc, const QString& category,
             const QString& defaults, const QString& value) override;
    void Refresh() override;
    void SetTagName(const QString& name) override;
    void SetValue(const QString& caption, const QString& value) override;
    void SetSelectedItem(const QString& name) override;

private:
    // The wrapped grid, not owned: it must outlive the adapter.
    PropertySheet& m_grid;
};
