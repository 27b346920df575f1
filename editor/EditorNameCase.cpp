/*
 * Stores the keep-case flag as a dynamic property on the editor object itself, which reads back
 * false until set.
 */
#include "editor/EditorNameCase.h"

#include <QObject>
#include <QVariant>

namespace editor {

namespace {

const char* const kProperty = "namesKeepCase";

} // namespace

void SetNamesKeepCase(QObject& editor, bool keep) {
    editor.setProperty(kProperty, keep);
}

bool NamesKeepCase(const QObject& editor) {
    return editor.property(kProperty).toBool();
}

} // namespace editor
