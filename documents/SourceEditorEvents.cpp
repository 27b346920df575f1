/*
 * Passes the editor's caret and mouse events to the status bar and the context menu. SelChange
 * refreshes the Coords and Message panels through the context's panel lookup. A release of button
 * 2 runs three steps in order: find suggestions for the word at the caret, build the source menu
 * from them, then pop the menu up. Everything the handlers use comes from the context, so one
 * instance serves whichever editor, tag database and spelling engine it was given.
 */
#include "documents/SourceEditorEvents.h"

#include "controls/IconMenu.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "editor/WordLetters.h"
#include "mainwindow/StageSteps.h"

#include <QLabel>

namespace {

// The caret's status texts are a courtesy: a step that fails is skipped.
template <typename F> void quietly(F&& step) {
    // catch (...) takes every exception, so a failing step leaves its panel's text as it was and
    // the next step still runs.
    try {
        step();
    } catch (...) {
    }
}

} // namespace

SourceEditorEvents::SourceEditorEvents(SourceEditorEventsContext context) : m_c(std::move(context)) {
    connect(m_c.editor, &RTFEditor::SelChange, this, &SourceEditorEvents::SelChange);
    // The signal's second int is not used; x and y stay in the editor's coordinates, which popup
    // expects.
    connect(m_c.editor, &RTFEditor::MouseUp, this,
            [this](int& button, int&, float& x, float& y) { MouseUp(button, x, y); });
}

void SourceEditorEvents::SelChange() {
    RTFEditor& e = *m_c.editor;
    quietly([&] {
        if (QLabel* coords = m_c.panel(QStringLiteral("Coords")))
            coords->setText(EditorContextMenus::CoordsText(e.Row(), e.Col(), e.SelLength()));
    });
    // Kept apart from the Coords step, so one that throws does not stop the other.
    quietly([&] {
        if (QLabel* message = m_c.panel(QStringLiteral("Message")))
            message->setText(EditorContextMenus::SourceMessage(e.Context(), e.CurrentTagName, m_c.tags()));
    });
}

std::optional<QStringList> SourceEditorEvents::wordSuggestions() {
    RTFEditor& e = *m_c.editor;
    const int first = e.WordStart(e.SelStart());
    const int last = e.WordEnd(e.SelStart());
    // No word at the caret gives nullopt, as an engine failure does; an empty list means the
    // engine ran and found nothing.
    if (first >= last)
        return std::nullopt;
    QStringList suggestions;
    // The engine tells of its own failure once; the menu then offers nothing.
    // Letters written as references are looked up as the letters they stand for.
    if (!m_c.suggestions(editor::ReadLetters(e.TextPart(first - 1, last - first + 1)).text, suggestions))
        return std::nullopt;
    return suggestions;
}

void SourceEditorEvents::MouseUp(int Button, float X, float Y) {
    // Only button 2 opens the menu; any other release does nothing.
    if (Button != 2)
        return;
    mainwindow::StageSteps steps(m_c.report);
    std::optional<QStringList> suggestions;
    // A step that StageSteps reports failed ends the handler, so no menu is built without its
    // suggestions or shown half built.
    if (!steps([&] { suggestions = wordSuggestions(); }))
        return;
    if (!steps([&] {
            EditorContextMenus::BuildSourceMenu(m_c.iconMenu->Menus(), m_c.hotkey, suggestions, m_c.now(),
                                                m_c.locale);
        }))
        return;
    steps([&] { m_c.popup(QPoint(qRound(X), qRound(Y))); });
}
