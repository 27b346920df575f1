/*
 * Maps a key and its modifiers to the name of an editor command, or to an empty string when the
 * key has none.
 */
#include "Dev/TQStyleEditor/StyleEditorKeys.h"

namespace styleeditor {

namespace {

struct CtrlKey {
    int key;
    const char* command;
    bool inSingleLineMode;
};

constexpr CtrlKey kCtrlKeys[] = {
    {Qt::Key_F1, "CSS Reference", true},
    {Qt::Key_H, "Add an HTML Tag Selector", false},
    {Qt::Key_I, "Add an Id Selector", false},
    {Qt::Key_L, "Add a Class Selector", false},
    {Qt::Key_N, "New", false},
    {Qt::Key_O, "Open", false},
    {Qt::Key_S, "Save", false},
};

} // namespace

QString KeyCommand(Qt::KeyboardModifiers modifiers, int key, bool treeActive, bool singleLineMode) {
    // Only Shift, Ctrl and Alt count; any other modifier is masked off and changes nothing.
    const Qt::KeyboardModifiers shifts =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Delete removes a selector only while the tree is active, and never in single-line mode.
    if (shifts == Qt::NoModifier && key == Qt::Key_Delete && treeActive && !singleLineMode)
        return QStringLiteral("Remove Selector");
    if (shifts == Qt::NoModifier && key == Qt::Key_F1)
        return QStringLiteral("Help Topics");
    // Apart from Delete and F1, only keys with Ctrl alone held map to anything; Ctrl+Shift+S gives
    // nothing.
    if (shifts != Qt::ControlModifier)
        return QString();
    for (const CtrlKey& entry : kCtrlKeys) {
        // In single-line mode only entries marked for it apply, so Ctrl+F1 still works there but
        // Ctrl+S gives nothing.
        if (entry.key == key && (entry.inSingleLineMode || !singleLineMode))
            return QLatin1String(entry.command);
    }
    return QString();
}

} // namespace styleeditor
