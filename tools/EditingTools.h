#pragma once

#include "mainwindow/ToolsPort.h"
#include "tools/DesignInsertionTarget.h"
#include "tools/ElementInsertion.h"
#include "tools/FindReplaceEngine.h"
#include "tools/frmFind.h"
#include "tools/frmResults.h"

class ColorizerProgress;
class TagDatabase;

#include <QPointer>
#include <memory>

// The editing tools the main window's commands reach through its tools
// port: element insertion, the find and replace engine and the Find dialog.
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

    // The syntax check's window and progress bar, and the tag database the
    // check looks names up in.
    struct SyntaxCheckHooks {
        std::function<frmResults*()> showResults; // the window on its syntax page
        std::function<ColorizerProgress*()> progress;
        std::function<const TagDatabase*()> tags;
        std::function<QString()> text;
    };
    void SetSyntaxCheckHooks(SyntaxCheckHooks hooks) { m_syntax = std::move(hooks); }
    void CheckSyntax() override;

    frmFind* findDialog() const { return m_find; }
    FindReplaceEngine& engine() { return m_engine; }

private:
    std::unique_ptr<DesignInsertionTarget> m_design;
    ElementInsertion m_insertion;
    SearchState& m_state;
    FindReplaceEngine m_engine;
    QWidget* m_owner;
    std::function<QString()> m_programPath;
    QPointer<frmFind> m_find;
    SyntaxCheckHooks m_syntax;
};
