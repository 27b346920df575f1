#pragma once

#include "tools/TextConversions.h"

#include <QPoint>
#include <QString>
#include <QStringList>

// The editing tools and checkers that the main window's commands call:
// element insertion, the Find dialog, conversions, spelling and syntax
// checks. Until that subsystem lands they do nothing, except what is built
// already (the list conversion).
class ToolsPort {
public:
    virtual ~ToolsPort() = default;

    // Inserts the named element, runs a design command or starts a plug-in.
    virtual void InsertElement(const QString&) {}

    // The modeless Find dialog: created once (placed at the given screen
    // point), laid out for Find (0) or Replace (1), and shown.
    virtual bool HasFindDialog() const { return false; }
    virtual void CreateFindDialog(const QPoint&) {}
    virtual void InitFindFormStyle(int) {}
    virtual void ShowFindDialog() {}
    virtual void FindReplace() {}

    virtual void ShowOpenFromWebDialog() {}
    virtual void ConvertTextFile() {}
    // The selected text turned into a list (ordered 1, unordered 0).
    virtual QString SelectionToList(const QString& selection, int ordered,
                                    const modMain::RunProgress& progress) {
        return tools::SelectionToList(selection, ordered, progress);
    }
    virtual void SpellCheck(bool, bool) {}
    // False when the spelling engine failed (it has told the user).
    virtual bool GetSpellingSuggestions(const QString&, QStringList&) { return false; }
    virtual void CheckSyntax() {}
    virtual void StripAllTags() {}
    virtual void ShowHelpForCurrentTag() {}
};
