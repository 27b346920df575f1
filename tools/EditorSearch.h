#pragma once

#include "core/RunProgress.h"
#include "tools/TextSearch.h"

#include <QString>
#include <optional>

class SourceEditorPort;

namespace tools {

// Occurrences in the source editor's text, read from the editor's own buffer
// a piece at a time: a search over a large page never copies it whole, and
// tells its progress between the pieces, so the window can live meanwhile.
// Each piece is read with the neighbours the Whole Word check looks at (a
// character reference before or after an occurrence), so the answers are
// those the whole text gives, an occurrence across two pieces included.
class EditorSearch {
public:
    EditorSearch(const SourceEditorPort& editor, SearchOptions options);

    // The first occurrence that counts beginning in [from, last], or -1.
    // Nothing once the progress, told between pieces, answers false.
    std::optional<qsizetype> Down(qsizetype from, qsizetype last, const modMain::RunProgress& progress) const;
    // The last occurrence that counts beginning in [first, before) and lying
    // wholly inside the text, or -1; nothing once told to stop.
    std::optional<qsizetype> Up(qsizetype before, qsizetype first,
                                const modMain::RunProgress& progress) const;
    // Whether the text at `at` is an occurrence that counts, read with no
    // more of the page than the check needs.
    bool CountsAt(qsizetype at) const;

private:
    // [start, start + text.size()) of the editor's text.
    struct Window {
        QString text;
        qsizetype start = 0;
    };
    // The stretch [from, to) with `ahead` characters after it and, before
    // it, as many as a letter check looks back.
    Window read(qsizetype from, qsizetype to, qsizetype ahead) const;
    // The occurrence at `at` in the window, read further when the letter
    // after it may run past the window's end.
    bool countsIn(const Window& window, qsizetype at) const;
    bool readsPastEnd(const Window& window, qsizetype after) const;

    const SourceEditorPort& m_editor;
    SearchOptions m_options;
    qsizetype m_size;
};

} // namespace tools
