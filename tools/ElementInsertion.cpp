/*
 * Turns a command name into an insertion chosen by the workspace view: view 1 goes to the source
 * editor, view 2 to the design editor, and any other view to a plug-in run. Each path tries its
 * known forms in a fixed order: prefixed text, built-in elements or design commands, then a tag of
 * the tag database. A name that matches none of these falls through to the plug-in runner. The
 * server-variable element also reads a data file and asks the user to pick a value in a chooser
 * before inserting.
 */
#include "tools/ElementInsertion.h"

#include "core/DataFiles.h"
#include "core/TextHelpers.h"
#include "core/frmChooser.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/DocumentsViewsPort.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/TagDatabase.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"
#include "tools/BuiltInElements.h"
#include "tools/DesignInsertionTarget.h"

#include <QComboBox>
#include <QHash>
#include <QScopeGuard>

namespace {

// The id and option are passed unchanged to the design target's ExecCommand.
struct DesignCommand {
    int id;
    int option;
};

// The design editor's commands by name; option 1 lets the editor ask the
// user in its own dialog, 2 runs the command without asking.
const QHash<QString, DesignCommand>& designCommands() {
    static const QHash<QString, DesignCommand> commands{
        {"Align Left", {5025, 2}},     {"Align Right", {5026, 2}},      {"Anchor", {5016, 1}},
        {"Bold Text", {5000, 2}},      {"Bring Above Text", {5039, 2}}, {"Bring Forward", {5037, 2}},
        {"Bring to Front", {5041, 2}}, {"Center", {5024, 2}},           {"Delete Rows", {5007, 2}},
        {"Delete Columns", {5006, 2}}, {"Delete Cells", {5005, 2}},     {"Font Change", {5009, 1}},
        {"Image", {5017, 1}},          {"Insert Row", {5021, 2}},       {"Insert Column", {5020, 2}},
        {"Insert Cell", {5019, 2}},    {"Italic Text", {5023, 2}},      {"Lock", {5027, 2}},
        {"Merge Cells", {5029, 2}},    {"Ordered List", {5030, 2}},     {"Position Absolutely", {5028, 2}},
        {"Redo", {5033, 2}},           {"Send Backward", {5036, 2}},    {"Send Below Text", {5038, 2}},
        {"Send to Back", {5040, 2}},   {"Split Cell", {5047, 2}},       {"Unordered List", {5051, 2}},
    };
    return commands;
}

// Wrap passes both start and end markup with the flag false; Replace and InsertBefore pass only
// the start markup and differ only in the flag (true for Replace).
void insertMarkup(RTFEditor& editor, const tools::ElementMarkup& markup) {
    switch (markup.form) {
    case tools::InsertForm::Wrap:
        editor.InsertTextBlock(markup.start, markup.end, false);
        break;
    case tools::InsertForm::Replace:
        editor.InsertTextBlock(markup.start, QString(), true);
        break;
    case tools::InsertForm::InsertBefore:
        editor.InsertTextBlock(markup.start, QString(), false);
        break;
    }
}

} // namespace

void ElementInsertion::InsertElement(const QString& name) {
    switch (c.state->WorkspaceView) {
    case 1:
        insertInSource(name);
        break;
    case 2:
        insertInDesign(name);
        break;
    default:
        runPlugin(name);
        break;
    }
}

void ElementInsertion::insertInSource(const QString& name) {
    const clsTag* tag = nullptr;
    // Prefixed names and built-ins skip the tag lookup; any other name that is not a known tag
    // goes to the plug-in before the document check, so it runs even with no document open.
    const bool special = name.startsWith(QLatin1String("SS:")) || name.startsWith(QLatin1String("DT:"));
    // Context 0 only tests whether the name is built in; the real markup below is made with the
    // editor's current context.
    const bool builtIn = tools::BuiltInElement(name, 0).has_value();
    if (!special && !builtIn) {
        const TagDatabase* tags = c.tags ? c.tags() : nullptr;
        tag = tags ? tags->TagByLongName(name) : nullptr;
        if (!tag) {
            runPlugin(name);
            return;
        }
    }
    // Without a document the editor holds nothing to insert into.
    if (c.documents->DocumentCount() == 0)
        return;
    // "ASP Server Variables" is itself a built-in element (insertServerVariable dereferences its
    // markup), so it must be tested before the builtIn branch to reach the chooser.
    if (name.startsWith(QLatin1String("SS:")))
        replaceWordAtCaret(name.mid(3));
    else if (name.startsWith(QLatin1String("DT:")))
        c.editor->InsertTextBlock(name.mid(3), QString(), true);
    else if (name == QLatin1String("ASP Server Variables"))
        insertServerVariable();
    else if (builtIn)
        insertMarkup(*c.editor, *tools::BuiltInElement(name, c.editor->Context()));
    else
        c.editor->InsertTag(tag->Name);
}

void ElementInsertion::insertInDesign(const QString& name) {
    // Clears the design document and switches the workspace back to view 1 without inserting
    // anything.
    if (name == QLatin1String("Abort Design Changes")) {
        c.design->ClearDocument();
        c.documents->SetWorkspaceView(1, false);
        return;
    }
    // Design commands are tried before "DT:" text and tags, so a command name never becomes a tag.
    if (runDesignCommand(name))
        return;
    if (name.startsWith(QLatin1String("DT:"))) {
        c.design->InsertTextBlock(name.mid(3), QString(), true);
        return;
    }
    const TagDatabase* tags = c.tags ? c.tags() : nullptr;
    if (const clsTag* tag = tags ? tags->TagByLongName(name) : nullptr) {
        // The end tag is added only when the tag requires one: for a tag "p" that requires it, the
        // block is "<p>" with "</p>".
        const QString end = tag->EndTagRequired ? QStringLiteral("</") + tag->Name + u'>' : QString();
        c.design->InsertTextBlock(u'<' + tag->Name + u'>', end, false);
        return;
    }
    runPlugin(name);
}

bool ElementInsertion::runDesignCommand(const QString& name) {
    if (name == QLatin1String("Show Borders")) {
        c.design->ToggleShowBorders();
        return true;
    }
    if (name == QLatin1String("Show Details")) {
        c.design->ToggleShowDetails();
        return true;
    }
    const auto it = designCommands().constFind(name);
    // An unknown name returns false, so insertInDesign goes on to the "DT:" and tag checks.
    if (it == designCommands().constEnd())
        return false;
    c.design->ExecCommand(it->id, it->option);
    return true;
}

void ElementInsertion::replaceWordAtCaret(const QString& word) {
    const int caret = c.editor->SelStart();
    const int first = c.editor->WordStart(caret);
    const int last = c.editor->WordEnd(caret);
    // A word of two letters or more, reached from before it or from inside it.
    if (first >= last)
        return;
    c.editor->Freeze();
    // The guard unfreezes the editor on every exit from here, including an exception from the
    // insertion.
    const auto unfreeze = qScopeGuard([this] { c.editor->Unfreeze(); });
    // For first 5 and last 9, the selection starts at 4 and is 5 characters long, one more than
    // last minus first.
    c.editor->SetSelStart(first - 1);
    c.editor->SetSelLength(last - first + 1);
    c.editor->InsertTextBlock(word, QString(), true);
}

QStringList ElementInsertion::ServerVariables(const QString& programPath) {
    QString rest;
    try {
        // A VbError leaves rest empty, so the loop below yields no items.
        rest = modMain::ReadDataFile(programPath + QStringLiteral("data/servvars.dat"),
                                     {QStringLiteral("server variable list"), nullptr});
    } catch (const platform::VbError&) {
        // A missing or unreadable list leaves the chooser empty.
    }
    QStringList items;
    // Each call takes the next CRLF-separated item off rest until nothing is left.
    while (!rest.isEmpty())
        items << modMain::PopItem(rest, QStringLiteral("\r\n"));
    return items;
}

void ElementInsertion::insertServerVariable() {
    frmChooser chooser(c.owner);
    chooser.setWindowTitle(QStringLiteral("Server Variables"));
    chooser.cboInput()->addItems(ServerVariables(c.programPath ? c.programPath() : QString()));
    // Preselects the first variable; with an empty list there is nothing to select.
    chooser.cboInput()->setCurrentIndex(0);
    platform::ui().execDialog(chooser);
    // Cancelling the chooser inserts nothing.
    if (!chooser.ChangesSaved)
        return;
    // The chosen text is passed as the element's third argument and becomes part of its markup.
    const tools::ElementMarkup markup = *tools::BuiltInElement(
        QStringLiteral("ASP Server Variables"), c.editor->Context(), chooser.cboInput()->currentText());
    insertMarkup(*c.editor, markup);
}

void ElementInsertion::runPlugin(const QString& name) {
    // Without a plug-in runner the name is dropped silently.
    if (c.runPlugin)
        c.runPlugin(name, QString());
}
