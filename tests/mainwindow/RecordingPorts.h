/*
 * Fake main-window services for tests. Each recording class implements one port, writes a text
 * form of every command call into a shared CallLog, and answers queries from public fields a test
 * can set beforehand. Every port keeps a reference to the CallLog it was given, so the log must
 * outlive the ports; RecordingMainWindow declares its log before them for that reason.
 * RecordingWindow also drives an IconMenu: its pop-ups list that menu's first menu and can fire a
 * scripted choice, so a test can pick menu items without a real window. PrintTo makes gtest print
 * QString values as quoted text.
 */
#pragma once

#include "controls/IconMenu.h"
#include "mainwindow/FunctionDispatch.h"

#include <QStringList>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Ports that write each call into one log, so a test sees which services a
// command reached and in what order.
struct CallLog {
    // One entry per call, in the order the calls were made. Ports sharing one log interleave here,
    // which is how a test checks the order across services.
    QStringList calls;
    void add(const QString& call) { calls << call; }
};

// Queries answer from the public fields. The setters only log and never change those fields, so
// SelStart() still returns selStart after SetSelStart.
class RecordingEditor : public SourceEditorPort {
public:
    explicit RecordingEditor(CallLog& log) : log(log) {}
    CallLog& log;
    QString text = "Helo world";
    int selStart = 1;
    QString selection = "sel";

    QString Text() const override { return text; }
    // The progress argument is ignored, and the whole text is appended as one piece.
    std::optional<platform::RtfDocument> TextLooks(const modMain::RunProgress&) const override {
        platform::RtfDocument looks;
        looks.append(text, {});
        return looks;
    }
    QString SelText() const override { return selection; }
    int SelLength() const override { return int(selection.size()); }
    int TextLen() const override { return int(text.size()); }
    int SelStart() const override { return selStart; }
    void SetSelStart(int v) override { log.add(QString("editor.SelStart=%1").arg(v)); }
    void SetSelLength(int v) override { log.add(QString("editor.SelLength=%1").arg(v)); }
    // Fixed answers whatever the position. WordEnd is the index of the first space, 0 if there is
    // none: for "Helo world" it is 4.
    int WordStart(int) const override { return 1; }
    int WordEnd(int) const override { return text.indexOf(' ') < 0 ? 0 : int(text.indexOf(' ')); }
    void Undo() override { log.add("editor.Undo"); }
    void Cut() override { log.add("editor.Cut"); }
    void Copy() override { log.add("editor.Copy"); }
    void Paste() override { log.add("editor.Paste"); }
    void Delete() override { log.add("editor.Delete"); }
    // Always reports that the indent took place.
    bool Indent() override {
        log.add("editor.Indent");
        return true;
    }
    void Unindent() override { log.add("editor.Unindent"); }
    void SelectTag() override { log.add("editor.SelectTag"); }
    void SelectTagBlock() override { log.add("editor.SelectTagBlock"); }
    void GotoNextTag() override { log.add("editor.GotoNextTag"); }
    void GotoPreviousTag() override { log.add("editor.GotoPreviousTag"); }
    // The bool is formatted through arg() as an integer, so it logs as 1 or 0.
    void InsertTextBlock(const QString& a, const QString& b, bool o) override {
        log.add(QString("editor.InsertTextBlock(%1,%2,%3)").arg(a, b).arg(o));
    }
};

// Answers the document count and the selected tab from its fields and logs each command. The extra
// bool flags of NewDocument, OpenDocument and CloseDocument are not logged.
class RecordingDocuments : public DocumentsViewsPort {
public:
    explicit RecordingDocuments(CallLog& log) : log(log) {}
    CallLog& log;
    // Defaults to one open document. Load sets 0 for the start-up test, and
    // RecordingMainWindow::run sets it for each command.
    int count = 1;
    int selected = 1;

    int DocumentCount() const override { return count; }
    int SelectedDocumentTab() const override { return selected; }
    void SelectDocumentTab(int i) override { log.add(QString("docs.SelectDocumentTab(%1)").arg(i)); }
    void SetWorkspaceView(int v, bool f) override {
        log.add(QString("docs.SetWorkspaceView(%1,%2)").arg(v).arg(f));
    }
    void NewDocument(const QString& t, bool, bool) override { log.add("docs.NewDocument(" + t + ")"); }
    // Opening, closing and the save-as commands always report success here.
    bool OpenDocument(const QString& f, bool, bool, bool) override {
        log.add("docs.OpenDocument(" + f + ")");
        return true;
    }
    bool CloseDocument(bool, bool) override {
        log.add("docs.CloseDocument");
        return true;
    }
    bool CloseAllDocuments() override {
        log.add("docs.CloseAllDocuments");
        return true;
    }
    void SaveDocument() override { log.add("docs.SaveDocument"); }
    bool SaveDocumentAs() override {
        log.add("docs.SaveDocumentAs");
        return true;
    }
    bool SaveDocumentAsTemplate() override {
        log.add("docs.SaveDocumentAsTemplate");
        return true;
    }
    void SaveAllDocuments() override { log.add("docs.SaveAllDocuments"); }
    void PrintDocumentSummary() override { log.add("docs.PrintDocumentSummary"); }
    void ShowNewDocumentDialog() override { log.add("docs.ShowNewDocumentDialog"); }
    // The third argument is not logged, only the command id and option.
    void DesignExecCommand(int id, int option, const QString&) override {
        log.add(QString("docs.DesignExecCommand(%1,%2)").arg(id).arg(option));
    }
    // A fixed page is returned, whatever the document holds.
    QString DesignDocumentHTML() const override { return "<P>design</P>"; }
    void BrowserPrintContents() override { log.add("docs.BrowserPrintContents"); }
    void BrowserRefresh() override { log.add("docs.BrowserRefresh"); }
    void BrowserGoBack() override { log.add("docs.BrowserGoBack"); }
    void BrowserGoForward() override { log.add("docs.BrowserGoForward"); }
    void BrowserStop() override { log.add("docs.BrowserStop"); }
    void SetBrowserResolution(int r) override { log.add(QString("docs.SetBrowserResolution(%1)").arg(r)); }
};

// Logs the command or file and returns an empty string.
class RecordingProjects : public ProjectsPort {
public:
    explicit RecordingProjects(CallLog& log) : log(log) {}
    CallLog& log;
    QString ProjectCommand(const QString& c, bool, const QString&) override {
        log.add("projects.ProjectCommand(" + c + ")");
        return {};
    }
    QString OpenProject(const QString& f, bool, bool) override {
        log.add("projects.OpenProject(" + f + ")");
        return {};
    }
};

// Logs each pane command. FilesCommand and SnippetCommand return an empty string and ignore their
// bool argument.
class RecordingPanes : public SidePanesPort {
public:
    explicit RecordingPanes(CallLog& log) : log(log) {}
    CallLog& log;
    QString FilesCommand(const QString& c, bool) override {
        log.add("panes.FilesCommand(" + c + ")");
        return {};
    }
    void TasksCommand(const QString& c) override { log.add("panes.TasksCommand(" + c + ")"); }
    void SelectAllFiles() override { log.add("panes.SelectAllFiles"); }
    QString SnippetCommand(const QString& c, bool) override {
        log.add("panes.SnippetCommand(" + c + ")");
        return {};
    }
};

class RecordingTools : public ToolsPort {
public:
    explicit RecordingTools(CallLog& log) : log(log) {}
    CallLog& log;
    // Becomes true on the first CreateFindDialog, so a later find sees a dialog that already
    // exists.
    bool findDialog = false;
    bool spellingWorks = true;
    QStringList suggestions;

    void InsertElement(const QString& n) override { log.add("tools.InsertElement(" + n + ")"); }
    bool HasFindDialog() const override { return findDialog; }
    void CreateFindDialog(const QPoint& p) override {
        findDialog = true;
        log.add(QString("tools.CreateFindDialog(%1,%2)").arg(p.x()).arg(p.y()));
    }
    void InitFindFormStyle(int s) override { log.add(QString("tools.InitFindFormStyle(%1)").arg(s)); }
    void ShowFindDialog() override { log.add("tools.ShowFindDialog"); }
    void FindReplace() override { log.add("tools.FindReplace"); }
    void ShowOpenFromWebDialog() override { log.add("tools.ShowOpenFromWebDialog"); }
    void ConvertTextFile() override { log.add("tools.ConvertTextFile"); }
    // Logs nothing and encodes its inputs in the result: option 2 with "sel" gives "<list 2 sel>".
    QString SelectionToList(const QString& s, int o, const modMain::RunProgress&) override {
        return QString("<list %1 %2>").arg(o).arg(s);
    }
    void SpellCheck(bool i, bool s) override { log.add(QString("tools.SpellCheck(%1,%2)").arg(i).arg(s)); }
    // The list is replaced with `suggestions` even when `spellingWorks` is false, and that flag is
    // what is returned.
    bool GetSpellingSuggestions(const QString& w, QStringList& list) override {
        log.add("tools.GetSpellingSuggestions(" + w + ")");
        list = suggestions;
        return spellingWorks;
    }
    void CheckSyntax() override { log.add("tools.CheckSyntax"); }
    void StripAllTags() override { log.add("tools.StripAllTags"); }
};

class RecordingOptions : public OptionsPort {
public:
    explicit RecordingOptions(CallLog& log) : log(log) {}
    CallLog& log;
    void RunExternalApplication(int n) override {
        log.add(QString("options.RunExternalApplication(%1)").arg(n));
    }
};

// Only Refresh is recorded.
class RecordingFolderBox : public FolderBoxPort {
public:
    explicit RecordingFolderBox(CallLog& log) : log(log) {}
    CallLog& log;
    void Refresh() override { log.add("folderBox.Refresh"); }
};

class RecordingPluginHost : public PluginHostPort {
public:
    explicit RecordingPluginHost(CallLog& log) : log(log) {}
    CallLog& log;
    // Decides what CreatePlugin reports. StartPlugin always reports success.
    bool creates = true;
    bool CreatePlugin(const QString& name, const QString& parameter) override {
        log.add("host.CreatePlugin(" + name + "," + parameter + ")");
        return creates;
    }
    bool StartPlugin(int callingType) override {
        log.add(QString("host.StartPlugin(%1)").arg(callingType));
        return true;
    }
};

// The window's pop-up shows the icon menu's first menu: it records the items
// ("key=caption|hotkey|image"), closes and chooses the item at `choice`
// (from 1; 0 for none), which raises the icon menu's Click.
class RecordingWindow : public MainWindowPort {
public:
    explicit RecordingWindow(CallLog& log) : log(log) {}
    CallLog& log;
    // Must point at a menu before any pop-up, because showMenu dereferences it.
    // RecordingMainWindow sets it in its constructor.
    IconMenu* iconMenu = nullptr;
    bool maximized = false;
    int choice = 0;
    QStringList lastMenu;

    // Fixed positions, so logged points derived from them stay the same in every test.
    QPoint TopLeft() const override { return QPoint(30, 40); }
    bool IsMaximized() const override { return maximized; }
    void Unload() override { log.add("window.Unload"); }
    void PrintLooks(platform::RtfDocument looks) override {
        log.add("window.PrintLooks(" + looks.text + ")");
    }
    void PrintPlainText(const QString& t) override { log.add("window.PrintPlainText(" + t + ")"); }
    void PrintSetup() override { log.add("window.PrintSetup"); }
    // Logs the point, then shows the menu with the close callback. PopupIconMenuAtCursor passes
    // none.
    void PopupIconMenu(const QPoint& p, const std::function<void()>& closed) override {
        log.add(QString("window.PopupIconMenu(%1,%2)").arg(p.x()).arg(p.y()));
        showMenu(closed);
    }
    void PopupIconMenuAtCursor() override {
        log.add("window.PopupIconMenuAtCursor");
        showMenu();
    }
    // The control is logged as its integer value.
    void FocusIfVisible(Control c) override { log.add(QString("window.Focus(%1)").arg(int(c))); }
    QPoint WorkspaceOrigin() const override { return QPoint(150, 60); }
    void RedrawToolbarButton(Toolbar t, const QString& key) override {
        log.add(QString("window.Redraw(%1,%2)").arg(int(t)).arg(key));
    }
    void Form_Resize() override { log.add("window.Form_Resize"); }
    void picWorkspace_Resize() override { log.add("window.picWorkspace_Resize"); }

private:
    // Rebuilds lastMenu from items 1 to Count() of menu 1, leaving it empty when there is no such
    // menu. The close callback runs before any choice. A choice n issues Command(1000 + n), so
    // choice 2 sends 1002.
    void showMenu(const std::function<void()>& closed = {}) {
        lastMenu.clear();
        const auto menu = iconMenu->Menus().Menu(1);
        for (int i = 1; menu && i <= menu->Count(); ++i) {
            const auto item = menu->Item(i);
            lastMenu << item->Key + "=" + item->Caption + "|" + item->Hotkey + "|" + item->Image;
        }
        if (closed)
            closed();
        if (choice > 0)
            iconMenu->Command(1000 + choice);
    }
};
