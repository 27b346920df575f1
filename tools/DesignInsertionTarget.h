#pragma once

#include <QString>

// The design editor as element insertion drives it in the Design view: its
// editing commands by id and execution option (1 lets the editor ask the
// user, 2 runs without asking), its two display switches, insertion of HTML
// around or over the selection, and emptying its page so that it holds no
// changes. The design view fills it in; a member it cannot serve does
// nothing.
class DesignInsertionTarget {
public:
    virtual ~DesignInsertionTarget() = default;

    virtual void ExecCommand(int commandId, int option) = 0;
    virtual void ToggleShowBorders() = 0;
    virtual void ToggleShowDetails() = 0;
    virtual void InsertTextBlock(const QString& sStart, const QString& sEnd, bool replaceSelection) = 0;
    virtual void ClearDocument() = 0;
};
