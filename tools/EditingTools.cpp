#include "tools/EditingTools.h"

#include "core/Dialogs.h"
#include "core/HelpPageFailure.h"
#include "core/LiveRun.h"
#include "core/WorkAside.h"
#include "documents/DocumentFile.h"
#include "editor/ColorizerProgress.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/DocumentsViewsPort.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/StageSteps.h"
#include "mainwindow/TagDatabase.h"
#include "platform/UiSeam.h"
#include "tools/SearchState.h"
#include "tools/SyntaxChecker.h"
#include "tools/TagHelp.h"
#include "tools/TextConversions.h"
#include "tools/frmFind.h"
#include "tools/frmOpenFromWeb.h"

#include <QFileInfo>
#include <atomic>
#include <optional>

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

// Painting stays off while the whole text is replaced, and comes back on
// every way out.
class FrozenEditor {
public:
    explicit FrozenEditor(RTFEditor& editor) : m_editor(editor) { m_editor.Freeze(); }
    ~FrozenEditor() { m_editor.Unfreeze(); }
    FrozenEditor(const FrozenEditor&) = delete;
    FrozenEditor& operator=(const FrozenEditor&) = delete;

private:
    RTFEditor& m_editor;
};

} // namespace

EditingTools::EditingTools(ElementInsertionContext insertion, std::unique_ptr<DesignInsertionTarget> design,
                           SearchState& state, DocumentsViewsPort& documents, SourceEditorPort& editor,
                           mainwindow::StepReporter report)
    : m_design(std::move(design)), m_window(insertion.state), m_editor(insertion.editor),
      m_documents(documents), m_report(report), m_insertion(withDesign(insertion, m_design.get())),
      m_state(state), m_engine(state, documents, editor, std::move(report)), m_owner(insertion.owner),
      m_programPath(insertion.programPath), m_tags(insertion.tags),
      m_spelling(spellingContext(editor, m_owner, m_programPath)) {}

EditingTools::~EditingTools() {
    delete m_find.data();
}

void EditingTools::InsertElement(const QString& name) {
    m_insertion.InsertElement(name);
}

void EditingTools::CreateFindDialog(const QPoint& topLeft) {
    if (m_find)
        return;
    // The dialog keeps the keyboard while its search shows the source.
    const auto search = [this] {
        if (showSource(true))
            m_engine.FindReplace();
    };
    m_find = new frmFind(m_state, search, m_programPath ? m_programPath() : QString(), m_owner);
    m_find->move(topLeft);
}

void EditingTools::InitFindFormStyle(int style) {
    if (m_find)
        m_find->InitFormStyle(style);
}

void EditingTools::ShowFindDialog() {
    if (!m_find)
        return;
    platform::ShowBeforeKeysBehind(*m_find);
    // Offscreen and under some window managers no activation follows: the
    // dialog shows the state all the same.
    m_find->LoadFromState();
}

// Every search and replacement works on the source text. The views are
// brought in step first (a page changed in Design is written back, and
// Design loads the page anew when it is shown again), and nothing is searched
// while another view stays shown: a replacement made in a text that the
// view then writes over would be reported and lost.
bool EditingTools::showSource(bool NoFocus) {
    m_documents.SetWorkspaceView(1, NoFocus);
    return !m_window || m_window->WorkspaceView == 1;
}

void EditingTools::FindReplace() {
    if (!showSource(false))
        return;
    m_state.DoReplace = false;
    m_state.ReplaceAll = false;
    m_engine.FindReplace();
}

void EditingTools::CheckSyntax() {
    const QString text = m_editor ? m_editor->Text() : QString();
    if (text.isEmpty() || !m_syntax.showResults)
        return;
    ColorizerProgress* progress = m_syntax.progress ? m_syntax.progress() : nullptr;
    if (progress)
        progress->Show();
    const std::optional<QVector<tools::SyntaxProblem>> problems = checkAside(text, progress);
    if (progress)
        progress->Reset();
    if (!problems)
        return;
    if (frmResults* results = m_syntax.showResults()) {
        results->SetSyntaxRows(*problems, text);
        results->show();
        results->raise();
    }
}

// The page is checked on a thread of its own, which only reads the tag
// table, the window live meanwhile and the bar told at each of its turns how
// far the check is. Nothing once Cancel or an ending stopped it.
std::optional<QVector<tools::SyntaxProblem>> EditingTools::checkAside(const QString& text,
                                                                      ColorizerProgress* progress) {
    const TagDatabase* tags = m_tags ? m_tags() : nullptr;
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
    std::atomic<bool> stop{false};
    modMain::LiveRun live(QStringLiteral("Checking syntax..."));
    return modMain::RunAside(
        [&] {
            return tools::CheckSyntaxText(
                text,
                [tags](const QString& name) -> const clsTag* {
                    return tags ? tags->TagDefinitions.Item(name) : nullptr;
                },
                [&](qint64 at, qint64 of) {
                    total = of;
                    done = at;
                    return !stop;
                });
        },
        [&] {
            const qint64 at = done;
            const qint64 of = total;
            if (progress && of > 0)
                progress->SetValue(int(at * 100 / of));
            stop = !live.Waiting(at, of);
            return !stop;
        });
}

void EditingTools::StripAllTags() {
    if (!m_editor)
        return;
    if (platform::MsgBox(QStringLiteral("Do you want to strip all HTML tags from this document?"),
                         platform::vbYesNo | platform::vbQuestion) != platform::vbYes)
        return;
    const auto message = [this](const QString& text) {
        if (m_windowServices.setMessageText)
            m_windowServices.setMessageText(text);
    };
    message(QStringLiteral("Stripping HTML tags..."));
    mainwindow::StageSteps steps(m_report);
    steps([&] {
        const FrozenEditor frozen(*m_editor);
        const int selStart = m_editor->SelStart();
        const int selLength = m_editor->SelLength();
        m_editor->SetSelection(0, m_editor->TextLen());
        // One edit of the whole text, so a single undo brings the tags back;
        // stripped and coloured live, Cancel or an ending meanwhile changes nothing.
        const bool stripped =
            m_editor->ReplaceSelectionLive(QStringLiteral("Stripping HTML tags..."),
                                           [](const QString& page, const modMain::RunProgress& progress) {
                                               return tools::StripTags(page, progress);
                                           });
        if (stripped)
            m_editor->SetSelStart(0);
        else
            m_editor->SetSelection(selStart, selLength);
    });
    message(QString());
}

void EditingTools::ConvertTextFile() {
    mainwindow::StageSteps steps(m_report);
    steps([&] { m_documents.SetWorkspaceView(1, false); });
    QString path;
    if (!modMain::ShowFileDialog(modMain::fdOpen | modMain::fdTextFiles | modMain::fdAllFiles, path,
                                 QString(), modMain::ofnFileMustExist, QString(), m_owner))
        return;
    // The file is read before the new document is made, so a file that
    // cannot be read leaves no empty page behind.
    const QString label = QStringLiteral("Converting the text file...");
    std::optional<platform::DecodedText> text;
    steps([&] { text = DocumentFile::ReadDocumentFileLive(path, label); });
    if (!text)
        return;
    // The page is made and coloured live; Cancel or an ending meanwhile
    // leaves no new document.
    QString page;
    const auto build = [&](const modMain::RunProgress& progress) {
        // The page is written aside, in one pass over the whole file.
        std::optional<QString> made =
            modMain::StepAside(modMain::PartOf(progress, 0, 2), 0, 1,
                               [file = text->text] { return tools::TextFileToPage(file); });
        text.reset(); // a large file's text goes before the page is coloured
        if (!made)
            return false;
        page = std::move(*made);
        return !m_editor || m_editor->ColorPageAhead(page, editor::DocHtml, modMain::PartOf(progress, 1, 2));
    };
    const bool made = modMain::RunWholePage(label, build, [&] {
        steps([&] { m_documents.NewDocument(QString(), false, false); });
        steps([&] { m_documents.LoadCurrentDocumentText(page); });
    });
    if (made && m_window && m_window->ShowSplitBrowser && m_window->WorkspaceView == 1)
        steps([&] { m_documents.PreviewDocument(true); });
}

void EditingTools::ShowOpenFromWebDialog() {
    frmOpenFromWeb dialog(m_documents, m_windowServices.untouchedFirstDocument, m_owner);
    platform::ui().execDialog(dialog);
}

void EditingTools::ShowHelpForCurrentTag() {
    const bool design = m_window && m_window->WorkspaceView == 2;
    QString tagName;
    if (design)
        tagName = tools::DesignStatusTagName(m_windowServices.messageText ? m_windowServices.messageText()
                                                                          : QString());
    else if (m_editor)
        tagName = m_editor->CurrentTagName;
    const auto longName = [this](const QString& name) {
        const TagDatabase* tags = m_tags ? m_tags() : nullptr;
        const clsTag* tag = tags ? tags->TagDefinitions.Item(name) : nullptr;
        return tag ? tag->LongName : QString();
    };
    const QString keyword = tools::HelpKeyword(tagName, longName);
    const QString folder = (m_programPath ? m_programPath() : QString()) + QStringLiteral("refs/html/");
    // A viewer that cannot be started is said so, not passed over in silence.
    const QString page = tools::HelpPageForKeyword(folder, keyword);
    if (!QFileInfo::exists(page) || !m_windowServices.openPage || !m_windowServices.openPage(page))
        platform::MsgBox(modMain::HelpPageFailure(page), platform::vbOKOnly | platform::vbExclamation);
}
