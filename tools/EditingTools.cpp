#include "tools/EditingTools.h"

#include "tools/SearchState.h"
#include "tools/frmFind.h"

namespace {

ElementInsertionContext withDesign(ElementInsertionContext context, DesignInsertionTarget* design) {
    context.design = design;
    return context;
}

SpellChecker::Context spellingContext(SourceEditorPort& editor, QWidget* owner,
                                      std::function<QString()> programPath) {
    SpellChecker::Context context;
    context.editor = &editor;
    context.owner = owner;
    context.programPath = std::move(programPath);
    return context;
}

} // namespace

EditingTools::EditingTools(ElementInsertionContext insertion, std::unique_ptr<DesignInsertionTarget> design,
                           SearchState& state, DocumentsViewsPort& documents, SourceEditorPort& editor,
                           mainwindow::StepReporter report)
    : m_design(std::move(design)), m_insertion(withDesign(insertion, m_design.get())), m_state(state),
      m_engine(state, documents, editor, std::move(report)), m_owner(insertion.owner),
      m_programPath(insertion.programPath), m_spelling(spellingContext(editor, m_owner, m_programPath)) {}

EditingTools::~EditingTools() {
    delete m_find.data();
}

void EditingTools::InsertElement(const QString& name) {
    m_insertion.InsertElement(name);
}

void EditingTools::CreateFindDialog(const QPoint& topLeft) {
    if (m_find)
        return;
    m_find = new frmFind(
        m_state, [this] { m_engine.FindReplace(); }, m_programPath ? m_programPath() : QString(), m_owner);
    m_find->move(topLeft);
}

void EditingTools::InitFindFormStyle(int style) {
    if (m_find)
        m_find->InitFormStyle(style);
}

void EditingTools::ShowFindDialog() {
    if (!m_find)
        return;
    m_find->show();
    m_find->raise();
    m_find->activateWindow();
    // Offscreen and under some window managers no activation follows: the
    // dialog shows the state all the same.
    m_find->LoadFromState();
}

void EditingTools::FindReplace() {
    m_state.DoReplace = false;
    m_state.ReplaceAll = false;
    m_engine.FindReplace();
}
