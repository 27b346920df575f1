#pragma once

#include "Dev/Plugins/FormWizard/FormControls.h"

#include <vector>

// The form's controls in output order, with the one selected entry kept
// explicitly: the insert position and every command on an entry depend on
// it, so it is never left to a view's notion of a current item.
class FormControlList {
public:
    // How a command on the selected entry went.
    enum class Outcome {
        Nothing,     // an empty list, or a move past either end
        NoSelection, // entries but none selected: the user is asked to pick one
        Done,
    };

    const std::vector<FormControls::Entry>& Entries() const { return m_entries; }
    int Count() const { return int(m_entries.size()); }

    // The selected entry's index, -1 when none is.
    int Selected() const { return m_selected; }
    // Selects the entry at `index`; any other index selects none.
    void Select(int index);

    // Where a new entry goes: directly below the selected one, and at the
    // top when none is selected.
    int InsertPosition() const { return m_selected + 1; }
    // Inserts the entry at `position` (kept inside the list) and selects it.
    void Insert(int position, const FormControls::Entry& entry);

    // Removes the selected entry; none is selected afterwards.
    Outcome Remove();
    // Moves the selected entry one place, whole; it stays selected.
    Outcome MoveUp();
    Outcome MoveDown();

private:
    Outcome Move(int by);

    std::vector<FormControls::Entry> m_entries;
    int m_selected = -1;
};

// The FORM block's settings of the set-up page.
struct FormBlock {
    bool insertForm = true;
    bool post = true;
    QString action;
};

// The form's markup, each line ending in CR LF: the FORM start tag when the
// block is wanted or for the preview, each entry's markup followed by
// "<BR>", and the end tag when the start tag was written.
QString BuildFormHTML(const FormBlock& block, const FormControlList& list, bool ForPreview);
