#pragma once

#include "mainwindow/ToolsPort.h"
#include "tools/DesignInsertionTarget.h"
#include "tools/ElementInsertion.h"
#include "tools/FindReplaceEngine.h"
#include "tools/SpellChecker.h"
#include "tools/frmFind.h"

#include <QPointer>
#include <memory>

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

    frmFind* findDialog() const { return m_find; }
    FindReplaceEngine& engine() { return m_engine; }
    SpellChecker& spelling() { return m_spelling; }

private:
    std::unique_ptr<DesignInsertionTarget> m_design;
    ElementInsertion m_insertion;
    SearchState& m_state;
    FindReplaceEngine m_engine;
    QWidget* m_owner;
    std::function<QString()> m_programPath;
    QPointer<frmFind> m_find;
    SpellChecker m_spelling;
};
