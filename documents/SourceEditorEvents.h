#pragma once

#include "documents/EditorContextMenus.h"
#include "mainwindow/LoaderSteps.h"

#include <QObject>
#include <QPoint>
#include <functional>
#include <optional>

class IconMenu;
class QLabel;
class RTFEditor;
class TagDatabase;

struct SourceEditorEventsContext {
    RTFEditor* editor = nullptr;
    IconMenu* iconMenu = nullptr;
    std::function<const TagDatabase*()> tags;
    // The status-bar panel of that key, null when the view has none.
    std::function<QLabel*(const QString& key)> panel;
    EditorContextMenus::HotkeyText hotkey;
    // False when the spelling engine failed (it has told the user).
    std::function<bool(const QString& word, QStringList& suggestions)> suggestions;
    // Shows the icon menu at a point of the editor's text area.
    std::function<void(const QPoint& editorPoint)> popup;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    QLocale locale;
    mainwindow::StepReporter report;
};

// The main window's side of the source editor's events: the caret's line,
// column and tag in the status bar, and the context menu of commands,
// spelling suggestions and date and time texts on a right click. (Changes
// mark the document modified in the document workspace; Enter reaches the
// hot keys through the window's own key handling.)
class SourceEditorEvents : public QObject {
    Q_OBJECT
public:
    explicit SourceEditorEvents(SourceEditorEventsContext context);

    // Also run by the view switch when it sets up Document Source.
    void SelChange();
    void MouseUp(int Button, float X, float Y);

private:
    std::optional<QStringList> wordSuggestions();

    SourceEditorEventsContext m_c;
};
