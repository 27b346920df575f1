#pragma once

#include "mainwindow/ToolsPort.h"
#include "tools/DesignInsertionTarget.h"
#include "tools/ElementInsertion.h"
#include "tools/FindReplaceEngine.h"
#include "tools/SpellChecker.h"
#include "tools/frmFind.h"
#include "tools/frmResults.h"

class ColorizerProgress;
class TagDatabase;

#include <QPointer>
#include <memory>
#include <optional>

// What the tools ask of the window around them beyond the ports.
struct EditingToolsWindow {
    // The only open document is an untouched "document1.html".
    std::function<bool()> untouchedFirstDocument;
    // The status bar's "Message" panel text (the Design view shows the
    // element at its selection there).
    std::function<QString()> messageText;
    std::function<void(const QString&)> setMessageText;
    // Opens a local help page in the help viewer; false when it could not.
    std::function<bool(const QString&)> openPage;
};

// The editing tools the main window's commands reach through its tools
// port: element insertion, the find and replace engine, the Find dialog
// and spell checking.
// The tools not built yet keep the port's defaults.
class EditingTools : public ToolsPort {
public:
    // The design target serves the Design view's insertions; insertion.design
    // is set to it.
    EditingTools(ElementInsertionContext insertion, std::unique_ptr<DesignInsertionTarget> design,
                 SearchState& state, DocumentsViewsPort& documents, SourceEditorPort& editor,
                 mainwindow::StepReporter report);
    ~EditingTools() override;

    void InsertElement(const QString& name) override;

    bool HasFindDialog() const override { return !m_find.isNull(); }
    void CreateFindDialog(const QPoint& topLeft) override;
    void InitFindFormStyle(int style) override;
    void ShowFindDialog() override;
    // The "Find Next" command: the last search once more, as a find: it
    // never repeats a replacement or a Replace All.
    void FindReplace() override;

    void SpellCheck(bool startup, bool shutdown) override { m_spelling.SpellCheck(startup, shutdown); }
    bool GetSpellingSuggestions(const QString& word, QStringList& suggestions) override {
        return m_spelling.GetSpellingSuggestions(word, suggestions);
    }

    // The syntax check's results window (made ready on its syntax page) and
    // progress bar.
    struct SyntaxCheckHooks {
        std::function<frmResults*()> showResults;
        std::function<ColorizerProgress*()> progress;
    };
    void SetSyntaxCheckHooks(SyntaxCheckHooks hooks) { m_syntax = std::move(hooks); }
    void CheckSyntax() override;
    // Removes every tag of the current document, after asking.
    void StripAllTags() override;
    // The "Open Document from the Web" dialog, modal.
    void ShowOpenFromWebDialog() override;
    // Opens the HTML reference at the topic of the tag at the caret (the
    // selection's element in the Design view).
    void ShowHelpForCurrentTag() override;
    void SetWindow(EditingToolsWindow window) { m_windowServices = std::move(window); }
    // Opens a plain text file, chosen by the user, as a new page.
    void ConvertTextFile() override;

    frmFind* findDialog() const { return m_find; }
    FindReplaceEngine& engine() { return m_engine; }
    SpellChecker& spelling() { return m_spelling; }

private:
    // Shows the Document Source view for a search; false when another view
    // stays shown.
    bool showSource(bool NoFocus);
    std::optional<QVector<tools::SyntaxProblem>> checkAside(const QString& text, ColorizerProgress* progress);

    std::unique_ptr<DesignInsertionTarget> m_design;
    const MainWindowState* m_window;
    RTFEditor* m_editor;
    DocumentsViewsPort& m_documents;
    mainwindow::StepReporter m_report;
    EditingToolsWindow m_windowServices;
    ElementInsertion m_insertion;
    SearchState& m_state;
    FindReplaceEngine m_engine;
    QWidget* m_owner;
    std::function<QString()> m_programPath;
    std::function<const TagDatabase*()> m_tags;
    QPointer<frmFind> m_find;
    SpellChecker m_spelling;
    SyntaxCheckHooks m_syntax;
};
