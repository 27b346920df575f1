#include "mainwindow/FunctionDispatch.h"

#include "controls/IconMenu.h"
#include "core/LiveRun.h"
#include "core/TagText.h"
#include "core/WorkInFlight.h"
#include "editor/WordLetters.h"
#include "platform/Resources.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <optional>
#include <vector>

namespace {

enum class Precondition {
    None,
    Document,         // at least one document is open
    DocumentEditing,  // and the Document Source or Design view is current
    DocumentSource,   // and the Document Source view is current
    Source,           // the Document Source view is current
    DocumentNoSwitch, // a document is open and no tab switch is under way
};

// One call of the dispatcher: the conditions computed on entry, the result,
// and the step runner that sends each failing step to the reporter.
class Call {
public:
    Call(FunctionDispatcher& dispatcher, const QString& key)
        : dispatcher(dispatcher), c(dispatcher.context()), key(key),
          editing(c.state->WorkspaceView == 1 || c.state->WorkspaceView == 2),
          source(c.state->WorkspaceView == 1), design(c.state->WorkspaceView == 2) {}

    // Runs one step; false once the reporter has said to leave.
    bool step(const std::function<void()>& statement) {
        if (m_left)
            return false;
        if (!mainwindow::RunStep(c.report, statement))
            m_left = true;
        return !m_left;
    }

    FunctionDispatcher& dispatcher;
    MainWindowContext& c;
    const QString& key;
    const bool editing;
    const bool source;
    const bool design;
    bool result = false;

private:
    bool m_left = false;
};

using Action = void (*)(Call&);

struct Command {
    Precondition precondition;
    Action run;
};

// The number that a text starts with, after leading blanks, rounded to the
// nearest whole number (halves to the even one); 0 when it has none.
double leadingNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^ *([-+]?(?:\\d+\\.?\\d*|\\.\\d+))"));
    const auto match = number.match(text);
    return match.hasMatch() ? std::nearbyint(match.captured(1).toDouble()) : 0;
}

// Edit commands that run in both editing views: the design editor's command
// in the Design view, the source editor's in the Document Source view.
template <int DesignId> void editCommand(Call& call, void (SourceEditorPort::*sourceAction)()) {
    if (call.design)
        call.step([&] { call.c.documents->DesignExecCommand(DesignId); });
    else
        call.step([&] { (call.c.editor->*sourceAction)(); });
}

void newDocument(Call& call) {
    call.step([&] { call.c.documents->SetWorkspaceView(1, false); });
    QString templateName;
    call.step([&] {
        const QString stored =
            call.c.setting(QStringLiteral("General"), QStringLiteral("StartupDocument"), QStringLiteral("1"));
        if (leadingNumber(stored) != 0) {
            templateName = platform::LoadResString(1100);
            if (templateName.isEmpty())
                templateName = QStringLiteral("*** STANDARDTEMPLATE ***");
        }
    });
    call.step([&] { call.c.documents->NewDocument(templateName, false, false); });
}

// A large page's looks are read within a live run, the window live
// meanwhile; Cancel or an ending then prints nothing.
void printLooks(MainWindowContext& c) {
    std::optional<platform::RtfDocument> looks;
    const auto read = [&](const modMain::RunProgress& progress) {
        looks = c.editor->TextLooks(progress);
        return looks.has_value();
    };
    if (modMain::RunWholePage(QStringLiteral("Printing..."), read, [] {}))
        c.window->PrintLooks(std::move(*looks));
}

void print(Call& call) {
    MainWindowContext& c = call.c;
    switch (c.state->WorkspaceView) {
    case 1:
        if (c.documents->DocumentCount() > 0)
            call.step([&] { printLooks(c); });
        break;
    case 2:
        call.step([&] { c.window->PrintPlainText(c.documents->DesignDocumentHTML()); });
        break;
    case 3:
        call.step([&] { c.documents->BrowserPrintContents(); });
        break;
    case 4:
        call.step([&] { c.documents->PrintDocumentSummary(); });
        break;
    default:
        break;
    }
}

void selectAll(Call& call) {
    if (call.design) {
        call.step([&] { call.c.documents->DesignExecCommand(5035); });
        return;
    }
    call.step([&] { call.c.editor->SetSelStart(0); });
    call.step([&] { call.c.editor->SetSelLength(call.c.editor->TextLen()); });
}

void indent(Call& call) {
    if (call.design)
        call.step([&] { call.c.documents->DesignExecCommand(5018); });
    else
        call.step([&] { call.result = !call.c.editor->Indent(); });
}

void selectionToList(Call& call, int ordered) {
    call.step([&] {
        // No list (a conversion that failed, is missing or was stopped)
        // leaves the selection as it is.
        call.c.editor->ReplaceSelectionLive(
            QStringLiteral("Making the list..."),
            [&](const QString& selection, const modMain::RunProgress& progress) -> std::optional<QString> {
                QString text = call.c.tools->SelectionToList(selection, ordered, progress);
                if (text.isEmpty())
                    return std::nullopt;
                return text;
            });
    });
}

// The suggestion pop-up, built in the icon menu's model: one item for each
// suggestion the spelling engine gives for the word at the caret. Empty
// entries get no item, so no choice can replace the word by nothing; the
// chosen item comes back through the icon menu's Click.
void spellingSuggestions(Call& call) {
    MainWindowContext& c = call.c;
    clsMenus& menus = c.iconMenu->Menus();
    std::shared_ptr<clsMenu> menu;
    call.step([&] {
        menus.Clear();
        menus.Add();
        menu = menus.Menu(1);
    });
    int first = 0;
    int last = 0;
    call.step([&] {
        first = c.editor->WordStart(c.editor->SelStart());
        last = c.editor->WordEnd(c.editor->SelStart());
    });
    if (first >= last || !menu)
        return;
    QString word;
    QStringList suggestions;
    bool haveList = false;
    // Letters written as references are looked up as the letters they stand for.
    call.step([&] { word = editor::ReadLetters(c.editor->TextPart(first - 1, last - first + 1)).text; });
    call.step([&] { haveList = c.tools->GetSpellingSuggestions(word, suggestions); });
    if (!haveList)
        return;
    for (int i = 0; i < suggestions.size() && i < 10; ++i) {
        if (!suggestions[i].isEmpty())
            call.step([&] { menu->Add(QStringLiteral("SS:") + suggestions[i], suggestions[i]); });
    }
    if (menu->Count() > 0)
        call.step([&] { c.window->PopupIconMenuAtCursor(); });
}

// The longest selection taken for a search text: a word, a tag, an address.
constexpr int kLongestSearchSelection = 1000;

// What the Find and Replace commands put in the search box: the selection,
// or nothing when nothing is selected. A selection over lines, or longer
// than anything searched for (a whole page selected), is no search text:
// the box keeps the last one, and the selection is never read into it.
std::optional<QString> searchTextFromSelection(const SourceEditorPort& editor) {
    const int length = editor.SelLength();
    if (length == 0)
        return QString();
    if (length > kLongestSearchSelection)
        return std::nullopt;
    QString text = editor.SelText();
    if (text.contains(u'\r') || text.contains(u'\n'))
        return std::nullopt;
    return text;
}

void find(Call& call, int formStyle) {
    MainWindowContext& c = call.c;
    if (call.design) {
        call.step([&] { c.documents->DesignExecCommand(5008, 1); });
        return;
    }
    call.step([&] { c.documents->SetWorkspaceView(1, false); });
    call.step([&] {
        if (!c.tools->HasFindDialog()) {
            const QPoint origin = c.window->IsMaximized() ? QPoint(0, 0) : c.window->TopLeft();
            c.tools->CreateFindDialog(origin + QPoint(100, 200));
        }
    });
    call.step([&] {
        if (std::optional<QString> text = searchTextFromSelection(*c.editor))
            c.state->Search.FindText = std::move(*text);
    });
    call.step([&] { c.state->Search.ReplaceText.clear(); });
    call.step([&] { c.tools->InitFindFormStyle(formStyle); });
    call.step([&] { c.tools->ShowFindDialog(); });
}

void findNext(Call& call) {
    if (!call.c.state->Search.SearchDefined) {
        call.step([&] { call.dispatcher.FunctionDispatch(QStringLiteral("Find")); });
        return;
    }
    call.step([&] { call.c.documents->SetWorkspaceView(1, false); });
    call.step([&] { call.c.tools->FindReplace(); });
}

void gotoDocument(Call& call, bool next) {
    DocumentsViewsPort& docs = *call.c.documents;
    const int i = docs.SelectedDocumentTab();
    const int n = docs.DocumentCount();
    int target = 0;
    if (next)
        target = i < n ? i + 1 : (i == n && i != 1 ? 1 : 0);
    else
        target = i > 1 ? i - 1 : (i == 1 && n != 1 ? n : 0);
    if (target > 0)
        call.step([&] { docs.SelectDocumentTab(target); });
}

template <void (CommandSeams::*Seam)()> void seam(Call& call) {
    call.step([&] { (call.c.commands->*Seam)(); });
}

template <int View> void sidePane(Call& call) {
    call.step([&] { call.c.commands->SidePaneView(View); });
}

const QHash<QString, Command>& vocabulary() {
    using P = Precondition;
    using S = SourceEditorPort;
    using CS = CommandSeams;
    static const QHash<QString, Command> table = {
        // File
        {"New", {P::None, newDocument}},
        {"Open",
         {P::None,
          [](Call& call) {
              call.step([&] { call.c.documents->SetWorkspaceView(1, false); });
              call.step([&] { call.c.documents->OpenDocument(QString(), false, false, false); });
          }}},
        {"Open from the Web",
         {P::None, [](Call& call) { call.step([&] { call.c.tools->ShowOpenFromWebDialog(); }); }}},
        {"Convert Text File",
         {P::None, [](Call& call) { call.step([&] { call.c.tools->ConvertTextFile(); }); }}},
        {"Close",
         {P::None, [](Call& call) { call.step([&] { call.c.documents->CloseDocument(false, false); }); }}},
        {"Close All",
         {P::None, [](Call& call) { call.step([&] { call.c.documents->CloseAllDocuments(); }); }}},
        {"Save", {P::None, [](Call& call) { call.step([&] { call.c.documents->SaveDocument(); }); }}},
        {"Save All", {P::None, [](Call& call) { call.step([&] { call.c.documents->SaveAllDocuments(); }); }}},
        {"Save As", {P::None, [](Call& call) { call.step([&] { call.c.documents->SaveDocumentAs(); }); }}},
        {"Save As Template",
         {P::None, [](Call& call) { call.step([&] { call.c.documents->SaveDocumentAsTemplate(); }); }}},
        {"Print", {P::None, print}},
        {"Print Setup", {P::None, [](Call& call) { call.step([&] { call.c.window->PrintSetup(); }); }}},
        {"Exit", {P::None, [](Call& call) { call.step([&] { call.c.window->Unload(); }); }}},
        // Edit, in both editing views
        {"Undo", {P::DocumentEditing, [](Call& call) { editCommand<5049>(call, &S::Undo); }}},
        {"Cut", {P::DocumentEditing, [](Call& call) { editCommand<5003>(call, &S::Cut); }}},
        {"Copy", {P::DocumentEditing, [](Call& call) { editCommand<5002>(call, &S::Copy); }}},
        {"Paste", {P::DocumentEditing, [](Call& call) { editCommand<5032>(call, &S::Paste); }}},
        {"Delete", {P::DocumentEditing, [](Call& call) { editCommand<5004>(call, &S::Delete); }}},
        {"Select All", {P::DocumentEditing, selectAll}},
        {"Indent", {P::DocumentEditing, indent}},
        {"Unindent", {P::DocumentEditing, [](Call& call) { editCommand<5031>(call, &S::Unindent); }}},
        // Edit, in the Document Source view
        {"Select Current Tag",
         {P::DocumentSource, [](Call& call) { call.step([&] { call.c.editor->SelectTag(); }); }}},
        {"Select Current Tag Block",
         {P::DocumentSource, [](Call& call) { call.step([&] { call.c.editor->SelectTagBlock(); }); }}},
        {"Selected Text to Unordered List",
         {P::DocumentSource, [](Call& call) { selectionToList(call, 0); }}},
        {"Selected Text to Ordered List", {P::DocumentSource, [](Call& call) { selectionToList(call, 1); }}},
        {"Selected Text to Table",
         {P::DocumentSource,
          [](Call& call) {
              call.step([&] {
                  call.c.plugins->RunPluginByCaption(QStringLiteral("Table Wizard"), QString(),
                                                     QStringLiteral("TQTableWizard"));
              });
          }}},
        {"Spell Check",
         {P::DocumentSource, [](Call& call) { call.step([&] { call.c.tools->SpellCheck(false, false); }); }}},
        {"Spelling Suggestions", {P::DocumentSource, spellingSuggestions}},
        {"Syntax Checker",
         {P::DocumentSource, [](Call& call) { call.step([&] { call.c.tools->CheckSyntax(); }); }}},
        {"Strip All HTML Tags",
         {P::DocumentSource, [](Call& call) { call.step([&] { call.c.tools->StripAllTags(); }); }}},
        {"Goto Next Tag",
         {P::DocumentSource, [](Call& call) { call.step([&] { call.c.editor->GotoNextTag(); }); }}},
        {"Goto Previous Tag",
         {P::DocumentSource, [](Call& call) { call.step([&] { call.c.editor->GotoPreviousTag(); }); }}},
        // Search
        {"Find", {P::Document, [](Call& call) { find(call, 0); }}},
        {"Replace", {P::Document, [](Call& call) { find(call, 1); }}},
        {"Find Next", {P::None, findNext}},
        {"Goto Next Document", {P::DocumentNoSwitch, [](Call& call) { gotoDocument(call, true); }}},
        {"Goto Previous Document", {P::DocumentNoSwitch, [](Call& call) { gotoDocument(call, false); }}},
        // Views and panes
        {"Document Source", {P::None, seam<&CS::DocumentSource>}},
        {"Design", {P::None, seam<&CS::Design>}},
        {"Web View", {P::None, seam<&CS::WebView>}},
        {"Document Summary", {P::None, seam<&CS::DocumentSummary>}},
        {"Attributes", {P::Source, seam<&CS::Attributes>}},
        {"Local Files", {P::Source, sidePane<2>}},
        {"Projects", {P::Source, sidePane<3>}},
        {"Context Information", {P::Source, sidePane<4>}},
        {"Tasks", {P::Source, sidePane<5>}},
        {"Script Outline", {P::Source, sidePane<6>}},
        {"Code Snippets", {P::Source, sidePane<7>}},
        {"Special Characters", {P::DocumentSource, seam<&CS::SpecialCharacters>}},
        {"Split-Screen Browser", {P::None, seam<&CS::SplitScreenBrowser>}},
        {"Refresh Split-Screen Browser", {P::None, seam<&CS::RefreshSplitScreenBrowser>}},
        {"View in Netscape", {P::None, seam<&CS::ViewInNetscape>}},
        {"Thumbnail Viewer", {P::None, seam<&CS::ThumbnailViewer>}},
        {"Refresh Syntax Highlighting", {P::DocumentSource, seam<&CS::RefreshSyntaxHighlighting>}},
        // Projects
        {"New Project", {P::None, seam<&CS::NewProject>}},
        {"Open Project", {P::None, seam<&CS::OpenProject>}},
        {"Close Project", {P::None, seam<&CS::CloseProject>}},
        {"Synchronize Project", {P::None, seam<&CS::SynchronizeProject>}},
        {"Publish Project", {P::None, seam<&CS::PublishProject>}},
        // Options
        {"Settings", {P::None, seam<&CS::Settings>}},
        {"Customize", {P::None, seam<&CS::Customize>}},
        {"Syntax Highlighting", {P::None, seam<&CS::SyntaxHighlighting>}},
        {"Word Wrap", {P::None, seam<&CS::WordWrap>}},
        {"Auto-Popup Tag List", {P::None, seam<&CS::AutoPopupTagList>}},
        {"Auto-Popup Attribute List", {P::None, seam<&CS::AutoPopupAttributeList>}},
        // Insertion
        {"Document", {P::DocumentSource, seam<&CS::InsertDocument>}},
        {"Anchor to Target", {P::DocumentSource, seam<&CS::AnchorToTarget>}},
        {"Target", {P::DocumentSource, seam<&CS::Target>}},
        {"Link to a Style Sheet", {P::DocumentSource, seam<&CS::LinkToAStyleSheet>}},
        {"Publish Date/Time Stamp", {P::DocumentSource, seam<&CS::PublishDateTimeStamp>}},
        {"Publish File Insert", {P::DocumentSource, seam<&CS::PublishFileInsert>}},
        {"Insert Script Outline Element", {P::DocumentSource, seam<&CS::InsertScriptOutlineElement>}},
        {"E-mail Anchor", {P::DocumentEditing, seam<&CS::EmailAnchor>}},
        {"Color Picker", {P::DocumentEditing, seam<&CS::ColorPicker>}},
        {"Quick Table", {P::DocumentEditing, seam<&CS::QuickTable>}},
        // Companion programs and help
        {"FTP Client", {P::None, seam<&CS::FtpClient>}},
        {"Image Mapper", {P::None, seam<&CS::ImageMapper>}},
        {"Style Editor", {P::None, seam<&CS::StyleEditor>}},
        {"Help Topics", {P::None, seam<&CS::HelpTopics>}},
        {"Help for the Current Tag", {P::None, seam<&CS::HelpForTheCurrentTag>}},
        {"HTML Reference", {P::None, seam<&CS::HtmlReference>}},
        {"CSS Reference", {P::None, seam<&CS::CssReference>}},
        {"Tamvex Home Page", {P::None, seam<&CS::HomePage>}},
        {"Developer Center", {P::None, seam<&CS::DeveloperCenter>}},
        {"Search for Upgrade", {P::None, seam<&CS::SearchForUpgrade>}},
        {"About Tamvex", {P::None, seam<&CS::AboutTamvex>}},
    };
    return table;
}

bool preconditionHolds(const Call& call, Precondition precondition) {
    const bool document = call.c.documents->DocumentCount() > 0;
    switch (precondition) {
    case Precondition::None:
        return true;
    case Precondition::Document:
        return document;
    case Precondition::DocumentEditing:
        return document && call.editing;
    case Precondition::DocumentSource:
        return document && call.source;
    case Precondition::Source:
        return call.source;
    case Precondition::DocumentNoSwitch:
        return document && !call.c.state->TabSwitching;
    }
    return false;
}

// Names routed by their leading text; false when none matched.
bool routeByPrefix(Call& call) {
    MainWindowContext& c = call.c;
    const QString& key = call.key;
    if (key.startsWith(QLatin1String("Files"))) {
        call.step([&] { c.panes->FilesCommand(key, false); });
    } else if (key.startsWith(QLatin1String("Project"))) {
        call.step([&] { c.projects->ProjectCommand(key, false, QString()); });
    } else if (key.startsWith(QLatin1String("Tasks"))) {
        call.step([&] { c.panes->TasksCommand(key); });
    } else if (key.startsWith(QLatin1String("Snippet"))) {
        call.step([&] { c.panes->SnippetCommand(key, false); });
    } else if (key.startsWith(QLatin1String("ExtApp"))) {
        // Only applications 1 to 5 exist; any other number runs nothing.
        const double n = leadingNumber(key.mid(6));
        if (n >= 1 && n <= 5)
            call.step([&] { c.options->RunExternalApplication(int(n)); });
    } else {
        return false;
    }
    return true;
}

} // namespace

FunctionDispatcher::FunctionDispatcher(MainWindowContext context) : m_context(std::move(context)) {}

bool FunctionDispatcher::FunctionDispatch(const QString& Key) {
    // A run over the whole document holds the window; a command that reaches here meanwhile (from a
    // window message it lets run) would edit or replace the document beneath it, so it does nothing.
    if (WorkInFlight::WindowHeld())
        return false;
    Call call(*this, Key);
    const auto it = vocabulary().constFind(Key);
    if (it != vocabulary().constEnd()) {
        if (preconditionHolds(call, it->precondition))
            it->run(call);
        return call.result;
    }
    if (!routeByPrefix(call))
        call.step([&] { m_context.tools->InsertElement(Key); });
    return call.result;
}
