/*
 * Owns the main window's tag, hot-key and menu tables and wires its command routing together. The
 * plug-ins, keyboard router and toolbar router each reach the dispatcher or the hot-key table
 * through lambdas bound to this object. Tag and hot-key tables can be read ahead on a background
 * thread by the static Prepare calls, with one pending read per table type. The matching Load call
 * takes that read or, failing that, reads the file itself with error reporting. Key presses go
 * either straight to the hot keys or through KeyboardRouting, depending on the focused control.
 */
#include "mainwindow/MainWindowCommands.h"

#include "controls/Coolbar.h"
#include "controls/IconMenu.h"
#include "core/ProgramPath.h"
#include "platform/Resources.h"

#include <future>
#include <memory>

namespace {

QString dataFile(int folderResource, const char* name) {
    // The file path is the program path, then the folder string loaded from the given resource,
    // then the file name; tags and hot keys share one folder resource.
    return modMain::ProgramPath() + platform::LoadResString(folderResource) + QLatin1String(name);
}

} // namespace

// Members are built in their declaration order, so Plugins reads context.pluginHost and copies
// context.documents before context is moved into Dispatcher, and Keys and Toolbars find Dispatcher
// already built.
MainWindowCommands::MainWindowCommands(MainWindowContext context)
    : Plugins(Menus, *context.pluginHost,
              [documents = context.documents] { return documents->ShowSourceAtSelection(); }),
      Dispatcher(std::move(context)),
      Keys(Dispatcher.context(), [this](int& keyCode, int shift) { DispatchHotkey(keyCode, shift); }),
      Toolbars(Dispatcher, [this](const QString& command) { return CaptionWithHotkey(command, true); }) {
    // The plug-ins are set on the context only after the context has moved into Dispatcher, so the
    // dispatcher cannot reach them before this line.
    Dispatcher.context().plugins = &Plugins;
    // The chosen item arrives once the pop-up menu has closed and its owner's
    // own work is done (the selector redrawn, the focus back), before any
    // later key: a box it opens takes the keys typed behind the choice.
    if (IconMenu* iconMenu = Dispatcher.context().iconMenu)
        QObject::connect(iconMenu, &IconMenu::Click, &m_choices,
                         [this](const QString& key) { Toolbars.IconMenuClick(key); });
}

QString MainWindowCommands::TagsFile() {
    return dataFile(1000, "Tags.dat");
}
QString MainWindowCommands::HotkeysFile() {
    return dataFile(1000, "Hotkeys.dat");
}
QString MainWindowCommands::SpecialCharactersFile() {
    return dataFile(1001, "specchar.dat");
}

namespace {

// A data file read on a thread of its own while the window is built, for its loader to take.
template <typename Table> struct Prepared {
    QString path;
    std::future<std::unique_ptr<Table>> read;
};

template <typename Table> Prepared<Table>& prepared() {
    // One slot per table type, shared by every window for the life of the program.
    static Prepared<Table> file;
    return file;
}

// Starts reading path with the table's quiet loader, unless a read is under way or waiting.
template <typename Table> void prepare(const QString& path, bool (Table::*loadQuietly)(const QString&)) {
    Prepared<Table>& file = prepared<Table>();
    // A future stays valid until get() is called, so a read that has not been taken yet blocks a
    // second one.
    if (file.read.valid())
        return;
    file.path = path;
    // std::launch::async forces a new thread; the path is captured by value, so the slot's copy
    // may change freely.
    file.read = std::async(std::launch::async, [path, loadQuietly] {
        auto table = std::make_unique<Table>();
        return ((*table).*loadQuietly)(path) ? std::move(table) : nullptr;
    });
}

// What the thread read from path without a fault, or null.
template <typename Table> std::unique_ptr<Table> takePrepared(const QString& path) {
    Prepared<Table>& file = prepared<Table>();
    // Without a prepared read, the loader reads the file itself.
    if (!file.read.valid())
        return nullptr;
    // get() waits for the thread and empties the future, so a later prepare can start; a table
    // read from a different path is dropped.
    std::unique_ptr<Table> read = file.read.get();
    return file.path == path ? std::move(read) : nullptr;
}

} // namespace

void MainWindowCommands::PrepareTagDefinitions() {
    // The string table is filled here, on this thread, before the reader uses it.
    prepare(TagsFile(), &TagDatabase::LoadTagDefinitionsQuietly);
}

void MainWindowCommands::PrepareHotkeys() {
    prepare(HotkeysFile(), &Hotkeys::LoadHotkeysQuietly);
}

void MainWindowCommands::LoadTagDefinitions() {
    if (std::unique_ptr<TagDatabase> read = takePrepared<TagDatabase>(TagsFile())) {
        Tags = std::move(*read);
        return;
    }
    // Reached when nothing was prepared, the path differed or the quiet load failed; this load
    // reports its faults.
    Tags.LoadTagDefinitions(TagsFile(), Dispatcher.context().report);
}

void MainWindowCommands::LoadHotkeys() {
    if (std::unique_ptr<Hotkeys> read = takePrepared<Hotkeys>(HotkeysFile())) {
        HotkeyTable = std::move(*read);
        return;
    }
    HotkeyTable.LoadHotkeys(HotkeysFile(), Dispatcher.context().report);
}

void MainWindowCommands::BuildMenus(bool refresh) {
    Menus.BuildMenus(refresh, HotkeyTable, Tags, Dispatcher.context().report);
}

void MainWindowCommands::LoadSpecialCharacters(const mainwindow::SpecialCharacterSink& addToEditor) {
    mainwindow::LoadSpecialCharacters(SpecialCharactersFile(), Dispatcher.context().report, addToEditor);
}

QString MainWindowCommands::CaptionWithHotkey(const QString& caption, bool hotkeyOnly) const {
    return HotkeyTable.CaptionWithHotkey(caption, hotkeyOnly);
}

// The hot-key table may change keyCode through the reference; each command it resolves is run
// through FunctionDispatch.
void MainWindowCommands::DispatchHotkey(int& keyCode, int shift) {
    HotkeyTable.DispatchHotkey(keyCode, shift,
                               [this](const QString& command) { return FunctionDispatch(command); });
}

void MainWindowCommands::Form_KeyDown(int& keyCode, int shift, const QWidget* focus) {
    const KeyboardRouting::ActiveControl active = KeyboardRouting::ActiveControlOf(focus);
    if (active == KeyboardRouting::ActiveControl::DesignEditor)
        DispatchHotkey(keyCode, shift);
    else
        Keys.Form_KeyDown(keyCode, shift, active);
}

bool MainWindowCommands::FunctionDispatch(const QString& key) {
    return Dispatcher.FunctionDispatch(key);
}

MainMenu::Actions MainWindowCommands::MenuActions() {
    MainWindowContext& c = Dispatcher.context();
    // These actions capture the context by reference, and it lives inside Dispatcher, so they are
    // valid only while this object lives.
    return {[this](const QString& command) { FunctionDispatch(command); },
            [&c] { c.documents->ShowNewDocumentDialog(); },
            [&c](const QString& path) { c.documents->OpenDocument(path, false, false, false); },
            [&c](const QString& path) { c.projects->OpenProject(path, false, false); }};
}

QList<QPair<QString, bool>> MainWindowCommands::ViewButtonStates(int WorkspaceView) {
    // View 1 enables both groups, view 2 only the editing group, and any other view disables all
    // of them; for example, view 2 gives Cut true and Spell Check false.
    const bool editing = WorkspaceView == 1 || WorkspaceView == 2;
    const bool source = WorkspaceView == 1;
    QList<QPair<QString, bool>> states;
    for (const char* key : {"Cut", "Copy", "Paste", "Find", "Undo", "Color Picker"})
        states.append({QString::fromLatin1(key), editing});
    for (const char* key : {"Refresh Syntax Highlighting", "Spell Check", "Syntax Checker",
                            "Split-Screen Browser", "Refresh Split-Screen Browser"})
        states.append({QString::fromLatin1(key), source});
    return states;
}

void MainWindowCommands::UpdateViewCommands(Coolbar* cbrMain) {
    const int view = Dispatcher.context().state->WorkspaceView;
    Menus.UpdateViewCommands(view);
    // Without the toolbar, only the menus are updated.
    if (!cbrMain)
        return;
    for (const auto& [key, enabled] : ViewButtonStates(view)) {
        // Keys missing from the toolbar are skipped; each button found is redrawn on its own.
        if (clsCoolbarItem* item = cbrMain->Item(key)) {
            item->Enabled = enabled;
            cbrMain->Redraw(item->Key);
        }
    }
}
