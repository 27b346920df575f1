#pragma once

#include "tools/DesignInsertionTarget.h"

#include <functional>

class DesignSurface;

// Element insertion's design editor: the Design view's editing surface as
// the window holds it at the time of the call (none: nothing happens).
class SurfaceDesignTarget : public DesignInsertionTarget {
public:
    explicit SurfaceDesignTarget(std::function<DesignSurface*()> surface) : m_surface(std::move(surface)) {}

    void ExecCommand(int commandId, int option) override;
    void ToggleShowBorders() override;
    void ToggleShowDetails() override;
    void InsertTextBlock(const QString& sStart, const QString& sEnd, bool replaceSelection) override;
    void ClearDocument() override;

private:
    std::function<DesignSurface*()> m_surface;
};
